// A user's program that calls one of the core's ndk helpers through the
// public headers alone. The helpers are defined only inside the library, so
// the public headers must not declare them: the build stops here, at the
// call, instead of compiling and failing at the link.

#include <aidl/vendor/vantorel/hardware/graphics/CropRect.h>

using aidl::vendor::vantorel::hardware::graphics::CropRect;

binder_status_t sendCropRect(AParcel* parcel, const CropRect& rect) { return ndk::AParcel_writeData(parcel, rect); }
