// Host-only test hook of our parcel layer; there is no such call on a device.
#pragma once

#include <android/binder_parcel.h>

#ifdef __cplusplus
extern "C" {
#endif

// From now on, a write or an unmarshal that would make the parcel's data size
// exceed maxDataSize fails with STATUS_NO_MEMORY, as a full transaction buffer
// does on a device. It leaves behind what any failure of that operation does
// (see android/binder_parcel.h): a single write writes nothing and leaves the
// position alone, a parcelable-array write keeps the count and the elements
// before the one that did not fit. Overwrites inside the existing data still
// succeed. A negative limit removes it; the limit survives AParcel_reset.
void AParcelHost_setDataSizeLimit(AParcel* parcel, int32_t maxDataSize);

#ifdef __cplusplus
}
#endif
