// Writes the peer's .proto file, derived from our field lists, for protoc.
// usage: peer_schema OUTPUT.proto

#include "peer_schema.h"

#include <fstream>
#include <iostream>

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
