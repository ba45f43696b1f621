// The read observer that maps a record's wire image for the tests: which
// words carry the structure (frame headers, presence flags, array counts)
// and which carry values, and for each value the member of the record it
// lands in; where each field (by path) begins and where each frame starts
// and ends; and how far into the record a read got, which tells a failed
// read's failure point.
#pragma once

#include "introspect/field_path.h"
#include "introspect/kind_traits.h"
#include "core/read.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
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
    // size of a primitive element on the wire (0 for records).
    size_t memberBegin = 0;
    size_t memberEnd = 0;
    int32_t expectedCount = 0;
    int32_t elementSize = 0;
};

class WireLayout : public wire::ReadObserver {
  public:
    struct Frame {
        int32_t start = 0;
        int32_t end = 0;
    };

    // `record` is the record the traced read fills.
    explicit WireLayout(const void* record) : record_(static_cast<const char*>(record)) {}

    template <typename Record>
    void frameHeader(const AParcel*, const Record&, int32_t start, int32_t, binder_status_t status) {
        frames_[path().text()].start = start;
        if (status == STATUS_OK) spans_.push_back({WireSpan::kHeader, start, start + 4});
    }
    template <typename Record>
    void frameEnd(const AParcel*, const Record&, int32_t declaredEnd) {
        frames_[path().text()].end = declaredEnd;
    }
    template <typename Field>
    void fieldBegin(const AParcel* parcel, const Field& field) {
        open(path().field(field.name), parcel);
    }
    template <typename Field>
    void fieldEnd(const AParcel* parcel, const Field&, const typename Field::Type& member, binder_status_t status) {
        const int32_t begin = open_.back().begin;
        open_.pop_back();
        if (status != STATUS_OK) return;
        const int32_t end = AParcel_getDataPosition(parcel);
        using Member = typename Field::Type;
        constexpr wire::FieldKind kind = Field::kind;
        if constexpr (wire::isArrayKind(kind)) {
            constexpr bool primitive = kind == wire::FieldKind::PrimitiveArray;
            // Primitive elements travel packed, at their own width.
            int32_t elementSize = 0;
            if constexpr (primitive) {
                elementSize = graphics_introspect::TraitsOf<typename wire::ArrayOf<Member>::Element>::elementWidth;
            }
            spans_.push_back({WireSpan::kCount, begin, begin + 4, 0, 0,
                              static_cast<int32_t>(wire::ArrayOf<Member>::size), elementSize});
            if constexpr (primitive) noteValue(WireSpan::kElements, begin + 4, end, member);
        } else if constexpr (wire::isScalarKind(kind)) {
            noteValue(WireSpan::kValue, begin, end, member);
        }
    }
    void presence(const AParcel* parcel, int32_t) {
        const int32_t end = AParcel_getDataPosition(parcel);
        spans_.push_back({WireSpan::kPresence, end - 4, end});
    }
    template <typename Element>
    void elementBegin(const AParcel* parcel, const Element&, size_t index) {
        open(path().element(index), parcel);
    }
    template <typename Element>
    void elementEnd(const AParcel*, const Element&, binder_status_t) {
        open_.pop_back();
    }

    // Every span the read got through, in wire order.
    std::vector<WireSpan> spans() const {
        std::vector<WireSpan> sorted = spans_;
        std::stable_sort(sorted.begin(), sorted.end(), [](const WireSpan& a, const WireSpan& b) { return a.begin < b.begin; });
        return sorted;
    }
    // Where each field and element begins (its value, count or presence
    // flag), by path: "sfInfo.cropRect3", "entries[2]".
    const std::map<std::string, int32_t>& fields() const { return fields_; }
    // Where each record's frame starts and ends, by path; "" is the outermost.
    const std::map<std::string, Frame>& frames() const { return frames_; }
    // Offset into the record just past the last value read: a failed read
    // must leave every leaf from here on as it was.
    size_t readEnd() const { return readEnd_; }

  private:
    struct Open {
        graphics_introspect::FieldPath path;
        int32_t begin;
    };

    void open(graphics_introspect::FieldPath path, const AParcel* parcel) {
        open_.push_back({std::move(path), AParcel_getDataPosition(parcel)});
        fields_[open_.back().path.text()] = open_.back().begin;
    }
    // Of the innermost open field or element; the outermost record's is empty.
    graphics_introspect::FieldPath path() const { return open_.empty() ? graphics_introspect::FieldPath() : open_.back().path; }

    template <typename Member>
    void noteValue(WireSpan::Kind kind, int32_t begin, int32_t end, const Member& member) {
        const size_t offset = static_cast<size_t>(reinterpret_cast<const char*>(&member) - record_);
        spans_.push_back({kind, begin, end, offset, offset + sizeof member});
        readEnd_ = std::max(readEnd_, offset + sizeof member);
    }

    const char* record_;
    std::vector<Open> open_;
    std::vector<WireSpan> spans_;
    std::map<std::string, int32_t> fields_;
    std::map<std::string, Frame> frames_;
    size_t readEnd_ = 0;
};

}  // namespace graphics_support
