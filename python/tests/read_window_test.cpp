// The windows a single decode reads a record through, against a record that
// runs out of data until it is given `needs` bytes and then gives `verdict`.
#include "python/read_window.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using vantorel_python::readThroughWindows;

struct Read {
    binder_status_t status;
    std::vector<size_t> windows;  // every window taken, in order
};

struct Record {
    size_t needs;
    binder_status_t verdict;
};

Read readRecord(const Record& record, size_t reach, size_t available, size_t largest, size_t refusedFrom = SIZE_MAX) {
    Read result{STATUS_OK, {}};
    size_t inParcel = 0;
    result.status = readThroughWindows(
            reach, available, largest,
            [&](size_t window) {
                if (window >= refusedFrom) return STATUS_NO_MEMORY;
                result.windows.push_back(window);
                inParcel = window;
                return STATUS_OK;
            },
            [&] { return inParcel < record.needs ? STATUS_NOT_ENOUGH_DATA : record.verdict; });
    return result;
}

size_t cost(const Read& read) { return std::accumulate(read.windows.begin(), read.windows.end(), size_t{0}); }

constexpr size_t MiB = size_t{1} << 20;

TEST(ReadWindow, AFailureInsideTheFrameReadsTheFrameOnceWhateverFollows) {
    // A refused field at byte 32 of an 84-byte record, with nothing, or 256 MiB, after it.
    for (const size_t available : {size_t{84}, size_t{200}, 256 * MiB}) {
        const Read read = readRecord({32, STATUS_UNEXPECTED_NULL}, 84, available, INT32_MAX);
        EXPECT_EQ(read.status, STATUS_UNEXPECTED_NULL) << available;
        EXPECT_EQ(read.windows, std::vector<size_t>{84}) << available;
    }
}

TEST(ReadWindow, AReadPastTheFrameGrowsTheWindowToAboutWhatItReached) {
    struct Case {
        size_t needs, available;
        binder_status_t status;
    };
    for (const Case& c : {Case{85, 256 * MiB, STATUS_OK}, Case{5000, 256 * MiB, STATUS_OK},
                          Case{3 * MiB, 256 * MiB, STATUS_BAD_VALUE}, Case{5000, 4000, STATUS_NOT_ENOUGH_DATA}}) {
        const Read read = readRecord({c.needs, c.status}, 84, c.available, INT32_MAX);
        EXPECT_EQ(read.status, c.status) << c.needs;
        EXPECT_LE(read.windows.back(), c.available) << c.needs;
        EXPECT_LE(cost(read), 4 * c.needs) << c.needs;
    }
}

TEST(ReadWindow, TheVerdictNearTheParcelsLimitIsTheRecordsOwn) {
    // The limit shrunk to 1 MiB: a record that reaches past it still gives
    // its own status, not the parcel's refusal of a larger window.
    const size_t largest = MiB;
    for (const size_t available : {largest - 1, largest, largest + 1, 4 * largest}) {
        const Read within = readRecord({40, STATUS_UNEXPECTED_NULL}, 84, available, largest);
        EXPECT_EQ(within.status, STATUS_UNEXPECTED_NULL) << available;
        const Read beyond = readRecord({2 * largest, STATUS_OK}, 84, available, largest);
        EXPECT_EQ(beyond.status, STATUS_NOT_ENOUGH_DATA) << available;
        EXPECT_LE(beyond.windows.back(), largest) << available;
    }
    const Read refused = readRecord({4000, STATUS_OK}, 84, 16 * MiB, INT32_MAX, 1000);
    EXPECT_EQ(refused.status, STATUS_NOT_ENOUGH_DATA);
}

TEST(ReadWindow, DataShorterThanTheFrameIsReadWhole) {
    for (const size_t available : {size_t{0}, size_t{3}, size_t{40}}) {
        const Read read = readRecord({84, STATUS_OK}, 84, available, INT32_MAX);
        EXPECT_EQ(read.status, STATUS_NOT_ENOUGH_DATA) << available;
        EXPECT_EQ(read.windows, std::vector<size_t>{available}) << available;
    }
}

}  // namespace
