// Log times as a point on one axis: milliseconds since 1970-01-01 00:00 of
// the log's own clock (no time zone is applied: a log does not say its own).
// Logcat's default formats leave out the year, so a reader of a whole log
// carries one from line to line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hex_text {

// The year the machine's local clock is in now: the year a log without one
// is taken to be from when the caller names none.
int currentYear();

// Reads the times of one log in its order.
class LogClock {
  public:
    explicit LogClock(int year) : year_(year) {}

    // "12-21 07:15:08.123" in the clock's year, and "2026-12-21 07:15:08.123"
    // as written; fractions of a second beyond milliseconds are dropped. A
    // year-less date more than 30 days before the year-less date read before
    // it starts the next year: a log that runs across New Year. None for a
    // text of neither form, or a date its year does not have (02-29 outside
    // a leap year, 04-31, 25:00:00).
    std::optional<int64_t> millis(std::string_view time);

  private:
    int year_;
    std::optional<int64_t> previous_;  // the last year-less time read
};

}  // namespace hex_text
