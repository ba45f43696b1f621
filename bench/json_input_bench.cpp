// The inspector's JSON reader over input size and nesting depth: its time
// per byte stays flat as the input grows, and nesting beyond the limit is
// refused at once however deep the input goes.

#include "tools/cli/io.h"
#include "tools/model/json_input.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A flat array of `count` numbers, some beyond 64 bits, whose text the reader keeps.
std::string flatArray(int64_t count) {
    std::string text = "{\"bins\": [";
    for (int64_t i = 0; i < count; ++i) text += (i == 0 ? "" : ", ") + std::string(i % 8 == 0 ? "1e30" : "12345");
    return text + "]}";
}

std::string nested(int64_t depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

void parse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(graphics_parcel::parseJsonInput(text));
        } catch (const graphics_parcel::UsageError&) {
            // Too deep: refused, which is the point of the deep cases.
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_FlatArray(benchmark::State& state) { parse(state, flatArray(state.range(0))); }
BENCHMARK(BM_FlatArray)->RangeMultiplier(8)->Range(64, 64 << 12);

// Up to the limit the nesting is read; beyond it the reader stops at the
// limit, so the deep inputs cost about what the limit does.
void BM_Nested(benchmark::State& state) { parse(state, nested(state.range(0))); }
BENCHMARK(BM_Nested)->Arg(8)->Arg(32)->Arg(33)->Arg(1000)->Arg(100000)->Arg(1000000);

}  // namespace

BENCHMARK_MAIN();
