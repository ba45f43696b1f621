// Where bytes pasted from a log came from: the timestamp, tag and pid of
// the logcat line that held them, so that a log with one capture per message
// reads as a series over time.
#pragma once

#include "hex_text/hex_text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace graphics_parcel {

struct LogLine {
    size_t firstByte = 0;  // the index of the first byte that begins on the line
    size_t line = 0;       // 1 for the text's first line
    std::string time;      // as the log wrote it, "12-21 07:15:08.123"; empty in logcat's brief format
    std::string tag;
    std::string pid;
};

// The logcat lines among the lines of hex text, in order, read from the text
// before their bytes: threadtime, time and brief formats.
std::vector<LogLine> logLinesOf(const std::vector<hex_text::SourceLine>& lines);

// The logcat line where the byte at `offset` stands: the last one whose bytes
// begin at or before it; null when none does.
const LogLine* logLineAt(const std::vector<LogLine>& lines, size_t offset);

// A log time in seconds, for an axis: "12-21 07:15:08.123" and
// "2026-12-21 07:15:08.123" (a year-less time counts as in a common year);
// none for a text of neither form.
std::optional<double> logSeconds(const std::string& time);

}  // namespace graphics_parcel
