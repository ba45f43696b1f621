// The inspector's pipeline on any input: JSON -> encode -> decode -> report
// -> encode, and bytes -> tree, JSON report and SVG. Every output must be
// well formed (text and JSON valid UTF-8, the JSON parsing back to what was
// printed, the SVG well-formed XML), messages cut to a readable length, and
// re-decoding must agree: a report encodes back to the bytes it came from,
// and the fields a read gave read back the same once encoded. Read as a
// stream, each record from a window of its own bytes, a record that reads
// must read the same in the whole input, and no record, skipped span or
// summary may count more bytes than the input holds, whether the stream
// stops at a failure or skips past it.
// The input: the record type's registry id, a mode byte (bit 0: the payload
// is JSON, else parcel bytes; bit 1: the stream skips failed records), a
// name length (% 32) and the name the input goes by (any bytes, as file
// names are), then the payload.

#include "fuzz/fuzz_support.h"
#include "fuzz/picked_record_type.h"
#include "fuzz/xml_check.h"

#include "tools/cli/io.h"
#include "tools/model/decode_tree.h"
#include "tools/model/json_input.h"
#include "tools/model/reading.h"
#include "tools/model/record_stream.h"
#include "tools/model/record_table.h"
#include "tools/render/plot_series.h"
#include "tools/render/tree_json.h"
#include "tools/render/tree_render.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace {

using namespace graphics_parcel;
using graphics_fuzz::require;

// What any message quotes is cut, so none grows with the input.
constexpr size_t kLongestMessage = 1000;

bool isUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

void requirePrintsAndParsesBack(const Json& json) {
    const std::string text = printJson(json);
    require(isUtf8(text), "printed JSON is not UTF-8");
    Json back;
    try {
        back = Json::parse(text);
    } catch (const Json::exception&) {
        require(false, "printed JSON does not parse");
    }
    require(back == json, "printed JSON parses to something else");
}

void requireShortMessage(const std::exception& error) {
    require(std::strlen(error.what()) < kLongestMessage && isUtf8(error.what()), "a message is long or not UTF-8");
}

// Enough records to reach every way a window can end, few enough that
// reading each again from the whole input stays quick.
constexpr size_t kStreamRecords = 64;

void asStream(const RecordType& type, const Bytes& bytes, OnError onError) {
    StreamSource source(bytes, 0, {});
    RecordStream stream(type, source, kStreamRecords, onError);
    const auto size = static_cast<int64_t>(bytes.size());
    int64_t skipped = 0;
    StreamRecord record;
    while (stream.next(record)) {
        const int32_t offset = record.reading.offset;
        require(offset < size && record.reading.decoded.end <= size, "a record counts bytes past the input's end");
        if (const std::optional<SkippedSpan>& span = record.skipped) {
            require(span->from == offset && span->from < span->to && span->to <= size,
                    "a skipped span lies outside the failed record and the input");
            skipped += span->size();
        }
        if (!record.reading.ok()) continue;
        const Reading whole = readingOf(type.decode(bytes, offset), bytes.size(), offset);
        require(whole.ok() && whole.decoded.end == record.reading.decoded.end &&
                        valuesRead(whole.decoded.root) == valuesRead(record.reading.decoded.root),
                "a record of a stream reads otherwise than in the whole input");
    }
    require(stream.position() <= size && stream.skippedBytes() == skipped && skipped <= size,
            "the stream's summary counts bytes the input does not hold");
}

void fromBytes(const RecordType& type, const Bytes& bytes, const std::string& name, OnError onError) {
    asStream(type, bytes, onError);
    const Reading reading = readAs(type, bytes, 0);
    for (const bool full : {false, true}) {
        require(isUtf8(renderTree(reading.decoded.root, {false, full, Charset::Utf8})), "the tree is not UTF-8");
    }
    const Json report = decodeReport(type, reading);
    requirePrintsAndParsesBack(report);
    const std::vector<PlotSeries> series = arraysRead(reading.decoded.root);
    if (!series.empty()) {
        require(graphics_fuzz::wellFormedXml(barChartsSvg(type.name + " from " + name, series)),
                "the SVG is not well-formed XML");
    }
    // A failed read's report holds nulls where reads failed, which encode refuses.
    if (!reading.ok()) return;
    const Bytes again = type.encode(report["record"], "$.record", {});
    const Reading second = readAs(type, again, 0);
    require(second.ok(), "the fields read, encoded again, do not decode");
    const auto first = valuesByLeaf(reading.decoded.root);
    const auto now = valuesByLeaf(second.decoded.root);
    for (const auto& [path, value] : first) {
        const auto found = now.find(path);
        require(found != now.end() && found->second == value, "the fields read, encoded again, read otherwise");
    }
}

void fromJson(const RecordType& type, const std::string& text, const std::string& name) {
    Bytes bytes;
    try {
        const JsonInput input = parseJsonInput(text);
        bytes = type.encode(input.json, "$", input.numberTexts);
    } catch (const UsageError& error) {
        return requireShortMessage(error);
    } catch (const JsonMismatch& error) {
        return requireShortMessage(error);
    }
    const Reading reading = readAs(type, bytes, 0);
    require(reading.ok(), "encoded bytes do not decode");
    const Json report = decodeReport(type, reading);
    requirePrintsAndParsesBack(report);
    require(type.encode(report["record"], "$.record", {}) == bytes, "a decode report encodes to other bytes");
    fromBytes(type, bytes, name, OnError::Stop);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    graphics_fuzz::Input input(data, size);
    const RecordType* type = graphics_fuzz::pickedRecordType(input);
    if (type == nullptr) return 0;
    const uint8_t mode = input.take<uint8_t>();
    const bool json = mode & 1;
    const OnError onError = mode & 2 ? OnError::Skip : OnError::Stop;
    std::string name;
    for (size_t length = input.take<uint8_t>() % 32; length > 0; --length) name += input.take<char>();
    const std::string payload(reinterpret_cast<const char*>(input.data()), input.size());
    try {
        if (json) {
            fromJson(*type, payload, name);
        } else {
            fromBytes(*type, Bytes(payload.begin(), payload.end()), name, onError);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        require(false, "the pipeline threw");
    }
    return 0;
}
