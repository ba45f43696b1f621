// The `view` page: one self-contained HTML file with a hex pane of the
// input's words, coloured by role, beside the tree of frames and fields,
// of one record or of each record of a stream in turn.
#pragma once

#include "tools/model/json_types.h"
#include "tools/model/reading.h"
#include "tools/model/record_stream.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace graphics_parcel {

// The most of an input the page shows of one record, more than twice the
// largest record; of a larger input it shows the record's own words and
// kViewContext bytes on either side.
constexpr int64_t kViewMaxShown = int64_t{40} << 10;
constexpr int64_t kViewContext = 256;

// A stream's page embeds layouts up to this many bytes, and as many more as
// kLayoutBytesPerInputByte for each byte of the stream; a record whose
// layout would go beyond that is drawn without its tree and words, so that
// records that each differ (a flag of 2, 3, 4, ...) cannot grow the page
// faster than the input. The floor holds the layout of any one record.
constexpr int64_t kLayoutFloor = int64_t{2} << 20;
constexpr int64_t kLayoutBytesPerInputByte = 2;

// The page of one reading. Its data, embedded as JSON, is the report of
// `decode --json`, the bytes shown, and the record's layout (view_layout.h),
// from which the page draws the tree and the words.
std::string viewPage(const std::string& title, const Reading& reading);

// The page of a stream: records of one type, one after another. It embeds
// the bytes once, each record's offset and end (never beyond the input),
// each distinct layout once within the layout budget above, and each log
// line's heading once, so that it grows with the bytes rather than with the
// records; the page draws the record chosen from the bytes and its layout.
class StreamPage {
  public:
    // `input` must outlive the page.
    StreamPage(std::string type, const StreamInput& input);

    // The next record of the stream.
    void add(const StreamRecord& record);

    // The page once the stream has ended at `position`, where the next record would begin.
    std::string page(const std::string& title, int32_t position) const;

  private:
    // The layout of `reading`'s record, an index into layouts_.
    size_t layoutOf(const Reading& reading, int64_t end);
    size_t logLineOf(const StreamRecord& record);

    std::string type_;
    const StreamInput& input_;
    int64_t shownEnd_;
    // Each record as JSON, [offset, end, layout] and for a log the index of
    // its line's heading, comma-separated.
    std::string records_;
    size_t count_ = 0;
    std::map<std::string, size_t> layouts_;  // each layout's JSON, and its number
    int64_t layoutBytes_ = 0;
    int64_t layoutBudget_;
    size_t leftOut_ = 0;  // records drawn without their layout
    std::map<size_t, size_t> logLines_;  // the number of each line a record starts on, and its place on the page
    std::vector<std::string> logHeadings_;       // in the order of their numbers
    size_t warnings_ = 0;
    size_t warned_ = 0;  // records with a warning
    std::optional<size_t> failed_;
    std::string failure_;
};

}  // namespace graphics_parcel
