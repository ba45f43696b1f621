// The observer a traced read reports to. It instantiates the library's own
// read algorithm (kPlain = false keeps contained records and array elements in
// the same template), so offsets, stops and failures are exactly the
// library's; it only records them in a tree.
#pragma once

#include "decode_tree.h"
#include "type_names.h"

#include <android/binder_parcel.h>

#include <string>
#include <utility>
#include <vector>

namespace graphics_parcel {

class TreeTrace {
  public:
    static constexpr bool kPlain = false;

    explicit TreeTrace(Node& root) : open_{&root} {}

    void frameHeader(const AParcel* parcel, int32_t start, int32_t size, binder_status_t status) {
        Frame& frame = top().frame.emplace();
        frame.start = start;
        frame.size = size;
        frame.headerStatus = status;
        frame.dataSize = AParcel_getDataSize(parcel);
    }
    void frameStop(const AParcel*, size_t index) { top().frame->stoppedBefore = index; }
    void frameEnd(const AParcel* parcel, int32_t /*declaredEnd*/) {
        top().frame->fieldsEnd = AParcel_getDataPosition(parcel);
    }
    void fieldBegin(const AParcel* parcel, const char* name) { open(name, parcel); }
    template <typename Member>
    void fieldEnd(const AParcel* parcel, const Member& member, binder_status_t status) {
        Node& node = top();
        node.status = status;
        if constexpr (wire::ArrayOf<Member>::value) {
            if (!node.length) noteUnaskedLength(parcel, node, wire::ArrayOf<Member>::size);
        }
        describe(node, member);
        open_.pop_back();
    }
    void presence(const AParcel*, int32_t flag, binder_status_t status) {
        if (status == STATUS_OK) top().flag = flag;
    }
    void arrayLength(int32_t length, bool accepted) {
        top().length = length;
        top().lengthAccepted = accepted;
    }
    void elementBegin(const AParcel* parcel, size_t index) { open("[" + std::to_string(index) + "]", parcel); }
    void elementEnd(const AParcel*, binder_status_t status) {
        top().status = status;
        open_.pop_back();
    }

    // Names the type of a node and of the elements below it, now that the
    // field's C++ type is known, and keeps what was read.
    template <typename Member>
    static void describe(Node& node, const Member& member) {
        node.type = typeName<Member>();
        if constexpr (wire::isRecord<Member>) {
            node.kind = Kind::Record;
            nameMissing<Member>(node);
        } else if constexpr (wire::ArrayOf<Member>::value) {
            using Element = typename wire::ArrayOf<Member>::Element;
            node.declaredLength = wire::ArrayOf<Member>::size;
            if constexpr (wire::isRecord<Element>) {
                node.kind = Kind::RecordArray;
                for (Node& element : node.children) {
                    element.type = typeName<Element>();
                    nameMissing<Element>(element);
                }
            } else {
                node.kind = Kind::Array;
                if (node.status == STATUS_OK) node.values.assign(member.begin(), member.end());
            }
        } else {
            node.kind = Kind::Scalar;
            if (node.status == STATUS_OK) node.values = {member};
        }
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

    void open(std::string label, const AParcel* parcel) {
        Node& node = top().children.emplace_back();
        node.label = std::move(label);
        node.offset = AParcel_getDataPosition(parcel);
        open_.push_back(&node);
    }

    template <typename Record>
    static void nameMissing(Node& node) {
        if (!node.frame || !node.frame->stoppedBefore) return;
        size_t index = 0;
        wire::forEachField<Record>([&](const auto& field) {
            if (index++ >= *node.frame->stoppedBefore) node.frame->missing.push_back(field.name);
            return true;
        });
    }

    std::vector<Node*> open_;
};

}  // namespace graphics_parcel
