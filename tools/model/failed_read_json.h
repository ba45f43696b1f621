// `decode --json` of a failed read, back to bytes that fail the same way, so
// that a user can build the fixture for the failure they are debugging. The
// report holds what the read reached: fields after the failure are left out,
// a record array read in part has only its first elements, and the field
// where the read stopped is null. The library's writer always writes a
// presence flag of 1; these bytes are the inspector's own.
#pragma once

#include "tools/model/json_types.h"
#include "tools/model/record_json.h"
#include "tools/model/record_table.h"

namespace graphics_parcel {

// The bytes of `record` (the report's "record", at `path`) as TYPE: what is
// left out keeps its default; a null embedded record or element gets
// presence flag 0; a null field of any other kind ends the bytes where it
// begins. Throws JsonMismatch for a second null.
Bytes encodeFailedRead(const RecordType& type, Json record, const std::string& path, const NumberTexts& texts);

}  // namespace graphics_parcel
