#include "log_line.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

namespace graphics_parcel {

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::vector<LogLine> logLinesOf(const std::vector<hex_text::SourceLine>& lines) {
    // threadtime "12-21 07:15:08.123  1234  5678 D Tag: ", time "12-21 07:15:08.123 D/Tag( 1234): ",
    // brief "D/Tag( 1234): ".
    static const std::regex threadtime(R"(^\s*(\S+\s+\S+)\s+(\d+)\s+\d+\s+[VDIWEFA]\s+([^:]*?)\s*:)");
    static const std::regex timeOrBrief(R"(^\s*(?:(\S+\s+\S+)\s+)?[VDIWEFA]/([^(:]*?)\s*\(\s*(\d+)\)\s*:)");
    std::vector<LogLine> logLines;
    for (const hex_text::SourceLine& source : lines) {
        // Every logcat form has a colon before the bytes; bare hex has no text before them.
        if (source.before.find(':') == std::string::npos) continue;
        std::smatch match;
        LogLine parsed{source.firstByte, source.number, "", "", ""};
        if (std::regex_search(source.before, match, threadtime)) {
            parsed.time = match.str(1);
            parsed.pid = match.str(2);
            parsed.tag = match.str(3);
        } else if (std::regex_search(source.before, match, timeOrBrief)) {
            parsed.time = match.str(1);
            parsed.tag = match.str(2);
            parsed.pid = match.str(3);
        } else {
            continue;
        }
        logLines.push_back(std::move(parsed));
    }
    return logLines;
}

const LogLine* logLineAt(const std::vector<LogLine>& lines, size_t offset) {
    // The last line whose bytes begin at or before the offset: a line without
    // bytes shares its offset with the next, which is the one that holds them.
    const auto after = std::upper_bound(lines.begin(), lines.end(), offset,
                                        [](size_t at, const LogLine& line) { return at < line.firstByte; });
    return after == lines.begin() ? nullptr : &*std::prev(after);
}

std::optional<double> logSeconds(const std::string& time) {
    static const std::regex form(R"(^(?:(\d{4})-)?(\d\d)-(\d\d)\s+(\d\d):(\d\d):(\d\d(?:\.\d+)?)$)");
    std::smatch match;
    if (!std::regex_match(time, match, form)) return std::nullopt;
    // A common year, so that a year-less log crossing the end of February stays in order.
    const int64_t year = match[1].matched ? std::atoll(match.str(1).c_str()) : 1970;
    const int64_t days = daysFromCivil(year, std::atoll(match.str(2).c_str()), std::atoll(match.str(3).c_str()));
    const int64_t minutes = (days * 24 + std::atoll(match.str(4).c_str())) * 60 + std::atoll(match.str(5).c_str());
    return static_cast<double>(minutes) * 60 + std::atof(match.str(6).c_str());
}

}  // namespace graphics_parcel
