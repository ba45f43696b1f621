// How the time of a large copy depends on where source and destination lie:
// for every distance from source to destination modulo 4096 (in steps of 4,
// as int32 arrays lie), memcpy and the parcel layer's block copy of 4 KiB and
// 16 KiB, and the parcel's own write and read of a 4 KiB int32 array, whose
// caller-side array is moved through every placement in a page. The name
// carries the size in bytes and the distance (copies) or the array's
// placement (parcel operations); the copies' reference is memcpy at 0, both
// ends page-aligned.

#include "block_copy.h"

#include <android/binder_parcel.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t kPage = 4096;
constexpr size_t kLargest = 16384;
constexpr size_t kStride = 4;
constexpr int32_t kArrayCount = 1024;  // 4 KiB of int32

// Page-aligned, with room for the largest copy at the last distance.
struct Buffers {
    uint8_t* source = static_cast<uint8_t*>(std::aligned_alloc(kPage, kLargest + kPage));
    uint8_t* destination = static_cast<uint8_t*>(std::aligned_alloc(kPage, kLargest + kPage));
    Buffers() {
        std::memset(source, 1, kLargest + kPage);
        std::memset(destination, 2, kLargest + kPage);
    }
};

Buffers& buffers() {
    static Buffers instance;
    return instance;
}

template <void (*Copy)(void*, const void*, size_t)>
void copyAt(benchmark::State& state) {
    const auto bytes = static_cast<size_t>(state.range(0));
    const uint8_t* from = buffers().source;
    uint8_t* to = buffers().destination + state.range(1);
    for (auto _ : state) {
        Copy(to, from, bytes);
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void libraryCopy(void* to, const void* from, size_t bytes) { std::memcpy(to, from, bytes); }

int32_t* arrayAt(uint8_t* base, int64_t placement) {
    return reinterpret_cast<int32_t*>(base + placement);
}

void parcelWrite(benchmark::State& state) {
    const int32_t* elements = arrayAt(buffers().source, state.range(1));
    AParcel* parcel = AParcel_create();
    // The first write grows the buffer; the measured ones reuse it.
    (void)AParcel_writeInt32Array(parcel, elements, kArrayCount);
    for (auto _ : state) {
        (void)AParcel_reset(parcel);
        if (AParcel_writeInt32Array(parcel, elements, kArrayCount) != STATUS_OK) state.SkipWithError("write failed");
    }
    AParcel_delete(parcel);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

bool handOut(void* arrayData, int32_t length, int32_t** outBuffer) {
    *outBuffer = static_cast<int32_t*>(arrayData);
    return length == kArrayCount;
}

void parcelRead(benchmark::State& state) {
    int32_t* elements = arrayAt(buffers().destination, state.range(1));
    AParcel* parcel = AParcel_create();
    (void)AParcel_writeInt32Array(parcel, arrayAt(buffers().source, 0), kArrayCount);
    for (auto _ : state) {
        (void)AParcel_setDataPosition(parcel, 0);
        if (AParcel_readInt32Array(parcel, elements, handOut) != STATUS_OK) state.SkipWithError("read failed");
    }
    AParcel_delete(parcel);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void everyDistance(benchmark::internal::Benchmark* benchmark, int64_t bytes) {
    for (int64_t distance = 0; distance < static_cast<int64_t>(kPage); distance += kStride) {
        benchmark->Args({bytes, distance});
    }
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    everyDistance(benchmark, kPage);
    everyDistance(benchmark, kLargest);
}

void arraySize(benchmark::internal::Benchmark* benchmark) {
    everyDistance(benchmark, kArrayCount * static_cast<int64_t>(sizeof(int32_t)));
}

}  // namespace

BENCHMARK(copyAt<libraryCopy>)->Name("memcpy")->Apply(sizes);
BENCHMARK(copyAt<block_copy::copy>)->Name("block_copy")->Apply(sizes);
BENCHMARK(parcelWrite)->Name("parcel_write_int32_array")->Apply(arraySize);
BENCHMARK(parcelRead)->Name("parcel_read_int32_array")->Apply(arraySize);

BENCHMARK_MAIN();
