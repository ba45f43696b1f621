// read_log(): records from a device log's text, as logcat prints it, with
// where each came from (time, line, tag, pid). Only the chosen tags' and
// pids' lines are read, and no record takes bytes from lines of two
// different (pid, tag) pairs.
#pragma once

#include <pybind11/pybind11.h>

namespace vantorel_python {

void addReadLog(pybind11::module_& module);

}  // namespace vantorel_python
