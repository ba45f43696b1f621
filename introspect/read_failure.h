// Where a failed read stopped: the path of the innermost frame, field or
// element that failed ("SfInfo.cropRect3", "IspStatisticsBatch.entries[2].bins")
// and the byte where it begins, or where its frame begins when the size
// header was refused. An observer of the library's own read (core/read.h),
// so the place is the library's; the inspector and the Python package both
// name a failure by it.
#pragma once

#include "introspect/field_path.h"

#include "core/read.h"

#include <android/binder_parcel.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace graphics_introspect {

class ReadFailure : public aidl::vendor::vantorel::hardware::graphics::wire::ReadObserver {
  public:
    // `root` names the record read from `start`: its type name, as messages spell paths.
    ReadFailure(std::string root, int32_t start) { open_.push_back({FieldPath(std::move(root)), start}); }

    bool failed() const { return failed_; }
    const std::string& path() const { return path_; }
    int32_t offset() const { return offset_; }

    template <typename Record>
    void frameHeader(const AParcel*, const Record&, int32_t start, int32_t, binder_status_t status) {
        if (status != STATUS_OK) fail(start);
    }
    template <typename Field>
    void fieldBegin(const AParcel* parcel, const Field& field) {
        open_.push_back({open_.back().path.field(field.name), AParcel_getDataPosition(parcel)});
    }
    template <typename Field>
    void fieldEnd(const AParcel*, const Field&, const typename Field::Type&, binder_status_t status) {
        close(status);
    }
    template <typename Element>
    void elementBegin(const AParcel* parcel, const Element&, size_t index) {
        open_.push_back({open_.back().path.element(index), AParcel_getDataPosition(parcel)});
    }
    template <typename Element>
    void elementEnd(const AParcel*, const Element&, binder_status_t status) {
        close(status);
    }

  private:
    struct Open {
        FieldPath path;
        int32_t offset;
    };

    void close(binder_status_t status) {
        if (status != STATUS_OK) fail(open_.back().offset);
        open_.pop_back();
    }

    // The innermost failure reports first; the frames around it fail with it.
    void fail(int32_t offset) {
        if (failed_) return;
        failed_ = true;
        offset_ = offset;
        path_ = open_.back().path.text();
    }

    std::vector<Open> open_;
    bool failed_ = false;
    std::string path_;
    int32_t offset_ = 0;
};

}  // namespace graphics_introspect
