/*
 * Writes a CropRect into a parcel, rewinds, reads it into a second record and succeeds only if the
 * two compare equal.
 */
#include <aidl/vendor/vantorel/hardware/graphics/CropRect.h>
#include <android/binder_parcel.h>

#include <cstdio>

using aidl::vendor::vantorel::hardware::graphics::CropRect;

int main() {
    AParcel* parcel = AParcel_create();
    const CropRect rect{-1, 2, 1920, 1080};
    const int32_t start = AParcel_getDataPosition(parcel);
    binder_status_t status = rect.writeToParcel(parcel);
    // Writing leaves the position after the record; reading starts at its frame.
    if (status == STATUS_OK) status = AParcel_setDataPosition(parcel, start);
    CropRect back;
    if (status == STATUS_OK) status = back.readFromParcel(parcel);
    // Deleted before the outcome is checked, so both returns below leave no parcel behind.
    AParcel_delete(parcel);
    // A printed status of 0 means both calls succeeded but the values differ.
    if (status != STATUS_OK || back != rect) {
        std::fprintf(stderr, "round trip failed: status %d\n", status);
        return 1;
    }
    std::printf("read back %s\n", back.toString().c_str());
    return 0;
}
