// The fixed workload that `counts/count` counts the instructions of: every
// record, filled with its sample values, written once into a reused parcel
// and read back once into a reused record; then encoded and decoded as a
// caller with bytes to send or bytes received does it, through a parcel of
// its own: encoding creates a parcel, writes the record into it (the
// parcel's buffer growing as it goes), copies the bytes out and deletes the
// parcel; decoding creates one, loads the bytes, reads the record and
// deletes it. A first pass warms everything up (lazy symbol binding, the
// reused parcel's buffer growing to its largest size), so that the measured
// pass runs exactly the operations' own instructions.
//
// Each measured operation lies between two calls of graphics_count_mark,
// which the counters recognise: callgrind dumps its costs on entering it, and
// in the emulator's instruction log its address cuts the operations apart.
//
// Standard output then tells the counter what it needs: one line per
// operation in the order they ran, with the fields it encodes and the parcel
// calls the frame rules require of it, the marker's address, and the file
// and address range of the record library, the parcel layer and this program.

#include "catalog/catalog.h"
#include "catalog/parcel.h"
#include "catalog/samples.h"
#include "counts/mandated_calls.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern "C" __attribute__((noinline)) void graphics_count_mark() {
    // Keeps the call, and the function, from being folded away.
    asm volatile("" ::: "memory");
}

namespace {

using graphics_catalog::Parcel;

struct Operation {
    virtual ~Operation() = default;
    virtual void run(bool marked) = 0;
};

// One record type's write, read, encoding and decoding, on records and bytes
// that live on the heap so that their placement, and with it the copies'
// alignment, does not follow the stack, which the environment shifts.
template <typename Record>
struct RecordOperations : Operation {
    Record source = graphics_catalog::distinctRecord<Record>();
    Record target;
    Record decoded;
    // The encoded record; the caller's buffer, sized before anything is counted.
    std::vector<uint8_t> bytes;

    explicit RecordOperations(Parcel& parcel) : parcel_(parcel) {
        Parcel sized;
        (void)source.writeToParcel(sized);
        bytes.resize(static_cast<size_t>(sized.size()));
    }

    void run(bool marked) override {
        (void)AParcel_reset(parcel_);
        if (marked) graphics_count_mark();
        const binder_status_t written = source.writeToParcel(parcel_);
        if (marked) graphics_count_mark();
        (void)AParcel_setDataPosition(parcel_, 0);
        if (marked) graphics_count_mark();
        const binder_status_t read = target.readFromParcel(parcel_);
        if (marked) graphics_count_mark();

        if (marked) graphics_count_mark();
        AParcel* fresh = AParcel_create();
        binder_status_t encoded = source.writeToParcel(fresh);
        if (encoded == STATUS_OK && static_cast<size_t>(AParcel_getDataSize(fresh)) != bytes.size()) {
            encoded = STATUS_BAD_VALUE;
        }
        if (encoded == STATUS_OK) encoded = AParcel_marshal(fresh, bytes.data(), 0, bytes.size());
        AParcel_delete(fresh);
        if (marked) graphics_count_mark();

        decoded = Record{};
        if (marked) graphics_count_mark();
        AParcel* received = AParcel_create();
        binder_status_t decodedStatus = AParcel_unmarshal(received, bytes.data(), bytes.size());
        if (decodedStatus == STATUS_OK) decodedStatus = decoded.readFromParcel(received);
        AParcel_delete(received);
        if (marked) graphics_count_mark();

        if (written != STATUS_OK || read != STATUS_OK || target != source || encoded != STATUS_OK ||
            decodedStatus != STATUS_OK || decoded != source) {
            std::fprintf(stderr, "count_workload: %s: round trip failed\n",
                         graphics_catalog::typeName<Record>().c_str());
            std::exit(1);
        }
    }

  private:
    Parcel& parcel_;
};

// The executable mapping of the file named `name`, as "START END".
std::string executableRange(const char* name) {
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (maps == nullptr) return "";
    char line[4096];
    std::string range;
    while (range.empty() && std::fgets(line, sizeof line, maps) != nullptr) {
        uintmax_t start = 0, end = 0;
        char permissions[8] = {};
        int pathAt = 0;
        if (std::sscanf(line, "%jx-%jx %7s %*s %*s %*s %n", &start, &end, permissions, &pathAt) != 3) continue;
        std::string path(line + pathAt);
        while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) path.pop_back();
        const size_t slash = path.rfind('/');
        const bool named = path.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos, name) == 0;
        if (named && std::strchr(permissions, 'x') != nullptr) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "0x%jx 0x%jx", start, end);
            range = buffer;
        }
    }
    std::fclose(maps);
    return range;
}

}  // namespace

int main(int argc, char** argv) {
    (void)argc;
    Parcel parcel;
    std::vector<std::unique_ptr<Operation>> operations;
    graphics_catalog::forEachRecordType([&](auto* type) {
        using Record = std::remove_pointer_t<decltype(type)>;
        operations.push_back(std::make_unique<RecordOperations<Record>>(parcel));
    });
    for (const auto& operation : operations) operation->run(false);
    for (const auto& operation : operations) operation->run(true);

    // Printed afterwards: what it allocates depends on the paths, and must
    // not move the heap the operations work in.
    graphics_catalog::forEachRecordType([&](auto* type) {
        using Record = std::remove_pointer_t<decltype(type)>;
        const std::string name = graphics_catalog::typeName<Record>();
        const counts::CallPlan plan = counts::mandatedCalls<Record>();
        std::printf("operation %s write %zu %zu\n", name.c_str(), plan.fields, plan.writeCalls);
        std::printf("operation %s read %zu %zu\n", name.c_str(), plan.fields, plan.readCalls);
        std::printf("operation %s encode %zu %zu\n", name.c_str(), plan.fields, plan.writeCalls);
        std::printf("operation %s decode %zu %zu\n", name.c_str(), plan.fields, plan.readCalls);
    });
    // The thumb bit of a function pointer is no part of the address the
    // processor runs.
    std::printf("marker 0x%jx\n", static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(&graphics_count_mark) & ~uintptr_t{1}));
    const char* program = std::strrchr(argv[0], '/');
    const char* objects[][2] = {{"library", GRAPHICS_LIBRARY_FILE},
                                {"parcel", GRAPHICS_PARCEL_FILE},
                                {"harness", program != nullptr ? program + 1 : argv[0]}};
    for (const auto& [role, file] : objects) {
        std::printf("object %s %s %s\n", role, file, executableRange(file).c_str());
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
