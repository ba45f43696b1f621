// A record of the type the first byte picks, its values from the bytes after
// a data size limit, written under that limit: the write succeeds exactly
// when the whole frame fits, and then it holds what an unlimited write holds.

#include "fuzz/typed_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    graphics_fuzz::Input input(data, size);
    const graphics_catalog::RecordEntry* entry = graphics_fuzz::pickedRecordEntry(input);
    if (entry == nullptr) return 0;
    graphics_catalog::withRecordId(entry->id(), [&](auto* type) {
        using Record = std::remove_pointer_t<decltype(type)>;
        const uint32_t limitSeed = input.take<uint32_t>();
        const auto record = graphics_fuzz::recordFrom<Record>(input);
        const std::vector<uint8_t> image = graphics_fuzz::written(*record);
        // From no limit (-1) to a little more than the frame needs.
        const auto limit = static_cast<int32_t>(limitSeed % (image.size() + 9)) - 1;
        graphics_fuzz::Parcel parcel;
        parcel.limit(limit);
        const binder_status_t status = record->writeToParcel(parcel);
        const bool fits = limit < 0 || image.size() <= static_cast<size_t>(limit);
        graphics_fuzz::require(status == (fits ? STATUS_OK : STATUS_NO_MEMORY), "the limit decides the status");
        if (fits) graphics_fuzz::require(parcel.bytes() == image, "a limited write differs from an unlimited one");
        const std::vector<int64_t> leaves = graphics_fuzz::leavesOf(*record);
        graphics_fuzz::require(entry->encode(leaves) == image, "the registry writes the record differently");
        graphics_fuzz::requireRoundTrip(*entry, leaves);
    });
    return 0;
}
