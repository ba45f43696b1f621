/*
 * Turns the text of a log time into milliseconds in three steps: it splits the text into numbers,
 * checks them against the calendar of one year, then counts days from 1970. The split comes first
 * because 02-29 can't be judged until a year is known, and LogClock supplies that when the text
 * has none. LogClock keeps its year and the last year-less time between calls, so lines have to be
 * given in log order.
 */
#include "log_time.h"

#include <ctime>

namespace hex_text {

namespace {

// The int64_t factor keeps the products wide: 30 days are 2,592,000,000 ms, more than a 32-bit int
// holds.
constexpr int64_t kDayMillis = int64_t{24} * 60 * 60 * 1000;
// Further back than this, a year-less date is read as one of the next year.
constexpr int64_t kRolloverMillis = 30 * kDayMillis;

bool isLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes kDays, so it must be 1 to 12; millisIn tests that before it calls.
int64_t daysInMonth(int64_t year, int64_t month) {
    static constexpr int64_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    // Years run from March here, which puts the leap day last. 1970-01-01 is thus day 306 of 1969:
    // era 4, dayOfEra 135080, and 584388 + 135080 - 719468 = 0.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// "[YYYY-]MM-DD HH:MM:SS[.fff]", taken apart field by field.
struct LogTimeFields {
    std::optional<int64_t> year;
    int64_t month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

std::optional<LogTimeFields> fieldsOf(std::string_view time) {
    LogTimeFields fields;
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
    // A dash at index 4 means a year comes first; in "12-21 07:15:08" that index holds the day's
    // last digit.
    if (time.size() > 4 && time[4] == '-') {
        int64_t year = 0;
        if (!(number(4, year) && is('-'))) return std::nullopt;
        fields.year = year;
    }
    if (!(number(2, fields.month) && is('-') && number(2, fields.day))) return std::nullopt;
    const size_t blanks = at;
    while (at < time.size() && (time[at] == ' ' || time[at] == '\t')) ++at;
    if (at == blanks || !(number(2, fields.hour) && is(':') && number(2, fields.minute) && is(':') &&
                          number(2, fields.second))) {
        return std::nullopt;
    }
    if (is('.')) {
        const size_t digits = at;
        // The scale runs 100, 10, 1, 0, so ".5" gives 500 and ".123456" gives 123.
        for (int64_t scale = 100; at < time.size() && time[at] >= '0' && time[at] <= '9'; ++at, scale /= 10) {
            fields.millisecond += (time[at] - '0') * scale;
        }
        if (at == digits) return std::nullopt;
    }
    if (at != time.size()) return std::nullopt;
    return fields;
}

std::optional<int64_t> millisIn(int64_t year, const LogTimeFields& t) {
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59) {
        return std::nullopt;
    }
    const int64_t seconds = ((daysFromCivil(year, t.month, t.day) * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
    return seconds * 1000 + t.millisecond;
}

}  // namespace

int currentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 1970;
    return local.tm_year + 1900;
}

std::optional<int64_t> LogClock::millis(std::string_view time) {
    const std::optional<LogTimeFields> fields = fieldsOf(time);
    if (!fields) return std::nullopt;
    // A written year leaves year_ and previous_ as they were.
    if (fields->year) return millisIn(*fields->year, *fields);
    std::optional<int64_t> millis = millisIn(year_, *fields);
    // After 12-31 of a 365-day year, 01-01 read in that same year lies 364 days back, so the year
    // moves on and the fields are converted again. A line a few seconds out of order stays in its
    // year.
    if (millis && previous_ && *millis < *previous_ - kRolloverMillis) {
        ++year_;
        millis = millisIn(year_, *fields);
    }
    if (millis) previous_ = millis;
    return millis;
}

}  // namespace hex_text
