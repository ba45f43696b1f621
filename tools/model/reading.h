// What one read of a capture as a type says: the library's verdict, where
// it failed, notes for what other versions of a writer may send, and
// warnings for what no healthy writer sends.
#pragma once

#include "tools/cli/options.h"
#include "introspect/decode_tree.h"
#include "tools/model/json_types.h"
#include "tools/model/log_line.h"
#include "tools/model/record_table.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace graphics_parcel {

using graphics_introspect::Failure;

struct Reading {
    Decoded decoded;
    Bytes bytes;  // the input, when read by readCapture
    size_t inputSize = 0;
    int32_t offset = 0;
    Failure failure;  // when decoded.status is not STATUS_OK
    std::vector<std::string> notes;  // the trailing note among them
    std::string trailing;            // data after the record, outside every frame
    std::vector<std::string> warnings;

    bool ok() const { return decoded.status == STATUS_OK; }
};

// The record type named `name` (or its descriptor); a UsageError when there
// is none, suggesting the nearest names, or saying that the arguments look
// swapped when `name` is a file and `file`, given as FILE, a type.
const RecordType& recordType(const std::string& name, const std::string& file = "");

// The bytes of the input's file (standard input for "" or "-"): binary, with
// a warning when it is text, or hex text as logs print it, with a note of
// what was skipped. `source` ("b.hex: ") starts the messages about it. With
// `logLines`, the logcat lines the hex text held go there.
Bytes captureBytes(const InputOptions& input, std::vector<std::string>& warnings, const std::string& source = "",
                   std::vector<LogLine>* logLines = nullptr);

// The --offset `text` within the input; an offset off the 4-byte grid is a warning.
int32_t inputOffset(const std::string& text, size_t inputSize, std::vector<std::string>& warnings);

Reading readAs(const RecordType& type, const Bytes& bytes, int32_t offset);
// What a read from `offset` of an input of `inputSize` bytes says, leaving
// out the data after the record, which in a stream is the next record.
Reading readingOf(Decoded decoded, size_t inputSize, int32_t offset);

// The input read as TYPE from its offset; the reading's warnings include
// the input's own. With `source`, every message about the input starts with it.
Reading readCapture(const InputOptions& input, const RecordType& type, const std::string& source = "");

// "decode failed: STATUS_... at PATH, byte N: reason"
std::string failureText(const Failure& failure);

// The library's verdict and the inspector's, for --json.
Json verdictJson(const Reading& reading);
// What `decode --json` prints: where the read began and ended, the verdict,
// and the fields read, as `encode` takes them back.
Json decodeReport(const RecordType& type, const Reading& reading);

}  // namespace graphics_parcel
