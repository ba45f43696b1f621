#include "tools/model/mixed_sources.h"

#include "tools/cli/quoting.h"

#include <algorithm>
#include <string>

namespace graphics_parcel {

namespace {

// "line 3 (Other pid 999)"
std::string sourceText(const LogLine& line) {
    return "line " + std::to_string(line.line) + " (" + printable(line.tag) + " pid " + line.pid + ")";
}

}  // namespace

void refuseMixedSources(Reading& reading, const std::vector<LogLine>& lines) {
    if (!reading.ok() || reading.decoded.end <= reading.offset) return;
    const auto begin = static_cast<size_t>(reading.offset);
    const LogLine* other = hex_text::otherSourceIn(lines, begin, static_cast<size_t>(reading.decoded.end));
    if (other == nullptr) return;
    // The library read the bytes; the inspector refuses what they are made of.
    reading.decoded.status = STATUS_BAD_VALUE;
    reading.failure = {STATUS_BAD_VALUE, reading.decoded.root.label, static_cast<int32_t>(other->firstByte),
                       "its bytes run from " + sourceText(*hex_text::lineAt(lines, begin)) + " into " +
                               sourceText(*other) +
                               ": a record holds the messages of one process and tag; choose one with --tag and --pid"};
    // The record's end no longer stands, nor the bytes after it.
    reading.notes.erase(std::remove(reading.notes.begin(), reading.notes.end(), reading.trailing), reading.notes.end());
    reading.trailing.clear();
}

}  // namespace graphics_parcel
