// The lines `decode --all --json` writes from a type's template against the
// lines of the traced read, byte for byte, for every record type: clean
// streams, and streams whose second record is damaged word by word (a
// presence flag or a length of 0 or 2, a frame cut short or grown), which
// must leave the template's path.

#include "tools/model/record_table.h"
#include "tools/model/record_stream.h"
#include "tools/render/json_line_template.h"
#include "tools/render/stream_json_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using graphics_parcel::Bytes;
using graphics_parcel::JsonLineTemplate;
using graphics_parcel::RecordStream;
using graphics_parcel::RecordType;
using graphics_parcel::StreamInput;
using graphics_parcel::StreamRecord;
using graphics_parcel::streamJsonLine;

// Every line of the stream, read plainly where it can be (with `lines`), or all traced.
std::vector<std::string> jsonLines(const RecordType& type, const Bytes& bytes, JsonLineTemplate* lines,
                                   size_t* plain = nullptr) {
    StreamInput input;
    input.bytes = bytes;
    RecordStream stream(type, input);
    if (lines) stream.readPlainly();
    std::vector<std::string> out;
    StreamRecord record;
    while (stream.next(record)) {
        out.push_back(record.plain ? std::string(lines->line(record)) : streamJsonLine(type, record));
        if (plain && record.plain) ++*plain;
    }
    return out;
}

Bytes withWord(Bytes bytes, size_t offset, int32_t word) {
    std::memcpy(bytes.data() + offset, &word, sizeof word);
    return bytes;
}

Bytes joined(const std::vector<Bytes>& parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(JsonLineTemplate, CleanStreamsOfEveryTypeReadPlainlyAndPrintAsTraced) {
    for (const RecordType& type : graphics_parcel::recordTypes()) {
        SCOPED_TRACE(type.name);
        // Several samples, so that index, offset and end differ from line to line.
        const Bytes bytes = joined({type.sample(1), type.sample(2), type.sample(3)});
        JsonLineTemplate lines(type);
        size_t plain = 0;
        EXPECT_EQ(jsonLines(type, bytes, &lines, &plain), jsonLines(type, bytes, nullptr));
        EXPECT_EQ(plain, 3u);
    }
}

TEST(JsonLineTemplate, DamagedRecordsLeaveTheTemplateAndPrintAsTraced) {
    // Each word of the middle record (the first few, where the headers,
    // presence flags and lengths are) set to each of these.
    const int32_t damage[] = {0, 2, -1};
    for (const RecordType& type : graphics_parcel::recordTypes()) {
        SCOPED_TRACE(type.name);
        const Bytes sample = type.sample(1);
        JsonLineTemplate lines(type);
        for (size_t word = 0; word < std::min<size_t>(sample.size(), 48); word += 4) {
            for (const int32_t value : damage) {
                SCOPED_TRACE("word @" + std::to_string(word) + " = " + std::to_string(value));
                const Bytes bytes = joined({type.sample(2), withWord(sample, word, value), type.sample(3)});
                ASSERT_EQ(jsonLines(type, bytes, &lines), jsonLines(type, bytes, nullptr));
            }
        }
        // A stream cut inside its last record.
        const Bytes cut = joined({sample, Bytes(sample.begin(), sample.end() - 4)});
        EXPECT_EQ(jsonLines(type, cut, &lines), jsonLines(type, cut, nullptr));
    }
}

}  // namespace
