// The parcel calls the frame rules require of a record's write and read,
// counted from its field list: the floor no encoder of this wire format on
// this parcel interface can go below.
//
// - A frame: its start position and a placeholder size header; at the end
//   the end position, a move back, the size, a move forward (6 calls to
//   write). Reading: the start position and the size header, and a move to
//   the frame's end (3 calls).
// - Reading asks for the position before every field, to stop where an older
//   writer's frame ends.
// - A scalar or a primitive array is one call; a contained record is its
//   presence flag and its frame; a record array is one call and, for each
//   element, its presence flag and its frame.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/FieldWalk.h>

#include <cstddef>

namespace counts {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

struct CallPlan {
    size_t fields = 0;  // at every level: a contained record counts, and so does each of its fields
    size_t writeCalls = 0;
    size_t readCalls = 0;

    CallPlan& operator+=(const CallPlan& other) {
        fields += other.fields;
        writeCalls += other.writeCalls;
        readCalls += other.readCalls;
        return *this;
    }
};

// The plan summed over a walk of a record: every record met has its frame,
// and every one inside another, a contained record or an element, its
// presence flag too.
class CallCount : public wire::FieldVisitor {
  public:
    const CallPlan& plan() const { return plan_; }

    template <typename Path, typename Record>
    void enterRecord(const Path&, const Record&) {
        plan_ += {0, 6, 3};
        if (depth_++ > 0) plan_ += {0, 1, 1};
    }
    template <typename Path, typename Record>
    void leaveRecord(const Path&, const Record&) {
        --depth_;
    }
    // The field's own call, and reading asks for the position first; a
    // contained record's own calls are its presence flag and its frame.
    template <typename Path, typename Field>
    void enterField(const Path&, const Field&, size_t) {
        plan_ += Field::kind == wire::FieldKind::Record ? CallPlan{1, 0, 1} : CallPlan{1, 1, 2};
    }

  private:
    CallPlan plan_;
    size_t depth_ = 0;
};

template <typename Record>
CallPlan mandatedCalls() {
    const Record record{};
    CallCount count;
    wire::walkValue(wire::NoPath{}, count, record);
    return count.plan();
}

}  // namespace counts
