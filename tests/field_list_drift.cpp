// A sample record defined through the record macro, as the library defines
// its own, in the variant FIELD_LIST_CASE selects. "matching" compiles; the
// others are built by tests that expect the build to stop with the field
// list's message: a member left out of the list (one that sits in what
// would otherwise be alignment padding), members listed out of order, a
// name the record lacks, and members of types no codec handles.

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include "core/record.h"

#include <array>
#include <cstdint>

#define CASE_matching 0
#define CASE_unlisted 1
#define CASE_reordered 2
#define CASE_int16 3
#define CASE_float 4
#define CASE_nested_array 5
#define CASE_misspelt 6
#define CASE_IS(name) (FIELD_LIST_CASE == CASE_##name)

namespace aidl::vendor::vantorel::hardware::graphics {

struct Sample {
    int64_t wide = 0;
    int32_t narrow = 0;
#if CASE_IS(unlisted)
    int32_t unlisted = 0;
#elif CASE_IS(int16)
    int16_t odd = 0;
#elif CASE_IS(float)
    float odd = 0;
#elif CASE_IS(nested_array)
    std::array<std::array<int32_t, 2>, 2> odd = {};
#endif
    int64_t last = 0;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

#if CASE_IS(reordered)
VANTOREL_GRAPHICS_FIELD_LIST(Sample,
        VANTOREL_GRAPHICS_FIELD(narrow),
        VANTOREL_GRAPHICS_FIELD(wide),
        VANTOREL_GRAPHICS_FIELD(last))
#elif CASE_IS(misspelt)
VANTOREL_GRAPHICS_FIELD_LIST(Sample,
        VANTOREL_GRAPHICS_FIELD(wide),
        VANTOREL_GRAPHICS_FIELD(narow),
        VANTOREL_GRAPHICS_FIELD(last))
#elif CASE_IS(int16) || CASE_IS(float) || CASE_IS(nested_array)
VANTOREL_GRAPHICS_FIELD_LIST(Sample,
        VANTOREL_GRAPHICS_FIELD(wide),
        VANTOREL_GRAPHICS_FIELD(narrow),
        VANTOREL_GRAPHICS_FIELD(odd),
        VANTOREL_GRAPHICS_FIELD(last))
#else
VANTOREL_GRAPHICS_FIELD_LIST(Sample,
        VANTOREL_GRAPHICS_FIELD(wide),
        VANTOREL_GRAPHICS_FIELD(narrow),
        VANTOREL_GRAPHICS_FIELD(last))
#endif

VANTOREL_GRAPHICS_RECORD(Sample)

}  // namespace aidl::vendor::vantorel::hardware::graphics
