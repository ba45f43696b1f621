// The record catalog as GoogleTest typed-test parameters, named after the records.
#pragma once

#include "catalog/catalog.h"

#include <gtest/gtest.h>

#include <string>

namespace graphics_support {

template <typename List>
struct GTestTypes;
template <typename... Records>
struct GTestTypes<graphics_catalog::TypeList<Records...>> {
    using type = testing::Types<Records...>;
};

struct RecordTypeName {
    template <typename Record>
    static std::string GetName(int) {
        return graphics_catalog::typeName<Record>();
    }
};

}  // namespace graphics_support
