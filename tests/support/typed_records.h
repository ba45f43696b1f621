// The record catalog as GoogleTest typed-test parameters, named after the records.
#pragma once

#include "support/catalog.h"

#include <gtest/gtest.h>

#include <string>

namespace graphics_support {

template <typename List>
struct GTestTypes;
template <typename... Records>
struct GTestTypes<TypeList<Records...>> {
    using type = testing::Types<Records...>;
};

struct RecordTypeName {
    template <typename Record>
    static std::string GetName(int) {
        return typeName<Record>();
    }
};

}  // namespace graphics_support
