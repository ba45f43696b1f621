#include "tools/model/log_line.h"

#include "tools/cli/quoting.h"

#include <algorithm>

namespace graphics_parcel {

namespace {

// "line 3 (Other pid 999)"
std::string sourceText(const LogLine& line) {
    return "line " + std::to_string(line.line) + " (" + printable(line.tag) + " pid " + line.pid + ")";
}

}  // namespace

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

std::optional<std::string> mixedSources(const std::vector<LogLine>& lines, size_t begin, size_t end) {
    const LogLine* other = hex_text::otherSourceIn(lines, begin, end);
    if (other == nullptr) return std::nullopt;
    return "its bytes run from " + sourceText(*hex_text::lineAt(lines, begin)) + " into " + sourceText(*other);
}

}  // namespace graphics_parcel
