/*
 * Resolves a record number to one Reading. An absent number goes to readCapture, while a given one
 * steps through the stream from its first record until the index comes up. The result carries the
 * whole input's bytes and puts the stream's warnings ahead of the record's own.
 */
#include "tools/model/chosen_record.h"

#include "tools/cli/io.h"
#include "tools/cli/quoting.h"
#include "tools/cli/whole_number.h"
#include "tools/model/record_stream.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace graphics_parcel {

std::optional<size_t> recordIndex(const std::string& text) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    if (parseUnsigned(text, value) != Whole::Ok) {
        throw UsageError("--record " + excerpt(text) + ": expected the number of a record, a whole number from 0");
    }
    // Where size_t has 32 bits, a plain cast would wrap a huge number round to a small, existing
    // record.
    return static_cast<size_t>(std::min<uint64_t>(value, SIZE_MAX));
}

Reading readStreamRecord(const InputOptions& input, const RecordType& type, size_t index, const std::string& source) {
    StreamInput stream;
    try {
        stream = readStreamInput(input);
    } catch (const UsageError& error) {
        throw UsageError(source + error.what());
    }
    RecordStream records(type, stream);
    StreamRecord record;
    while (records.next(record)) {
        if (record.index < index) continue;
        Reading reading = std::move(record.reading);
        // The return follows at once, so `records` is not advanced after the stream's bytes are
        // moved out.
        reading.bytes = std::move(stream.bytes);
        reading.warnings.insert(reading.warnings.begin(), stream.warnings.begin(), stream.warnings.end());
        return reading;
    }
    const size_t read = records.records();
    // Three records read give "it has records 0 to 2".
    std::string why = read == 0 ? "it has no record" : read == 1 ? "it has only record 0" : "it has records 0 to " + std::to_string(read - 1);
    if (records.failed()) why = "it ends at record " + std::to_string(read - 1) + ", whose read failed";
    throw UsageError(source + "--record " + std::to_string(index) + ": no such record of " + type.name + "; " + why);
}

Reading readChosenRecord(const InputOptions& input, const std::string& record, const RecordType& type,
                         const std::string& source) {
    // The number is parsed first, so a malformed one is refused before any input is read.
    const std::optional<size_t> index = recordIndex(record);
    return index ? readStreamRecord(input, type, *index, source) : readCapture(input, type, source);
}

}  // namespace graphics_parcel
