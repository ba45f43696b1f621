// The records keep no state of their own: many threads, each writing and
// reading its own records through its own parcels at once, all get exactly
// what they wrote. Run under ThreadSanitizer this also shows the calls share
// nothing that needs a lock.

#include "catalog/catalog.h"
#include "catalog/parcel.h"
#include "catalog/samples.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using graphics_catalog::distinctRecord;
using graphics_catalog::forEachRecordType;
using graphics_catalog::Parcel;
using graphics_catalog::typeName;

constexpr int kThreads = 8;
constexpr int kRounds = 4;

// One thread's work: every record type, several rounds, each with values of
// its own; returns what went wrong, if anything.
std::vector<std::string> roundTripEveryRecord(int thread) {
    std::vector<std::string> problems;
    Parcel parcel;
    for (int round = 0; round < kRounds; ++round) {
        forEachRecordType([&](auto* type) {
            using Record = std::remove_pointer_t<decltype(type)>;
            const uint64_t seed = static_cast<uint64_t>(thread * kRounds + round);
            const auto sent = std::make_unique<Record>(distinctRecord<Record>(seed));
            const auto read = std::make_unique<Record>();
            (void)AParcel_reset(parcel);
            binder_status_t status = sent->writeToParcel(parcel);
            if (status == STATUS_OK) {
                parcel.seek(0);
                status = read->readFromParcel(parcel);
            }
            const std::string where = typeName<Record>() + " thread " + std::to_string(thread) +
                                      " round " + std::to_string(round);
            if (status != STATUS_OK) {
                problems.push_back(where + ": status " + std::to_string(status));
            } else if (*sent != *read) {
                problems.push_back(where + ": read back differs");
            } else if (parcel.position() != parcel.size()) {
                problems.push_back(where + ": reader stopped before the frame's end");
            }
        });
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
