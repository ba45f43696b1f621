// The records keep no state of their own: many threads, each writing and
// reading its own records through its own parcels at once, all get exactly
// what they wrote. Run under ThreadSanitizer this also shows the calls share
// nothing that needs a lock.

#include "catalog/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using graphics_catalog::RecordEntry;

constexpr int kThreads = 8;
constexpr int kRounds = 4;

// One thread's work: every record type, several rounds, each with values of
// its own, written and read back through the registry, which gives each call
// a parcel of its own; returns what went wrong, if anything.
std::vector<std::string> roundTripEveryRecord(int thread) {
    std::vector<std::string> problems;
    for (int round = 0; round < kRounds; ++round) {
        for (const RecordEntry* entry : graphics_catalog::recordEntries()) {
            const uint64_t seed = static_cast<uint64_t>(thread * kRounds + round);
            const graphics_catalog::Bytes sent = entry->sample(seed);
            const graphics_catalog::ReadLeaves read = entry->decode(sent, 0);
            const std::string where = std::string(entry->name()) + " thread " + std::to_string(thread) +
                                      " round " + std::to_string(round);
            if (read.status != STATUS_OK) {
                problems.push_back(where + ": status " + std::to_string(read.status));
            } else if (entry->encode(read.leaves) != sent) {
                problems.push_back(where + ": read back differs");
            } else if (read.end != static_cast<int32_t>(sent.size())) {
                problems.push_back(where + ": reader stopped before the frame's end");
            }
        }
    }
    return problems;
}

TEST(Concurrency, ThreadsWithTheirOwnRecordsAndParcelsGetWhatTheyWrote) {
    std::vector<std::vector<std::string>> problems(kThreads);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&problems, thread] { problems[thread] = roundTripEveryRecord(thread); });
    }
    for (std::thread& thread : threads) thread.join();
    for (int thread = 0; thread < kThreads; ++thread) {
        EXPECT_EQ(problems[thread], std::vector<std::string>{}) << "thread " << thread;
    }
}

}  // namespace
