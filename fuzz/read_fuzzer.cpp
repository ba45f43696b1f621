// Any bytes, read as the record type the first byte picks, from the start
// and from the offset the second byte picks. A read may fail; one that
// succeeds gives a record that writes and reads back unchanged.

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    graphics_fuzz::Input input(data, size);
    const graphics_catalog::RecordEntry* entry = graphics_fuzz::pickedRecordEntry(input);
    if (entry == nullptr) return 0;
    const int32_t offset = input.take<uint8_t>();
    const std::vector<uint8_t> bytes(input.data(), input.data() + input.size());
    for (const int32_t start : {0, offset}) {
        const graphics_catalog::ReadLeaves read = entry->decode(bytes, start);
        if (read.status == STATUS_OK) graphics_fuzz::requireRoundTrip(*entry, read.leaves);
    }
    return 0;
}
