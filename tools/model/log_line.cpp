#include "tools/model/log_line.h"

#include <algorithm>
#include <iterator>

namespace graphics_parcel {

std::vector<LogLine> logLinesOf(const std::vector<hex_text::SourceLine>& lines) {
    std::vector<LogLine> logLines;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(logLines),
                 [](const hex_text::SourceLine& line) { return line.logcat; });
    return logLines;
}

const LogLine* logLineAt(const std::vector<LogLine>& lines, size_t offset) { return hex_text::lineAt(lines, offset); }

std::optional<double> logSeconds(const LogLine& line) {
    if (!line.millis) return std::nullopt;
    return static_cast<double>(*line.millis) / 1000;
}

}  // namespace graphics_parcel
