/*
 * Writes one CropRect to a parcel and reads it back through the installed headers and library; the
 * exit code is 0 when the values survive and 1 otherwise.
 */
#include <aidl/vendor/vantorel/hardware/graphics/CropRect.h>
#include <android/binder_parcel.h>

#include <cstdio>

using aidl::vendor::vantorel::hardware::graphics::CropRect;

int main() {
    AParcel* parcel = AParcel_create();
    const CropRect sent{-1, 2, 1920, 1080};
    CropRect read;
    // Writing leaves the position at the end, so it must go back to 0 before the read; && stops at
    // the first step that fails, and the parcel is still deleted below.
    const bool ok = sent.writeToParcel(parcel) == STATUS_OK && AParcel_setDataPosition(parcel, 0) == STATUS_OK &&
                    read.readFromParcel(parcel) == STATUS_OK && read.value1 == -1 && read.value4 == 1080;
    AParcel_delete(parcel);
    std::puts(ok ? "CropRect round trip through the installed package" : "round trip failed");
    return ok ? 0 : 1;
}
