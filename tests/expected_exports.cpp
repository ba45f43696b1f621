// Prints the record library's interface as it must appear in its dynamic
// symbol table, derived from the registry and the field lists: the
// descriptor and two operations of every record, and the element reader and
// writer of every record array, written as on 32-bit Arm (size_t is
// unsigned int). exported_symbols.sh holds the committed interface against it.

#include "catalog/catalog.h"

#include <cstdio>
#include <set>
#include <string>
#include <type_traits>

namespace {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

const std::string kNamespace = "aidl::vendor::vantorel::hardware::graphics::";

template <typename Record>
void addRecordArrayCallbacks(std::set<std::string>& symbols) {
    wire::forEachField<Record>([&](const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        if constexpr (Field::kind == wire::FieldKind::RecordArray) {
            using Array = wire::ArrayOf<typename Field::Type>;
            const std::string instance = "<" + kNamespace + graphics_catalog::typeName<typename Array::Element>() +
                                         ", " + std::to_string(Array::size) + "u>";
            symbols.insert("ndk::AParcel_readStdArrayData" + instance + "(AParcel const*, void*, unsigned int)");
            symbols.insert("ndk::AParcel_writeStdArrayData" + instance + "(AParcel*, void const*, unsigned int)");
        }
        return true;
    });
}

}  // namespace

int main() {
    std::set<std::string> symbols;
    graphics_catalog::forEachRecordType([&](auto* type) {
        using Record = std::remove_pointer_t<decltype(type)>;
        const std::string name = kNamespace + graphics_catalog::typeName<Record>();
        symbols.insert(name + "::descriptor");
        symbols.insert(name + "::readFromParcel(AParcel const*)");
        symbols.insert(name + "::writeToParcel(AParcel*) const");
        addRecordArrayCallbacks<Record>(symbols);
    });
    for (const std::string& symbol : symbols) std::printf("%s\n", symbol.c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}
