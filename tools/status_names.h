// Binder statuses as people search for them: by name, with the number.
#pragma once

#include <android/binder_status.h>

#include <string>

namespace graphics_parcel {

// "STATUS_UNEXPECTED_NULL (-2147483640)"; an unnamed value reads "status -5".
std::string describeStatus(binder_status_t status);

}  // namespace graphics_parcel
