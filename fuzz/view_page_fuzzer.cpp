// The page `view --all` writes, on any input: every byte it embeds is the
// input's byte at that place, every record's span lies inside the input,
// every record names a layout the page holds, and the page stays within its
// size per input byte (tools/render/view_page.h) whatever the records hold.
// The input: the record type's registry id, then the bytes of the stream
// (the first 4 KiB of them).

#include "fuzz/fuzz_support.h"
#include "fuzz/picked_record_type.h"

#include "tools/model/record_stream.h"
#include "tools/model/record_table.h"
#include "tools/render/view_page.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {

using namespace graphics_parcel;
using graphics_fuzz::require;

// Enough records and bytes for layouts to be shared and frames to claim
// past the end, few enough to stay quick: a page costs most of a run.
constexpr size_t kStreamRecords = 8;
constexpr size_t kStreamBytes = 4 << 10;
// The page's fixed part beside what grows with the input: its script, style and layouts' floor.
constexpr size_t kPageFloor = size_t{3} << 20;
constexpr size_t kPageBytesPerInputByte = 12;

Json embeddedData(const std::string& page) {
    const std::string open = "<script id=\"capture\" type=\"application/json\">";
    const size_t begin = page.find(open);
    require(begin != std::string::npos, "the page holds no data");
    const size_t from = begin + open.size();
    const size_t end = page.find("</script>", from);
    require(end != std::string::npos, "the page's data does not end");
    return Json::parse(page.substr(from, end - from));
}

Bytes fromBase64(const std::string& text) {
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    Bytes bytes;
    uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=') break;
        const size_t digit = digits.find(c);
        require(digit != std::string::npos, "the page's base64 holds another character");
        group = group << 6 | static_cast<uint32_t>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>(group >> bits & 0xff));
        }
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    graphics_fuzz::Input input(data, size);
    const RecordType* type = graphics_fuzz::pickedRecordType(input);
    if (type == nullptr) return 0;
    StreamInput stream;
    stream.bytes.assign(input.data(), input.data() + std::min(input.size(), kStreamBytes));
    RecordStream records(*type, stream, kStreamRecords);
    StreamPage written(type->name, stream);
    StreamRecord record;
    while (records.next(record)) written.add(record);
    const std::string html = written.page("view --all", records.position());
    require(html.size() <= kPageFloor + kPageBytesPerInputByte * stream.bytes.size(), "the page outgrows its bound");

    const Json page = embeddedData(html);
    const auto inputSize = static_cast<int64_t>(stream.bytes.size());
    require(page.at("inputSize") == inputSize, "the page gives another input size");
    const int64_t at = page.at("bytes").at("at");
    const Bytes shown = fromBase64(page.at("bytes").at("base64"));
    require(at >= 0 && at + static_cast<int64_t>(shown.size()) <= inputSize, "the page embeds bytes the input lacks");
    require(std::equal(shown.begin(), shown.end(), stream.bytes.begin() + at), "an embedded byte is not the input's");
    const size_t layouts = page.at("layouts").size();
    for (const Json& entry : page.at("records")) {
        const int64_t offset = entry.at(0), end = entry.at(1);
        require(at <= offset && offset <= end && end <= at + static_cast<int64_t>(shown.size()),
                "a record reaches past the bytes shown");
        require(entry.at(2).get<size_t>() < layouts, "a record names a layout the page lacks");
    }
    return 0;
}
