// A read observer that maps a record's wire image: which words carry the
// structure (frame headers, presence flags, array counts) and which carry
// values, and for each value which member of the record it lands in. It also
// notes how far into the record a read got, which tells a failed read's
// failure point.
#pragma once

#include <android/binder_parcel.h>

#include "core/codecs.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace graphics_support {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

struct WireSpan {
    enum Kind { kHeader, kPresence, kCount, kValue, kElements };
    Kind kind;
    int32_t begin;  // wire bytes [begin, end)
    int32_t end;
    // kValue, kElements: the member the bytes decode into, as byte offsets
    // into the record. kCount: the only length the reader accepts, and the
    // size of a primitive element (0 for records).
    size_t memberBegin = 0;
    size_t memberEnd = 0;
    int32_t expectedCount = 0;
    int32_t elementSize = 0;
};

class WireTrace {
  public:
    static constexpr bool kPlain = false;

    // `record` is the record the traced read fills.
    explicit WireTrace(const void* record) : record_(static_cast<const char*>(record)) {}

    void frameHeader(const AParcel*, int32_t start, int32_t, binder_status_t status) {
        if (status == STATUS_OK) spans_.push_back({WireSpan::kHeader, start, start + 4});
    }
    void frameStop(const AParcel*, size_t) {}
    void frameEnd(const AParcel*, int32_t) {}
    void fieldBegin(const AParcel* parcel, const char*) { fieldStarts_.push_back(AParcel_getDataPosition(parcel)); }

    template <typename Member>
    void fieldEnd(const AParcel* parcel, const Member& member, binder_status_t status) {
        const int32_t begin = fieldStarts_.back();
        fieldStarts_.pop_back();
        if (status != STATUS_OK) return;
        const int32_t end = AParcel_getDataPosition(parcel);
        if constexpr (wire::ArrayOf<Member>::value) {
            using Element = typename wire::ArrayOf<Member>::Element;
            constexpr bool records = wire::isRecordArray<Member>();
            spans_.push_back({WireSpan::kCount, begin, begin + 4, 0, 0, static_cast<int32_t>(wire::ArrayOf<Member>::size),
                              records ? 0 : static_cast<int32_t>(sizeof(Element))});
            if constexpr (!records) noteValue(WireSpan::kElements, begin + 4, end, member);
        } else if constexpr (!wire::isRecord<Member>) {
            noteValue(WireSpan::kValue, begin, end, member);
        }
    }

    void presence(const AParcel* parcel, int32_t, binder_status_t status) {
        const int32_t end = AParcel_getDataPosition(parcel);
        if (status == STATUS_OK) spans_.push_back({WireSpan::kPresence, end - 4, end});
    }
    void arrayLength(int32_t, bool) {}
    void elementBegin(const AParcel*, size_t) {}
    void elementEnd(const AParcel*, binder_status_t) {}

    // Every span the read got through, in wire order.
    std::vector<WireSpan> spans() const {
        std::vector<WireSpan> sorted = spans_;
        std::stable_sort(sorted.begin(), sorted.end(), [](const WireSpan& a, const WireSpan& b) { return a.begin < b.begin; });
        return sorted;
    }
    // Offset into the record just past the last value read: a failed read
    // must leave every leaf from here on as it was.
    size_t readEnd() const { return readEnd_; }

  private:
    template <typename Member>
    void noteValue(WireSpan::Kind kind, int32_t begin, int32_t end, const Member& member) {
        const size_t offset = static_cast<size_t>(reinterpret_cast<const char*>(&member) - record_);
        spans_.push_back({kind, begin, end, offset, offset + sizeof member});
        readEnd_ = std::max(readEnd_, offset + sizeof member);
    }

    const char* record_;
    std::vector<int32_t> fieldStarts_;
    std::vector<WireSpan> spans_;
    size_t readEnd_ = 0;
};

}  // namespace graphics_support
