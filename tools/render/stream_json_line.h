// One record of `decode --all --json` as a line of JSON Lines.
#pragma once

#include "tools/model/record_stream.h"

#include <string>

namespace graphics_parcel {

// The record's index and its place in the log, then the report `decode
// --json` writes, with the offset among its fields, and after a failed
// record, the bytes skipped to the next that reads.
std::string streamJsonLine(const RecordType& type, const StreamRecord& record);

}  // namespace graphics_parcel
