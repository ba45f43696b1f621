/*
 * Gives Python the hex text reader as one function and one exception class. The function copies
 * its arguments into the reader's options, runs readHexText, and has parsed() pack the result into
 * a seven-item tuple of bytes, line columns and notes. A HexTextError thrown on the way is rebuilt
 * as an instance of the Python class made at module setup, with its position and reason as
 * attributes.
 */
#include "python/parse_hex.h"

#include "hex_text/hex_text.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vantorel_python {

namespace py = pybind11;

namespace {

// numpy's NaT as the int64 a datetime64 holds.
constexpr int64_t kNotATime = std::numeric_limits<int64_t>::min();

// Calls `field` once per line, in line order. The array is allocated at its exact length, so the
// bare pointer ends just past the last element; no lines give an empty array.
template <typename Value, typename Field>
py::array_t<Value> columnOf(const std::vector<hex_text::SourceLine>& lines, Field field) {
    py::array_t<Value> column(static_cast<py::ssize_t>(lines.size()));
    Value* out = column.mutable_data();
    for (const hex_text::SourceLine& line : lines) *out++ = field(line);
    return column;
}

// Text from the log as written, which need not be UTF-8: what is not shows as U+FFFD.
py::str textOf(const std::string& text) {
    // The length is passed along, so a NUL inside the text does not cut it short.
    PyObject* decoded = PyUnicode_DecodeUTF8(text.data(), static_cast<py::ssize_t>(text.size()), "replace");
    if (decoded == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(decoded);
}

// Entry i of the three arrays and of the tag and pid lists describes the same line; the notes have
// a length of their own. The caller unpacks by position, so the order of the items is part of the
// interface.
py::tuple parsed(const hex_text::HexText& text) {
    const auto& lines = text.lines;
    py::list tags, pids, notes;
    for (const hex_text::SourceLine& line : lines) {
        tags.append(textOf(line.tag));
        pids.append(textOf(line.pid));
    }
    for (const std::string& note : text.notes) notes.append(textOf(note));
    return py::make_tuple(
            py::bytes(reinterpret_cast<const char*>(text.bytes.data()), text.bytes.size()),
            columnOf<int64_t>(lines, [](const hex_text::SourceLine& line) { return static_cast<int64_t>(line.line); }),
            columnOf<int64_t>(lines,
                              [](const hex_text::SourceLine& line) { return static_cast<int64_t>(line.firstByte); }),
            columnOf<int64_t>(lines, [](const hex_text::SourceLine& line) { return line.millis.value_or(kNotATime); }),
            tags, pids, notes);
}

}  // namespace

void addParseHex(py::module_& module) {
    // Never released: a static object would be released after the
    // interpreter has ended.
    auto* error = new py::object(py::reinterpret_steal<py::object>(
            PyErr_NewExceptionWithDoc("vantorel_graphics._native.HexTextError",
                                      "Hex text that is not bytes: line and column count from 1, reason says why.",
                                      PyExc_ValueError, nullptr)));
    module.attr("HexTextError") = *error;
    module.def(
            "_parse_hex",
            [error](const std::string& text, bool words, std::vector<std::string> tags, std::vector<std::string> pids,
                    int year, std::optional<size_t> maxBytes) {
                hex_text::ReadOptions options;
                // Without max_bytes the limit is the largest size_t, in effect none; a given 0
                // stays a limit of 0.
                options.maxBytes = maxBytes.value_or(SIZE_MAX);
                options.words = words;
                options.wordsOption = "words=True";
                options.tags = std::move(tags);
                options.pids = std::move(pids);
                options.year = year;
                try {
                    return parsed(hex_text::readHexText(text, std::move(options)));
                } catch (const hex_text::HexTextError& failure) {
                    py::object raised = (*error)(failure.what());
                    raised.attr("line") = failure.line();
                    raised.attr("column") = failure.column();
                    raised.attr("reason") = failure.reason();
                    // error_already_set takes over the interpreter's pending error, so the
                    // instance must be made pending before the throw. Building it by hand, rather
                    // than from a message alone, is what lets it carry the attributes.
                    PyErr_SetObject(error->ptr(), raised.ptr());
                    throw py::error_already_set();
                }
            },
            py::arg("text"), py::arg("words"), py::arg("tags"), py::arg("pids"), py::arg("year"), py::arg("max_bytes"),
            "The reader of parse_hex: bytes, then per line that holds bytes its number, first byte, time in ms "
            "(int64 min for none), tag and pid, then the notes.");
}

}  // namespace vantorel_python
