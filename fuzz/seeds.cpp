// Writes the fuzzers' seed corpora and dictionary into a folder:
//   read/NAME   the type byte, offset 0, and a sample record's wire image;
//   write/NAME  the type byte, no limit, and the sample record's values;
//   inspector/NAME  the type byte, then its sample's bytes (bytes-NAME), two
//                 of them and half a third (stream-NAME), or an empty JSON
//                 object (json-NAME), under no name;
//   view_page/NAME  the type byte, then two sample records and half a third;
//   parcel_ops/NAME  sequences of parcel calls (parcel_ops.h), each array
//                 kind written and read back, with callbacks that use the
//                 parcel;
//   hex_text/NAME  a flag byte (hex_text_fuzzer.cpp) and text of each form
//                 the hex reader takes: logs of several tags, dumps, words;
//   records.dict  the words that steer a reader: presence flags, size
//                 headers, the array lengths and every record's frame size.
// usage: fuzz_seeds FOLDER

#include "fuzz/typed_records.h"
#include "fuzz/parcel_ops.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

void save(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    graphics_fuzz::require(out.good(), "cannot write a seed file");
}

// The lengths of every array a record holds, at any depth.
struct ArrayLengths : wire::FieldVisitor {
    std::set<int32_t>& words;

    explicit ArrayLengths(std::set<int32_t>& found) : words(found) {}

    template <typename Path, typename Array>
    void enterArray(const Path&, const Array& array) {
        words.insert(static_cast<int32_t>(array.size()));
    }
};

template <typename Record>
void addArrayLengths(std::set<int32_t>& words) {
    const Record record{};
    ArrayLengths lengths(words);
    wire::walkValue(wire::NoPath{}, lengths, record);
}

// The hex reader's forms, each with the flag byte that reads it.
std::vector<std::pair<const char*, std::string>> hexTexts() {
    const std::string log = "--------- beginning of main\n"
                            "12-21 07:15:08.123  1234  5678 D HwcDump: parcel: 14000000 01000000\r\n"
                            "12-31 23:59:59.999   999  1000 I Other: capture done\n"
                            "01-01 00:00:00.001  1234  5678 D HwcDump: 0x02, 0, 0, 0\n"
                            "D/HwcDump( 1234): 03000000\n";
    return {
            {"log", std::string(1, '\x00') + log},
            {"log-chosen", std::string(1, '\x06') + log},
            {"words", "\x01" "0000000 00000014 00000001\n0000010 0x00000002\n0000014\n"},
            {"xxd", std::string(1, '\x00') + "00000000: 1400 0000 0100 0000  ....ab..\n"},
            {"hexdump", std::string(1, '\x08') + "00000000  01 02 03 04 05 06 07 08  09 0a 0b 0c 0d 0e 0f 10  "
                                                  "|................|\n*\n00000040\n"},
            {"literal", std::string(1, '\x00') + "data = b'T\\x00\\x00\\x00' b\"\\n\\0\"\n"},
    };
}

// Every kind of array written, the position moved back and the array read,
// the last with a length callback that reads a word and one that resets.
std::vector<std::pair<const char*, std::vector<uint8_t>>> parcelSequences() {
    using graphics_fuzz::op;
    using graphics_fuzz::ParcelOp;
    const uint8_t twoElements = 4;  // count byte: 4 % 11 - 2
    const uint8_t rewind[] = {op(ParcelOp::SetPosition), 0, 0};
    auto sequence = [&](std::vector<uint8_t> write, std::vector<uint8_t> read) {
        write.insert(write.end(), std::begin(rewind), std::end(rewind));
        write.insert(write.end(), read.begin(), read.end());
        return write;
    };
    return {
            {"scalars", sequence({op(ParcelOp::WriteInt32), 1, 2, 3, 4, op(ParcelOp::WriteInt64), 1, 2, 3, 4, 5, 6, 7, 8,
                                  op(ParcelOp::WriteByte), 0x80},
                                 {op(ParcelOp::ReadInt32), 0, op(ParcelOp::ReadInt64), 0, op(ParcelOp::ReadByte), 0})},
            {"int32-array", sequence({op(ParcelOp::WriteInt32Array), twoElements, 1, 0, 0, 0, 2, 0, 0, 0},
                                     {op(ParcelOp::ReadInt32Array), 0, 0})},
            {"int64-array", sequence({op(ParcelOp::WriteInt64Array), twoElements, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0,
                                      0, 0, 0},
                                     {op(ParcelOp::ReadInt64Array), 0, 0})},
            {"byte-array-callback-reads", sequence({op(ParcelOp::WriteByteArray), twoElements, 7, 8},
                                                   {op(ParcelOp::ReadByteArray), 0, 1, op(ParcelOp::ReadInt32), 0})},
            {"parcelable-array-callback-resets",
             sequence({op(ParcelOp::WriteParcelableArray), twoElements, 1, op(ParcelOp::WriteInt32), 5, 0, 0, 0, 0},
                      {op(ParcelOp::ReadParcelableArray), 0, 0, 1, op(ParcelOp::Reset), 0, 0})},
            {"marshal-unmarshal-limit", {op(ParcelOp::Unmarshal), 8, 0, 1, 2, 3, 4, 5, 6, 7, 8, op(ParcelOp::Marshal), 2, 4,
                                         0, op(ParcelOp::Limit), 12, op(ParcelOp::SetPosition), 1, 8,
                                         op(ParcelOp::WriteInt64), 1, 2, 3, 4, 5, 6, 7, 8}},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder / "read");
    fs::create_directories(folder / "write");
    fs::create_directories(folder / "parcel_ops");
    fs::create_directories(folder / "inspector");
    fs::create_directories(folder / "hex_text");
    fs::create_directories(folder / "view_page");
    for (const auto& [name, bytes] : parcelSequences()) save(folder / "parcel_ops" / name, bytes);
    for (const auto& [name, text] : hexTexts()) save(folder / "hex_text" / name, {text.begin(), text.end()});
    // presence flags 0 and 1, size headers 0, 3, 4 and the largest, and the extremes
    std::set<int32_t> words = {0, 1, 3, 4, INT32_MAX, -1, INT32_MIN};
    graphics_catalog::forEachRecordType([&](auto* tag) {
        using Record = std::remove_pointer_t<decltype(tag)>;
        const auto sample = std::make_unique<Record>(graphics_catalog::distinctRecord<Record>());
        const std::vector<uint8_t> image = graphics_fuzz::written(*sample);
        const uint8_t type = graphics_catalog::RecordInfo<Record>::kId;
        std::vector<uint8_t> read = {type, 0};
        read.insert(read.end(), image.begin(), image.end());
        save(folder / "read" / graphics_catalog::typeName<Record>(), read);
        std::vector<uint8_t> write = {type, 0xff, 0xff, 0xff, 0xff};
        graphics_fuzz::appendLeaves(*sample, write);
        save(folder / "write" / graphics_catalog::typeName<Record>(), write);
        std::vector<uint8_t> bytes = {type, 0, 0};
        bytes.insert(bytes.end(), image.begin(), image.end());
        save(folder / "inspector" / ("bytes-" + graphics_catalog::typeName<Record>()), bytes);
        // A stream, as `decode --all` reads one, cut inside its last record.
        std::vector<uint8_t> stream = bytes;
        stream.insert(stream.end(), image.begin(), image.end());
        stream.insert(stream.end(), image.begin(), image.begin() + static_cast<std::ptrdiff_t>(image.size() / 2));
        save(folder / "inspector" / ("stream-" + graphics_catalog::typeName<Record>()), stream);
        std::vector<uint8_t> page = {type};
        page.insert(page.end(), stream.begin() + 3, stream.end());
        save(folder / "view_page" / graphics_catalog::typeName<Record>(), page);
        save(folder / "inspector" / ("json-" + graphics_catalog::typeName<Record>()), {type, 1, 0, '{', '}'});
        words.insert(static_cast<int32_t>(image.size()));
        addArrayLengths<Record>(words);
    });
    std::ofstream dict(folder / "records.dict");
    for (const int32_t word : words) {
        const auto bits = static_cast<uint32_t>(word);
        char entry[32];
        std::snprintf(entry, sizeof entry, "\"\\x%02x\\x%02x\\x%02x\\x%02x\"\n", bits & 0xff, (bits >> 8) & 0xff,
                      (bits >> 16) & 0xff, bits >> 24);
        dict << entry;
    }
    graphics_fuzz::require(dict.good(), "cannot write the dictionary");
    return 0;
}
