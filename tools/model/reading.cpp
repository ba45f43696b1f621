/*
 * Turns an input into a Reading and a Reading into text or JSON. readCapture runs the whole path:
 * fetch the bytes, check the offset against their count, decode, derive failure, notes and
 * warnings from the decoded tree, then refuse a record spliced from several log sources. Trouble
 * with the input or its options is thrown as a UsageError, whereas bytes that do not decode still
 * give a Reading, with its failure filled in. Callers that hold a decoded record already can enter
 * at readingOf.
 */
#include "tools/model/reading.h"

#include "catalog/status_names.h"
#include "tools/cli/io.h"
#include "tools/cli/quoting.h"
#include "tools/cli/report.h"
#include "tools/cli/suggestions.h"
#include "tools/cli/whole_number.h"
#include "tools/model/hex_text.h"
#include "tools/model/mixed_sources.h"
#include "tools/model/verdicts.h"
#include "tools/render/tree_json.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace graphics_parcel {

namespace {

std::string trailingNote(const Decoded& decoded, size_t inputSize) {
    // A failed read has no trustworthy end, so it gets no note. A record ending at 64 in an input
    // of 100 bytes gives "36 bytes after the record, @64 to @100".
    if (decoded.status != STATUS_OK || static_cast<size_t>(decoded.end) >= inputSize) return std::string();
    return std::to_string(inputSize - static_cast<size_t>(decoded.end)) + " bytes after the record, @" +
           std::to_string(decoded.end) + " to @" + std::to_string(inputSize);
}

}  // namespace

const RecordType& recordType(const std::string& name, const std::string& file) {
    const RecordType* type = findRecordType(name);
    if (type != nullptr) return *type;
    struct stat status;
    // The file system is asked only after the type lookup has failed, so a file that shares a
    // type's name does not get in the way.
    if (stat(name.c_str(), &status) == 0) {
        const bool swapped = findRecordType(file) != nullptr;
        throw UsageError(excerpt(name) + " is a file, not a record type; " +
                         (swapped ? "the arguments look swapped: TYPE comes first, then FILE (" + file + " " +
                                            excerpt(name) + ")"
                                  : std::string("TYPE comes first, as `list` names it")));
    }
    // For a name without a dot, rfind gives npos, and npos + 1 wraps to 0, so the whole name is
    // compared.
    std::vector<std::string> names;
    for (const RecordType& known : recordTypes()) names.push_back(known.name);
    // A descriptor from a log is matched by its last part, the type's name.
    const std::string suggested = didYouMean(nearestNames(name.substr(name.rfind('.') + 1), names));
    throw UsageError("unknown record type " + excerpt(name) + (suggested.empty() ? ";" : suggested) +
                     " `list` shows them all");
}

Bytes captureBytes(const InputOptions& input, std::vector<std::string>& warnings, const std::string& source,
                   std::vector<LogLine>* logLines) {
    // Built before the branch so that hex options given without --hex are refused for binary input
    // too.
    const hex_text::ReadOptions options = hexReadOptions(input);
    if (!input.hex) {
        const std::string data = readInput(input.file);
        Bytes bytes(data.begin(), data.end());
        const std::string warning = textInsteadOfBytes(bytes);
        if (!warning.empty()) warnings.push_back(warning);
        return bytes;
    }
    hex_text::HexText text = readHexInput(input.file, options, warnings, source);
    if (logLines != nullptr) *logLines = logLinesOf(std::move(text.lines));
    // A plain return would copy the bytes, since a member of a local object is not moved
    // implicitly.
    return std::move(text.bytes);
}

int32_t inputOffset(const std::string& text, size_t inputSize, std::vector<std::string>& warnings) {
    // The sign is taken off before parsing so that -4 is reported as lying outside the input
    // rather than as no number; -0 passes as 0.
    const bool negative = !text.empty() && text[0] == '-';
    uint64_t value = 0;
    const Whole parsed = parseUnsigned(negative ? text.substr(1) : text, value);
    if (parsed == Whole::NotANumber) throw UsageError("--offset " + excerpt(text) + ": expected a byte offset, a whole number");
    // An offset equal to the input's size is accepted and leaves no bytes to read.
    if ((negative && value != 0) || parsed == Whole::TooLarge || value > inputSize) {
        throw UsageError("--offset " + excerpt(text) + " lies outside the input's " + std::to_string(inputSize) + " bytes");
    }
    // Offset 6 draws this warning and is still used.
    if (value % 4 != 0) {
        warnings.push_back("--offset " + text + " is not a multiple of 4; a writer puts every record at a multiple of 4");
    }
    return static_cast<int32_t>(value);
}

Reading readingOf(Decoded decoded, size_t inputSize, int32_t offset) {
    Reading reading;
    reading.decoded = std::move(decoded);
    reading.inputSize = inputSize;
    reading.offset = offset;
    // Refers to the tree inside `reading`, because the parameter has been moved from.
    const Node& root = reading.decoded.root;
    if (!reading.ok()) {
        reading.failure = locateFailure(root, reading.decoded.failedPath, reading.decoded.failedAt, inputSize);
    }
    reading.notes = allNotes(root);
    reading.warnings = frameWarnings(root);
    return reading;
}

Reading readAs(const RecordType& type, const Bytes& bytes, int32_t offset) {
    Reading reading = readingOf(type.decode(bytes, offset), bytes.size(), offset);
    reading.trailing = trailingNote(reading.decoded, bytes.size());
    // The note is kept both here and in `trailing`, so that refuseMixedSources can find it among
    // the notes by its text and remove it.
    if (!reading.trailing.empty()) reading.notes.push_back(reading.trailing);
    return reading;
}

Reading readCapture(const InputOptions& input, const RecordType& type, const std::string& source) {
    std::vector<std::string> warnings;
    Bytes bytes;
    std::vector<LogLine> logLines;
    int32_t offset = 0;
    try {
        bytes = captureBytes(input, warnings, source, &logLines);
        offset = inputOffset(input.offset, bytes.size(), warnings);
    } catch (const UsageError& error) {
        // Errors from both steps get `source` here, once; the decode below stays outside the try.
        throw UsageError(source + error.what());
    }
    Reading reading = readAs(type, bytes, offset);
    // Runs after the decode because it needs the record's end. For binary input logLines stays
    // empty.
    refuseMixedSources(reading, logLines);
    // The bytes are moved only now, since readAs reads them.
    reading.bytes = std::move(bytes);
    // The input's own warnings come ahead of those about the record's frames.
    reading.warnings.insert(reading.warnings.begin(), warnings.begin(), warnings.end());
    return reading;
}

std::string failureText(const Failure& failure) {
    return "decode failed: " + graphics_catalog::describeStatus(failure.status) + " at " + failure.path + ", byte " +
           std::to_string(failure.offset) + ": " + failure.reason;
}

Json verdictJson(const Reading& reading) {
    Json verdict = Json::object();
    verdict["status"] = graphics_catalog::describeStatus(reading.decoded.status);
    // The "failure" key is present only when the read failed; notes and warnings are written even
    // when empty.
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
    // Merges the verdict's keys into the report itself instead of nesting them, between "end" and
    // "record".
    report.update(verdictJson(reading));
    report["record"] = valuesRead(reading.decoded.root);
    return report;
}

}  // namespace graphics_parcel
