// parse_hex(): hex text as people paste it, read by the same reader as the
// inspector's --hex, into bytes.
#pragma once

#include <pybind11/pybind11.h>

namespace vantorel_python {

// Adds parse_hex(text) -> bytes and HexTextError, the ValueError it raises
// with the line and column where the text stops being bytes.
void addParseHex(pybind11::module_& module);

}  // namespace vantorel_python
