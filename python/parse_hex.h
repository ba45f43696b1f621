// The native half of parse_hex(): hex text as people paste it, read by the
// same reader as the inspector's --hex, into bytes and the columns of the
// lines they came from. vantorel_graphics/_hex_text.py makes them a HexText.
#pragma once

#include <pybind11/pybind11.h>

namespace vantorel_python {

// Adds _parse_hex(text, words, tags, pids, year, max_bytes) and HexTextError,
// the ValueError it raises with the line and column where the text stops
// being bytes, or when it stands for more than max_bytes bytes.
void addParseHex(pybind11::module_& module);

}  // namespace vantorel_python
