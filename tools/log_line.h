// Where bytes pasted from a log came from: the timestamp, tag and pid of
// the logcat line that held them, so that a log with one capture per message
// reads as a series over time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace graphics_parcel {

struct LogLine {
    size_t firstByte = 0;  // of the bytes read so far, where this line's bytes begin
    size_t line = 0;       // 1 for the text's first line
    std::string time;      // as the log wrote it, "12-21 07:15:08.123"; empty in logcat's brief format
    std::string tag;
    std::string pid;
};

// The line that `prefix`, a logcat line's head up to its bytes, describes.
LogLine logLineOf(const std::string& prefix, size_t firstByte, size_t line);

// The line where the byte at `offset` stands; null when the bytes before it
// came from no log line. `lines` are in the order of their bytes.
const LogLine* logLineAt(const std::vector<LogLine>& lines, size_t offset);

// A log time in seconds, for an axis: "12-21 07:15:08.123" and
// "2026-12-21 07:15:08.123" (a year-less time counts as in a common year);
// none for a text of neither form.
std::optional<double> logSeconds(const std::string& time);

}  // namespace graphics_parcel
