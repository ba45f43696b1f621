#include "python/parse_hex.h"

#include "hex_text/hex_text.h"

#include <string>

namespace vantorel_python {

namespace py = pybind11;

void addParseHex(py::module_& module) {
    // Never released: a static object would be released after the
    // interpreter has ended.
    auto* error = new py::object(py::reinterpret_steal<py::object>(
            PyErr_NewExceptionWithDoc("vantorel_graphics._native.HexTextError",
                                      "Hex text that is not bytes: line and column count from 1, reason says why.",
                                      PyExc_ValueError, nullptr)));
    module.attr("HexTextError") = *error;
    module.def(
            "parse_hex",
            [error](const std::string& text) {
                try {
                    const hex_text::HexText parsed = hex_text::readHexText(text);
                    return py::bytes(reinterpret_cast<const char*>(parsed.bytes.data()), parsed.bytes.size());
                } catch (const hex_text::HexTextError& failure) {
                    py::object raised = (*error)(failure.what());
                    raised.attr("line") = failure.line();
                    raised.attr("column") = failure.column();
                    raised.attr("reason") = failure.reason();
                    PyErr_SetObject(error->ptr(), raised.ptr());
                    throw py::error_already_set();
                }
            },
            py::arg("text"),
            "The bytes of hex text as logs, dumps and pastes print it: digit pairs in either case, 0xNN, \\xNN, "
            "Python bytes literals, bytes separated by commas, colons or dashes, xxd and hexdump -C dumps, and log "
            "lines with their timestamp, tag or label before the bytes. Raises HexTextError with line and column.");
}

}  // namespace vantorel_python
