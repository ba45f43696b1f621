// What users of the records take for granted, through the installed package
// alone: a round trip of a nested record, comparison and printing.
#include <aidl/vendor/vantorel/hardware/graphics/CropRect.h>
#include <aidl/vendor/vantorel/hardware/graphics/HwcInfoV1.h>
#include <android/binder_parcel.h>

#include <cstdio>

using aidl::vendor::vantorel::hardware::graphics::CropRect;
using aidl::vendor::vantorel::hardware::graphics::HwcInfoV1;

int main() {
    AParcel* parcel = AParcel_create();
    HwcInfoV1 sent;
    sent.sfInfo.cropRect2 = CropRect{-1, 2, 1920, 1080};
    sent.nnModelInfo.array15[63] = -5;
    HwcInfoV1 read;
    const bool roundTrip = sent.writeToParcel(parcel) == STATUS_OK && AParcel_setDataPosition(parcel, 0) == STATUS_OK &&
                           read.readFromParcel(parcel) == STATUS_OK;
    AParcel_delete(parcel);
    // Compared and printed with what the installed headers alone provide; the
    // first leaf that differs from a default record, -1, orders it first.
    const bool compared = roundTrip && read == sent && !(read != sent) && sent < HwcInfoV1{} && sent >= read;
    const bool printed = sent.sfInfo.cropRect2.toString() == "CropRect{value1: -1, value2: 2, value3: 1920, value4: 1080}";
    std::printf("%s\n", sent.sfInfo.toString().c_str());
    std::puts(compared && printed ? "HwcInfoV1 round trip, compared and printed through the installed package"
                                  : "round trip, comparison or printing failed");
    return compared && printed ? 0 : 1;
}
