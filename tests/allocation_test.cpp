// Writing and reading a record allocates nothing once the parcel has grown to
// hold it, and a failed allocation leaves a parcel as it was. This binary
// counts every heap allocation, and can fail the next one: it defines the C
// allocation functions (operator new and the parcel's buffer both end there)
// and forwards them to the C library's own allocator.

#include "catalog/catalog.h"
#include "catalog/parcel.h"
#include "catalog/samples.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
}

namespace {
std::atomic<long> allocations{0};
std::atomic<bool> failNext{false};
}

extern "C" {
void* malloc(size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (failNext.exchange(false)) return nullptr;
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (failNext.exchange(false)) return nullptr;
    return __libc_realloc(pointer, size);
}
}

namespace {

using graphics_catalog::Parcel;

// Without this the other test would pass trivially if the counting
// functions were not the ones the parcel layer calls.
TEST(AllocationCount, SeesAFreshParcelGrow) {
    const long before = allocations.load();
    Parcel parcel;
    ASSERT_EQ(graphics_catalog::distinctRecord<graphics_catalog::graphics::CropRect>().writeToParcel(parcel), STATUS_OK);
    EXPECT_GE(allocations.load() - before, 2) << "creating the parcel and growing its buffer";
}

TEST(AllocationCount, SteadyWritesAndReadsThroughAReusedParcelAllocateNothing) {
    graphics_catalog::forEachRecordType([](auto* type) {
        using Record = std::remove_pointer_t<decltype(type)>;
        SCOPED_TRACE(graphics_catalog::typeName<Record>());
        const Record source = graphics_catalog::distinctRecord<Record>();
        Record target;
        Parcel parcel;
        auto roundTrip = [&] {
            (void)AParcel_reset(parcel);
            EXPECT_EQ(source.writeToParcel(parcel), STATUS_OK);
            parcel.seek(0);
            EXPECT_EQ(target.readFromParcel(parcel), STATUS_OK);
        };
        roundTrip();  // the warm-up grows the parcel to the record's size
        const long before = allocations.load();
        for (int i = 0; i < 3; ++i) roundTrip();
        EXPECT_EQ(allocations.load() - before, 0);
        EXPECT_TRUE(source == target);
    });
}

// The parcel's new storage comes before it lets go of the old: an unmarshal
// or a write that cannot get memory leaves the data and the position alone.
TEST(FailedAllocation, LeavesTheParcelAsItWas) {
    Parcel parcel = Parcel::ofWords({1, 2});
    parcel.seek(4);
    const std::vector<uint8_t> larger(4096, 7);
    failNext = true;
    EXPECT_EQ(AParcel_unmarshal(parcel, larger.data(), larger.size()), STATUS_NO_MEMORY);
    EXPECT_EQ(parcel.position(), 4);
    EXPECT_EQ(parcel.words(), (std::vector<int32_t>{1, 2}));

    parcel.seek(4096);
    failNext = true;
    EXPECT_EQ(AParcel_writeInt32(parcel, 3), STATUS_NO_MEMORY);
    EXPECT_EQ(parcel.position(), 4096);
    EXPECT_EQ(parcel.words(), (std::vector<int32_t>{1, 2}));
}

}  // namespace
