/*
 * Turns the outcome of a read into lines on standard error and an exit code. For a single record,
 * finish prints the failure, then the warnings, then the library's verdict, and lets strictly
 * settle the code. For a stream, StreamVerdict does this in pieces: its constructor and record
 * print as the input is read and add to a warning count, which its own finish judges once at the
 * end.
 */
#include "tools/cli/report.h"

#include "catalog/status_names.h"
#include "tools/cli/exit_codes.h"

#include <cstdio>

namespace graphics_parcel {

std::string plural(size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

void printError(const std::string& message) { std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str()); }

void reportWarnings(const std::vector<std::string>& warnings, const std::string& source) {
    for (const std::string& warning : warnings) printError("warning: " + source + warning);
}

std::string libraryVerdict(size_t warnings, const std::string& where) {
    const std::string verdict = "the library reads these bytes without error (" + graphics_catalog::describeStatus(STATUS_OK) + ")";
    return warnings == 0 ? verdict : verdict + "; " + plural(warnings, "warning") + where + " from the inspector";
}

namespace {

// Without warnings nothing is printed. With them, the line tells the reader that the library
// itself did not refuse the bytes.
void reportAcceptedDespite(size_t warnings, const std::string& source) {
    if (warnings > 0) printError(source + libraryVerdict(warnings, " above"));
}

}  // namespace

void reportLibraryVerdict(const Reading& reading, const std::string& source) {
    if (reading.ok()) reportAcceptedDespite(reading.warnings.size(), source);
}

int strictly(bool strict, int code, size_t warnings) {
    // A code other than kSuccess is returned as it is, so --strict never hides the reason for an
    // earlier failure.
    if (!strict || warnings == 0 || code != kSuccess) return code;
    printError("--strict: " + plural(warnings, "warning") + (warnings == 1 ? " makes" : " make") + " this a failure");
    return kFailed;
}

int finish(bool strict, const Reading& reading) {
    if (!reading.ok()) printError(failureText(reading.failure));
    reportWarnings(reading.warnings);
    reportLibraryVerdict(reading);
    return strictly(strict, reading.ok() ? kSuccess : kFailed, reading.warnings.size());
}

// Warnings about the input count towards --strict as those of the records do, so the total starts
// at their number.
StreamVerdict::StreamVerdict(const std::vector<std::string>& inputWarnings) : warnings_(inputWarnings.size()) {
    reportWarnings(inputWarnings);
}

void StreamVerdict::record(const StreamRecord& record) {
    const std::string source = recordHeading(record) + ": ";
    if (!record.reading.ok()) {
        const std::optional<LogLine>& failing = record.failureLine;
        printError(source + failureText(record.reading.failure) +
                   (failing ? " (byte " + std::to_string(record.reading.failure.offset) + " is on line " +
                                      std::to_string(failing->line) + ")"
                            : std::string()));
    }
    if (const std::optional<SkippedSpan>& skipped = record.skipped) {
        // The span excludes the byte at `to`: it is where reading resumes, unless the span runs to
        // the end.
        printError(source + "skipped " + plural(static_cast<size_t>(skipped->size()), "byte") + ", @" +
                   std::to_string(skipped->from) +
                   " to @" + std::to_string(skipped->to) +
                   (!skipped->toEnd ? "; records read again from there" : ", to the end of the input"));
    }
    reportWarnings(record.reading.warnings, source);
    warnings_ += record.reading.warnings.size();
}

int StreamVerdict::finish(bool strict, const RecordStream& stream) const {
    // record has already printed the failures. Returning here also keeps back the verdict, which
    // would say that the library read the bytes without error.
    if (stream.failed()) return kFailed;
    reportAcceptedDespite(warnings_, "");
    return strictly(strict, kSuccess, warnings_);
}

}  // namespace graphics_parcel
