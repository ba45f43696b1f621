// Compiled by field_list_drift.sh in several variants: a field list that
// matches its record compiles; one that leaves out a member, even one that
// would sit in alignment padding, or lists members out of order must not.

#include "core/field_check.h"

#include <cstdint>
#include <tuple>

struct Sample {
    int64_t wide = 0;
    int32_t narrow = 0;
#if DRIFT == 1 || DRIFT == 2
    int32_t unlisted = 0;  // fills the padding before `last`
#endif
    int64_t last = 0;
};

namespace aidl::vendor::vantorel::hardware::graphics::wire {
template <>
struct FieldList<Sample> {
#if DRIFT == 3
    static constexpr auto fields = std::make_tuple(VANTOREL_GRAPHICS_FIELD(Sample, narrow),
                                                   VANTOREL_GRAPHICS_FIELD(Sample, wide),
                                                   VANTOREL_GRAPHICS_FIELD(Sample, last));
#elif DRIFT == 2
    static constexpr auto fields = std::make_tuple(
            VANTOREL_GRAPHICS_FIELD(Sample, wide), VANTOREL_GRAPHICS_FIELD(Sample, narrow),
            VANTOREL_GRAPHICS_FIELD(Sample, unlisted), VANTOREL_GRAPHICS_FIELD(Sample, last));
#else
    static constexpr auto fields = std::make_tuple(VANTOREL_GRAPHICS_FIELD(Sample, wide),
                                                   VANTOREL_GRAPHICS_FIELD(Sample, narrow),
                                                   VANTOREL_GRAPHICS_FIELD(Sample, last));
#endif
};
}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

static_assert(aidl::vendor::vantorel::hardware::graphics::wire::listsEveryMemberInOrder<Sample>(),
              "the field list must name every member once, in declaration order");
