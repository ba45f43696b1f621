// Any bytes, read as the record type the first byte picks, from the start
// and from the offset the second byte picks. A read may fail; one that
// succeeds gives a record that writes and reads back unchanged.

#include "fuzz/typed_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    graphics_fuzz::Input input(data, size);
    graphics_fuzz::withPickedRecordType(input, [&](auto* type) {
        using Record = std::remove_pointer_t<decltype(type)>;
        const int32_t offset = input.take<uint8_t>();
        const auto parcel = graphics_fuzz::Parcel::ofBytes(std::vector<uint8_t>(input.data(), input.data() + input.size()));
        for (const int32_t start : {0, offset}) {
            parcel.seek(start);
            auto record = std::make_unique<Record>();
            if (record->readFromParcel(parcel) != STATUS_OK) continue;
            graphics_fuzz::requireRoundTrip(*record, graphics_fuzz::written(*record));
        }
    });
    return 0;
}
