// The one walk over a value's fields, driven by the field lists: records
// field by field in wire order, arrays element by element, down to the
// scalars, with any number of values of one type side by side. What happens
// at each step is a visitor's: comparison, printing and hashing of records
// here, the leaves, paths and value forms of the tools above the library.
// The walk carries a path of the caller's choosing and extends it at every
// step; NoPath, for walks that need no names, builds nothing.
#pragma once

// First, so that an older language standard stops at its one clear message.
#include <aidl/vendor/vantorel/hardware/graphics/LanguageStandard.h>

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include <cstddef>
#include <type_traits>

namespace aidl::vendor::vantorel::hardware::graphics::wire {

// The hooks a walk calls, each doing nothing: a visitor derives from it and
// replaces the ones it needs. `values` are the same place in each walked value.
struct FieldVisitor {
    template <typename Path, typename... Values>
    void enterRecord(const Path&, const Values&...) {}
    template <typename Path, typename... Values>
    void leaveRecord(const Path&, const Values&...) {}
    // Before the field at `index` of its record's list, `field` its entry.
    template <typename Path, typename Field>
    void enterField(const Path&, const Field&, size_t /*index*/) {}
    // A primitive array or a record array.
    template <typename Path, typename... Values>
    void enterArray(const Path&, const Values&...) {}
    template <typename Path, typename... Values>
    void leaveArray(const Path&, const Values&...) {}
    template <typename Path>
    void enterElement(const Path&, size_t /*index*/) {}
    // Returning false ends the walk at this scalar.
    template <typename Path, typename... Values>
    bool scalar(const Path&, Values&...) {
        return true;
    }
};

struct NoPath {
    NoPath field(const char*) const { return {}; }
    NoPath element(size_t) const { return {}; }
};

// Walks `value` and `others` (all of one type) under `path`; returns whether
// the walk went through, no scalar hook having ended it.
template <typename Path, typename Visitor, typename Value, typename... Others>
bool walkValue(const Path& path, Visitor& visitor, Value& value, Others&... others) {
    using Plain = std::remove_const_t<Value>;
    constexpr FieldKind kind = kindOf<Plain>;
    if constexpr (kind == FieldKind::Record) {
        visitor.enterRecord(path, value, others...);
        size_t index = 0;
        const bool whole = forEachField<Plain>([&](const auto& field) {
            const Path inner = path.field(field.name);
            visitor.enterField(inner, field, index++);
            return walkValue(inner, visitor, value.*field.member, others.*field.member...);
        });
        if (!whole) return false;
        visitor.leaveRecord(path, value, others...);
        return true;
    } else if constexpr (isArrayKind(kind)) {
        visitor.enterArray(path, value, others...);
        for (size_t i = 0; i < value.size(); ++i) {
            const Path inner = path.element(i);
            visitor.enterElement(inner, i);
            if (!walkValue(inner, visitor, value[i], others[i]...)) return false;
        }
        visitor.leaveArray(path, value, others...);
        return true;
    } else {
        static_assert(isScalarKind(kind));
        return visitor.scalar(path, value, others...);
    }
}

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire
