// Prints the record library's interface as it must appear in its dynamic
// symbol table, derived from the registry and its layouts: the descriptor and
// two operations of every record, and the element reader and writer of every
// record array, written as on 32-bit Arm (size_t is unsigned int).
// exported_symbols.sh holds the committed interface against it.

#include "catalog/registry.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

const std::string kNamespace = "aidl::vendor::vantorel::hardware::graphics::";

}  // namespace

int main() {
    std::set<std::string> symbols;
    for (const graphics_catalog::RecordEntry* entry : graphics_catalog::recordEntries()) {
        const std::string name = kNamespace + entry->name();
        symbols.insert(name + "::descriptor");
        symbols.insert(name + "::readFromParcel(AParcel const*)");
        symbols.insert(name + "::writeToParcel(AParcel*) const");
        for (const graphics_introspect::FieldLayout& field : entry->layout().fields) {
            if (field.kind != "record array") continue;
            const std::string instance = "<" + kNamespace + field.type + ", " + std::to_string(field.length) + "u>";
            symbols.insert("ndk::AParcel_readStdArrayData" + instance + "(AParcel const*, void*, unsigned int)");
            symbols.insert("ndk::AParcel_writeStdArrayData" + instance + "(AParcel*, void const*, unsigned int)");
        }
    }
    for (const std::string& symbol : symbols) std::printf("%s\n", symbol.c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}
