// The observer an inspecting read (core/read.h) reports to. The
// read makes the library's own calls, so offsets, stops and failures
// are exactly the library's; this only records them in a tree.
#pragma once

#include "introspect/decode_tree.h"

#include "introspect/field_path.h"
#include "introspect/kind_traits.h"
#include "introspect/read_failure.h"
#include "core/read.h"

#include <android/binder_parcel.h>

#include <string>
#include <utility>
#include <vector>

namespace graphics_introspect {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

class TreeTrace {
  public:
    // `root` has its label and offset already: they are where a failure's path and offset start.
    explicit TreeTrace(Node& root) : open_{&root}, failure_(root.label, root.offset) {}

    // Where the read stopped, if it failed.
    const ReadFailure& failure() const { return failure_; }

    template <typename Record>
    void frameHeader(const AParcel* parcel, const Record& record, int32_t start, int32_t size, binder_status_t status) {
        failure_.frameHeader(parcel, record, start, size, status);
        Node& node = top();
        node.kind = wire::FieldKind::Record;
        node.type = typeName<Record>();
        Frame& frame = node.frame.emplace();
        frame.start = start;
        frame.size = size;
        frame.headerStatus = status;
        frame.dataSize = AParcel_getDataSize(parcel);
    }
    template <typename Record>
    void frameStop(const AParcel*, const Record&, size_t index) {
        Frame& frame = *top().frame;
        frame.stoppedBefore = index;
        size_t at = 0;
        wire::forEachField<Record>([&](const auto& field) {
            if (at++ >= index) frame.missing.push_back(field.name);
            return true;
        });
    }
    template <typename Record>
    void frameEnd(const AParcel* parcel, const Record&, int32_t /*declaredEnd*/) {
        top().frame->fieldsEnd = AParcel_getDataPosition(parcel);
    }
    template <typename Field>
    void fieldBegin(const AParcel* parcel, const Field& field) {
        failure_.fieldBegin(parcel, field);
        Node& node = open(field.name, parcel);
        using Member = typename Field::Type;
        node.type = typeName<Member>();
        constexpr wire::FieldKind kind = Field::kind;
        node.kind = kind;
        if constexpr (wire::isArrayKind(kind)) node.declaredLength = wire::ArrayOf<Member>::size;
        if constexpr (kind == wire::FieldKind::PrimitiveArray) {
            node.wireWidth = TraitsOf<typename wire::ArrayOf<Member>::Element>::elementWidth;
        }
        if constexpr (wire::isScalarKind(kind)) node.wireWidth = TraitsOf<Member>::wireWidth;
    }
    template <typename Field>
    void fieldEnd(const AParcel* parcel, const Field& field, const typename Field::Type& member, binder_status_t status) {
        failure_.fieldEnd(parcel, field, member, status);
        Node& node = top();
        node.status = status;
        if constexpr (wire::isArrayKind(Field::kind)) {
            if (!node.length) noteUnaskedLength(parcel, node, wire::ArrayOf<typename Field::Type>::size);
        }
        if (status == STATUS_OK) keepValues(node, member);
        open_.pop_back();
    }
    void presence(const AParcel*, int32_t flag) {
        top().flag = flag;
    }
    void arrayLength(int32_t length, bool accepted) {
        top().length = length;
        top().lengthAccepted = accepted;
    }
    template <typename Element>
    void elementBegin(const AParcel* parcel, const Element& element, size_t index) {
        failure_.elementBegin(parcel, element, index);
        Node& node = open(FieldPath::elementLabel(index), parcel);
        node.index = index;
        node.kind = wire::FieldKind::Record;
        node.type = typeName<Element>();
    }
    template <typename Element>
    void elementEnd(const AParcel* parcel, const Element& element, binder_status_t status) {
        failure_.elementEnd(parcel, element, status);
        top().status = status;
        open_.pop_back();
    }

  private:
    // The parcel refuses a count below -1, and a primitive array's count
    // whose elements the data cannot hold, without asking the length callback;
    // a refused read consumes nothing, so the count is still there to read.
    static void noteUnaskedLength(const AParcel* parcel, Node& node, size_t declaredLength) {
        const int32_t position = AParcel_getDataPosition(parcel);
        int32_t length = 0;
        (void)AParcel_setDataPosition(parcel, node.offset);
        if (AParcel_readInt32(parcel, &length) == STATUS_OK) {
            node.length = length;
            node.lengthAccepted = length == static_cast<int32_t>(declaredLength);
        }
        (void)AParcel_setDataPosition(parcel, position);
    }

    // Only the innermost open node gains children, so the pointers to the
    // open nodes stay valid.
    Node& top() { return *open_.back(); }

    Node& open(std::string label, const AParcel* parcel) {
        Node& node = top().children.emplace_back();
        node.label = std::move(label);
        node.offset = AParcel_getDataPosition(parcel);
        open_.push_back(&node);
        return node;
    }

    template <typename Member>
    static void keepValues(Node& node, const Member& member) {
        constexpr wire::FieldKind kind = wire::kindOf<Member>;
        if constexpr (kind == wire::FieldKind::PrimitiveArray) {
            node.values.assign(member.begin(), member.end());
        } else if constexpr (wire::isScalarKind(kind)) {
            node.values = {member};
        }
    }

    std::vector<Node*> open_;
    ReadFailure failure_;
};

}  // namespace graphics_introspect
