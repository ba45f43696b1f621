// The `view` page: one self-contained HTML file with a hex pane of the
// input's words, coloured by role, beside the tree of frames and fields,
// both from one traced read.
#pragma once

#include "reading.h"
#include "record_stream.h"

#include <string>

namespace graphics_parcel {

// The most of an input the page shows, more than twice the largest record;
// of a larger input it shows the record's own words and kViewContext bytes
// on either side.
constexpr int64_t kViewMaxShown = int64_t{40} << 10;
constexpr int64_t kViewContext = 256;

// The page of a reading. Its data, embedded as JSON, is the traced read and
// its word map: the report of `decode --json`, the tree with each node's
// heading, notes and warnings, and the words of the shown range with the
// node each belongs to.
std::string viewPage(const std::string& title, const Reading& reading);

class StreamVerdict;

// The page of a stream of records (`view --all`), read to its end with each
// record told to `verdict`: how many records the stream holds, and the one
// that failed, or else the first.
std::string viewStreamPage(const std::string& title, RecordStream& stream, const StreamInput& input,
                           StreamVerdict& verdict);

}  // namespace graphics_parcel
