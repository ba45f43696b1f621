#include "log_line.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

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
    std::vector<LogLine> logLines;
    for (const hex_text::SourceLine& source : lines) {
        std::optional<hex_text::LogcatHead> head = hex_text::readLogcatHead(source.before);
        if (!head) continue;
        logLines.push_back({source.firstByte, source.number, std::move(head->time), std::move(head->tag),
                            std::move(head->pid)});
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
    // "[YYYY-]MM-DD HH:MM:SS[.fff]", read field by field.
    size_t at = 0;
    const auto number = [&](size_t digits, int64_t& value) {
        value = 0;
        for (size_t i = 0; i < digits; ++i, ++at) {
            if (at >= time.size() || time[at] < '0' || time[at] > '9') return false;
            value = value * 10 + (time[at] - '0');
        }
        return true;
    };
    const auto is = [&](char c) { return at < time.size() && time[at] == c ? (++at, true) : false; };
    // A common year, so that a year-less log crossing the end of February stays in order.
    int64_t year = 1970, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (time.size() > 4 && time[4] == '-' && !(number(4, year) && is('-'))) return std::nullopt;
    if (!(number(2, month) && is('-') && number(2, day))) return std::nullopt;
    const size_t blanks = at;
    while (at < time.size() && std::isspace(static_cast<unsigned char>(time[at]))) ++at;
    if (at == blanks || !(number(2, hour) && is(':') && number(2, minute) && is(':') && number(2, second))) {
        return std::nullopt;
    }
    double fraction = 0;
    if (is('.')) {
        const size_t digits = at;
        for (double scale = 0.1; at < time.size() && time[at] >= '0' && time[at] <= '9'; ++at, scale /= 10) {
            fraction += (time[at] - '0') * scale;
        }
        if (at == digits) return std::nullopt;
    }
    if (at != time.size()) return std::nullopt;
    const int64_t minutes = (daysFromCivil(year, month, day) * 24 + hour) * 60 + minute;
    return static_cast<double>(minutes) * 60 + static_cast<double>(second) + fraction;
}

}  // namespace graphics_parcel
