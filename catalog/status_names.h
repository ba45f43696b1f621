// Binder statuses as people search for them: by name, with the number. The
// inspector's messages and the Python package's errors both name them so.
#pragma once

#include <android/binder_status.h>

#include <string>

namespace graphics_catalog {

// "STATUS_UNEXPECTED_NULL"; null for a value that has no name.
inline const char* statusName(binder_status_t status) {
    struct StatusName {
        binder_status_t status;
        const char* name;
    };
#define STATUS_NAME(status) {status, #status}
    static constexpr StatusName kNames[] = {
            STATUS_NAME(STATUS_OK),           STATUS_NAME(STATUS_UNKNOWN_ERROR),
            STATUS_NAME(STATUS_NO_MEMORY),    STATUS_NAME(STATUS_INVALID_OPERATION),
            STATUS_NAME(STATUS_BAD_VALUE),    STATUS_NAME(STATUS_BAD_TYPE),
            STATUS_NAME(STATUS_NAME_NOT_FOUND), STATUS_NAME(STATUS_PERMISSION_DENIED),
            STATUS_NAME(STATUS_NO_INIT),      STATUS_NAME(STATUS_ALREADY_EXISTS),
            STATUS_NAME(STATUS_DEAD_OBJECT),  STATUS_NAME(STATUS_FAILED_TRANSACTION),
            STATUS_NAME(STATUS_BAD_INDEX),    STATUS_NAME(STATUS_NOT_ENOUGH_DATA),
            STATUS_NAME(STATUS_WOULD_BLOCK),  STATUS_NAME(STATUS_TIMED_OUT),
            STATUS_NAME(STATUS_UNKNOWN_TRANSACTION), STATUS_NAME(STATUS_FDS_NOT_ALLOWED),
            STATUS_NAME(STATUS_UNEXPECTED_NULL),
    };
#undef STATUS_NAME
    for (const StatusName& entry : kNames) {
        if (entry.status == status) return entry.name;
    }
    return nullptr;
}

// "STATUS_UNEXPECTED_NULL (-2147483640)"; an unnamed value reads "status -5".
inline std::string describeStatus(binder_status_t status) {
    const std::string number = std::to_string(status);
    const char* name = statusName(status);
    return name != nullptr ? std::string(name) + " (" + number + ")" : "status " + number;
}

}  // namespace graphics_catalog
