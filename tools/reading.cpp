/*
 * Brings a capture from its file or standard input to a decoded Reading, and turns that into text
 * and JSON for reports. readCapture() runs the whole path: load the bytes, check the offset
 * against their number, decode, then add the failure, notes and warnings. readAs() does the
 * decoding part alone, for bytes the caller already holds, and does not store them in the Reading.
 * A wrong type name or offset throws UsageError, while a failed decode is recorded in the Reading
 * for the caller to check with ok().
 */
#include "reading.h"

#include "io.h"
#include "quoting.h"
#include "status_names.h"
#include "tree_json.h"
#include "verdicts.h"
#include "whole_number.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <utility>

namespace graphics_parcel {

namespace {

std::string trailingNote(const Decoded& decoded, size_t inputSize) {
    // The comparison comes before the subtraction, which is unsigned and would wrap if the end lay
    // past the input. An end of 40 in 48 bytes gives "8 bytes after the record, @40 to @48".
    if (decoded.status != STATUS_OK || static_cast<size_t>(decoded.end) >= inputSize) return std::string();
    return std::to_string(inputSize - static_cast<size_t>(decoded.end)) + " bytes after the record, @" +
           std::to_string(decoded.end) + " to @" + std::to_string(inputSize);
}

}  // namespace

const RecordType& recordType(const std::string& name) {
    const RecordType* type = findRecordType(name);
    if (type == nullptr) throw UsageError("unknown record type " + excerpt(name) + "; `list` shows them all");
    return *type;
}

Bytes inputBytes(bool hex, const std::string& file) {
    const std::string input = readInput(file);
    return hex ? parseHex(input) : Bytes(input.begin(), input.end());
}

Bytes captureBytes(bool hex, const std::string& file, std::vector<std::string>& warnings) {
    Bytes bytes = inputBytes(hex, file);
    const bool hexText = std::all_of(bytes.begin(), bytes.end(), [](uint8_t byte) {
        return std::isxdigit(byte) != 0 || std::isspace(byte) != 0;
    });
    // all_of() is true for no bytes at all, hence the test for empty input. The bytes are still
    // used as binary: the text "0a 1b" stays five bytes, not two.
    if (!hex && !bytes.empty() && hexText) {
        warnings.push_back("the input holds only hex digits and white space; if it is hex text, add --hex");
    }
    return bytes;
}

int32_t inputOffset(const std::string& text, size_t inputSize, std::vector<std::string>& warnings) {
    const bool negative = !text.empty() && text[0] == '-';
    uint64_t value = 0;
    // The minus sign is taken off before parsing, so that -4 is reported as outside the input and
    // not as something other than a number; -0 passes as 0.
    const Whole parsed = parseUnsigned(negative ? text.substr(1) : text, value);
    if (parsed == Whole::NotANumber) throw UsageError("--offset " + excerpt(text) + ": expected a byte offset, a whole number");
    // An offset equal to the input's size is accepted, and the read then starts with no bytes
    // left.
    if ((negative && value != 0) || parsed == Whole::TooLarge || value > inputSize) {
        throw UsageError("--offset " + excerpt(text) + " lies outside the input's " + std::to_string(inputSize) + " bytes");
    }
    if (value % 4 != 0) {
        warnings.push_back("--offset " + text + " is not a multiple of 4; a writer puts every record at a multiple of 4");
    }
    return static_cast<int32_t>(value);
}

Reading readAs(const RecordType& type, const Bytes& bytes, int32_t offset) {
    Reading reading;
    reading.decoded = type.decode(bytes, offset);
    reading.inputSize = bytes.size();
    reading.offset = offset;
    const Node& root = reading.decoded.root;
    // The failure is filled in only for a failed read, so ok() has to be checked before it is
    // used.
    if (!reading.ok()) reading.failure = locateFailure(root, bytes.size());
    reading.notes = allNotes(root);
    reading.trailing = trailingNote(reading.decoded, bytes.size());
    if (!reading.trailing.empty()) reading.notes.push_back(reading.trailing);
    reading.warnings = frameWarnings(root);
    return reading;
}

Reading readCapture(const InputOptions& input, const RecordType& type) {
    std::vector<std::string> warnings;
    Bytes bytes = captureBytes(input.hex, input.file, warnings);
    const int32_t offset = inputOffset(input.offset, bytes.size(), warnings);
    Reading reading = readAs(type, bytes, offset);
    // The bytes are moved only now because readAs() still had to read them.
    reading.bytes = std::move(bytes);
    // Warnings about the input go in front of those about the record's frames.
    reading.warnings.insert(reading.warnings.begin(), warnings.begin(), warnings.end());
    return reading;
}

std::string failureText(const Failure& failure) {
    return "decode failed: " + describeStatus(failure.status) + " at " + failure.path + ", byte " +
           std::to_string(failure.offset) + ": " + failure.reason;
}

Json verdictJson(const Reading& reading) {
    Json verdict = Json::object();
    verdict["status"] = describeStatus(reading.decoded.status);
    if (!reading.ok()) {
        verdict["failure"] = {{"path", reading.failure.path},
                              {"byte", reading.failure.offset},
                              {"reason", reading.failure.reason}};
    }
    verdict["notes"] = reading.notes;
    verdict["warnings"] = reading.warnings;
    return verdict;
}

Json decodeReport(const RecordType& type, const Reading& reading) {
    Json report = {{"type", type.name}, {"offset", reading.offset}, {"end", reading.decoded.end}};
    // The verdict's keys join the report at its top level, beside the type and offset. The record
    // follows even when the decode failed, with the values read up to then.
    report.update(verdictJson(reading));
    report["record"] = valuesRead(reading.decoded.root);
    return report;
}

}  // namespace graphics_parcel
