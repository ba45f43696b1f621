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

// A logcat line that holds bytes: its number counts every line of the log,
// its time is as the log wrote it ("12-21 07:15:08.123"; empty in logcat's
// brief format), and its tag and pid are its source.
using LogLine = hex_text::SourceLine;

// The logcat lines among the lines of hex text, in order, kept in place.
std::vector<LogLine> logLinesOf(std::vector<hex_text::SourceLine> lines);

// The logcat line where the byte at `offset` stands: the last one whose bytes
// begin at or before it; null when none does.
const LogLine* logLineAt(const std::vector<LogLine>& lines, size_t offset);

// A log time in seconds, for an axis: year-less dates in the current year,
// one crossing New Year in the next (hex_text/log_time.h); none for a line
// without a time its year has.
std::optional<double> logSeconds(const LogLine& line);

}  // namespace graphics_parcel
