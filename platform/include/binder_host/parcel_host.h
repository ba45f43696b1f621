// Host-only test hook of our parcel layer; there is no such call on a device.
#pragma once

#include <android/binder_parcel.h>

#ifdef __cplusplus
extern "C" {
#endif

// From now on, a write that would make the parcel's data size exceed
// maxDataSize fails with STATUS_NO_MEMORY, writes nothing and leaves the
// position alone, as a full transaction buffer does on a device. Overwrites
// inside the existing data still succeed. A negative limit removes it; the
// limit survives AParcel_reset.
void AParcelHost_setDataSizeLimit(AParcel* parcel, int32_t maxDataSize);

#ifdef __cplusplus
}
#endif
