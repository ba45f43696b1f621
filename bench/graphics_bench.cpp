// The benchmarks of every record (record_benchmarks.h), each registered by
// the record's own source, in registry order.

#include <benchmark/benchmark.h>

namespace graphics_bench::records {
#define RECORD(id, family, Name) void Name();
#include "records/registry.def"
#undef RECORD
}  // namespace graphics_bench::records

int main(int argc, char** argv) {
#define RECORD(id, family, Name) graphics_bench::records::Name();
#include "records/registry.def"
#undef RECORD
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
