// StreamDecoder: records of one type read from bytes that arrive in pieces
// (a socket, a pipe, a growing file). It holds only the bytes not yet
// decided on, at most one record and what follows it, and gives each record
// as soon as its last byte is there, exactly as one decode_batch of all the
// bytes would.
#pragma once

#include <pybind11/pybind11.h>

namespace vantorel_python {

void addStreamDecoder(pybind11::module_& module);

}  // namespace vantorel_python
