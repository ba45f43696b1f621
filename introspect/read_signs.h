// Whether a read that succeeded met anything the read's explanation
// (verdicts.h, decode_tree.h) notes or warns of: a presence flag other than
// 1, a frame that stops before its fields or whose fields end elsewhere than
// its size says, a frame beyond the one that holds it. (A record beyond the
// data its reader checks itself: nothing past the data reads.) It
// only says whether to look: it errs on the side of yes, and what is said is
// decided by tracing the read again (decode_trace.h). Cheap enough to watch
// every record of a stream.
#pragma once

#include "core/read.h"

#include <android/binder_parcel.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace graphics_introspect {

class ReadSigns : public aidl::vendor::vantorel::hardware::graphics::wire::ReadObserver {
  public:
    bool any() const { return any_; }

    template <typename Record>
    void frameHeader(const AParcel*, const Record&, int32_t start, int32_t size, binder_status_t status) {
        if (status != STATUS_OK) return;
        const int64_t end = int64_t{start} + size;
        if (depth_ > 0 && end > ends_[depth_ - 1]) any_ = true;
        // Deeper than any record nests: a sign of its own.
        if (depth_ == ends_.size()) any_ = true;
        ends_[std::min(depth_, ends_.size() - 1)] = end;
        ++depth_;
    }
    template <typename Record>
    void frameStop(const AParcel*, const Record&, size_t) {
        any_ = true;
    }
    template <typename Record>
    void frameEnd(const AParcel* parcel, const Record&, int32_t declaredEnd) {
        if (AParcel_getDataPosition(parcel) != declaredEnd) any_ = true;
        --depth_;
    }
    void presence(const AParcel*, int32_t flag) {
        if (flag != 1) any_ = true;
    }

  private:
    // The open frames' ends, outermost first: kept in place, as every
    // record of a stream is watched.
    std::array<int64_t, 16> ends_{};
    size_t depth_ = 0;
    bool any_ = false;
};

}  // namespace graphics_introspect
