// The whole road of one record: fill it, write it into a parcel, take the
// bytes out as a transaction would carry them, put them into another parcel
// and read the record back.

#include <aidl/vendor/vantorel/hardware/graphics/HwcInfoV1.h>
#include <android/binder_parcel.h>

#include <cstdio>
#include <vector>

using aidl::vendor::vantorel::hardware::graphics::HwcInfoV1;

int main() {
    HwcInfoV1 sent;
    sent.sfInfo.cropRect2 = {0, 0, 1920, 1080};
    sent.frameNumberInfo.frameNumber = 1234567890123;
    sent.nnModelInfo.array15[0] = -128;

    AParcel* out = AParcel_create();
    binder_status_t status = sent.writeToParcel(out);
    if (status != STATUS_OK) {
        std::fprintf(stderr, "writeToParcel failed: %d\n", status);
        return 1;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(AParcel_getDataSize(out)));
    status = AParcel_marshal(out, bytes.data(), 0, bytes.size());
    AParcel_delete(out);
    if (status != STATUS_OK) return 1;

    AParcel* in = AParcel_create();
    status = AParcel_unmarshal(in, bytes.data(), bytes.size());
    HwcInfoV1 received;
    if (status == STATUS_OK) status = received.readFromParcel(in);
    AParcel_delete(in);
    if (status != STATUS_OK) {
        std::fprintf(stderr, "readFromParcel failed: %d\n", status);
        return 1;
    }

    std::printf("%s: %zu bytes on the wire\n", HwcInfoV1::descriptor, bytes.size());
    std::printf("cropRect2 %d,%d %dx%d, frame %lld, first model byte %d\n", received.sfInfo.cropRect2.value1,
                received.sfInfo.cropRect2.value2, received.sfInfo.cropRect2.value3,
                received.sfInfo.cropRect2.value4,
                static_cast<long long>(received.frameNumberInfo.frameNumber), received.nnModelInfo.array15[0]);
    return 0;
}
