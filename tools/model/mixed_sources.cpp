#include "tools/model/mixed_sources.h"

#include <optional>
#include <string>

namespace graphics_parcel {

void refuseMixedSources(Reading& reading, const std::vector<LogLine>& lines) {
    if (!reading.ok() || reading.decoded.end <= reading.offset) return;
    const auto begin = static_cast<size_t>(reading.offset), end = static_cast<size_t>(reading.decoded.end);
    const std::optional<std::string> mixed = mixedSources(lines, begin, end);
    if (!mixed) return;
    // The library read the bytes; the inspector refuses what they are made of.
    reading.decoded.status = STATUS_BAD_VALUE;
    const auto otherStart = static_cast<int32_t>(hex_text::otherSourceIn(lines, begin, end)->firstByte);
    reading.failure = {STATUS_BAD_VALUE, reading.decoded.root.label, otherStart,
                       *mixed + ": a record holds the messages of one process and tag; choose one with --tag and --pid"};
    // The record's end no longer stands: what follows is the next source's.
    reading.trailing.clear();
}

}  // namespace graphics_parcel
