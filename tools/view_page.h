// The `view` page: one self-contained HTML file with a hex pane of the
// input's words, coloured by role, beside the tree of frames and fields,
// of one record or of each record of a stream in turn.
#pragma once

#include "json_types.h"
#include "reading.h"
#include "record_stream.h"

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

// The page of one reading. Its data, embedded as JSON, is the report of
// `decode --json`, the bytes shown, and the record's layout (view_layout.h),
// from which the page draws the tree and the words.
std::string viewPage(const std::string& title, const Reading& reading);

// The page of a stream: records of one type, one after another. It embeds
// the bytes once, each record's offset and end, and each distinct layout
// once, so that it grows with the bytes rather than with the records; the
// page draws the record chosen from the bytes and its layout.
class StreamPage {
  public:
    // `input` must outlive the page.
    StreamPage(std::string type, const StreamInput& input);

    // The next record of the stream.
    void add(const StreamRecord& record);

    // The page once the stream has ended at `position`, where the next record would begin.
    std::string page(const std::string& title, int32_t position) const;

  private:
    std::string type_;
    const StreamInput& input_;
    int64_t shownEnd_;
    // Each record as JSON, [offset, end, layout] and for a log the place of
    // its line, comma-separated.
    std::string records_;
    size_t count_ = 0;
    std::map<std::string, size_t> layouts_;       // each layout's JSON, and its number
    size_t warnings_ = 0;
    size_t warned_ = 0;  // records with a warning
    std::optional<size_t> failed_;
    std::string failure_;
};

}  // namespace graphics_parcel
