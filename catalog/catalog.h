// Every record type of the package, generated from the registry: type lists
// that tests, tools, benchmarks and fuzzers iterate, each record's stable id
// and family, and a lookup by id.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Graphics.h>

#include "introspect/kind_traits.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace graphics_catalog {

namespace graphics = aidl::vendor::vantorel::hardware::graphics;

// What the registry says of a record besides its name.
template <typename Record>
struct RecordInfo;

#define RECORD(id, family, Name)                              \
    template <>                                               \
    struct RecordInfo<graphics::Name> {                       \
        static constexpr uint8_t kId = id;                    \
        static constexpr const char* kFamilyName = #family;   \
    };
#include "records/registry.def"
#undef RECORD

template <typename... Records>
struct TypeList {
    static constexpr size_t size = sizeof...(Records);
};

template <typename... Lists>
struct Concat;
template <typename... A>
struct Concat<TypeList<A...>> {
    using type = TypeList<A...>;
};
template <typename... A, typename... B, typename... Rest>
struct Concat<TypeList<A...>, TypeList<B...>, Rest...> {
    using type = typename Concat<TypeList<A..., B...>, Rest...>::type;
};

// The registry's records, in its order.
#define RECORD(id, family, Name) , TypeList<graphics::Name>
using AllRecords = Concat<TypeList<>
#include "records/registry.def"
                          >::type;
#undef RECORD

inline constexpr size_t kRecordTypeCount = AllRecords::size;

template <typename... Records>
constexpr bool idsAreUnique(TypeList<Records...>) {
    constexpr uint8_t ids[] = {RecordInfo<Records>::kId...};
    for (size_t i = 0; i < sizeof...(Records); ++i) {
        for (size_t j = i + 1; j < sizeof...(Records); ++j) {
            if (ids[i] == ids[j]) return false;
        }
    }
    return true;
}
static_assert(idsAreUnique(AllRecords{}), "two records of the registry share an id");

template <typename Visit, typename... Records>
void visitEach(Visit& visit, TypeList<Records...>) {
    (visit(static_cast<Records*>(nullptr)), ...);
}

// Calls visit(Record*) once per record type, in registry order.
template <typename Visit>
void forEachRecordType(Visit&& visit) {
    visitEach(visit, AllRecords{});
}

// Calls visit(Record*) for the record whose registry id is `id`; an id no
// record has visits nothing. Lets fuzzers pick a type from data, stably.
template <typename Visit>
void withRecordId(uint8_t id, Visit&& visit) {
    forEachRecordType([&](auto* type) {
        if (RecordInfo<std::remove_pointer_t<decltype(type)>>::kId == id) visit(type);
    });
}

// A record's type name, as its field list carries it: "CropRect".
using graphics_introspect::typeName;

}  // namespace graphics_catalog
