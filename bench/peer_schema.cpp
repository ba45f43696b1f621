// Writes the peer's .proto file, derived from our field lists, for protoc.
// usage: peer_schema OUTPUT.proto

#include "peer_schema.h"

#include "catalog/catalog.h"

#include <fstream>
#include <iostream>

namespace peer {
namespace {

// The whole .proto file: a message for every record of the catalog.
std::string schema() {
    Messages messages;
    graphics_catalog::forEachRecordType([&](auto* record) {
        addMessage<std::remove_pointer_t<decltype(record)>>(messages);
    });
    std::string text = std::string("syntax = \"proto3\";\npackage ") + kPackage + ";\n";
    for (const auto& [name, definition] : messages) text += "\n" + definition;
    return text;
}

}  // namespace
}  // namespace peer

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: peer_schema OUTPUT.proto\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    out << peer::schema();
    out.close();
    if (!out) {
        std::cerr << "peer_schema: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
