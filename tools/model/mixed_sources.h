// A record is never made of bytes from two processes' or tags' messages: in
// an interleaved log such a record is bytes spliced together, whatever the
// library says of them.
#pragma once

#include "tools/model/log_line.h"
#include "tools/model/reading.h"

#include <vector>

namespace graphics_parcel {

// Turns a reading that succeeded into a failure when its bytes, from its
// offset to its end, come from logcat lines of more than one (pid, tag); the
// failure stands at the first byte of the other source and names both lines.
void refuseMixedSources(Reading& reading, const std::vector<LogLine>& lines);

}  // namespace graphics_parcel
