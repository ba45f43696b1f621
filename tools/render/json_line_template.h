// The JSON line of a record that read plainly (RecordStream::readPlainly),
// written from a template made once per type. Building, printing and freeing
// a JSON object per record costs ten times what reading its bytes does; the
// lines of such records differ only in their numbers. The template is the
// line streamJsonLine writes for a sample with a marker in every number,
// cut at the markers, so it cannot drift from that writer.
#pragma once

#include "tools/model/record_stream.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace graphics_parcel {

class JsonLineTemplate {
  public:
    explicit JsonLineTemplate(const RecordType& type);

    // The line streamJsonLine writes for this plain record, valid until the next.
    std::string_view line(const StreamRecord& record);

  private:
    // What fills the hole after a piece of text: a leaf's index in wire order, or one of these.
    static constexpr int64_t kIndex = -1, kOffset = -2, kEnd = -3, kNone = -4;
    struct Piece {
        std::string text;
        int64_t hole = kNone;
    };
    std::vector<Piece> pieces_;
    size_t leaves_ = 0;
    std::string room_;  // for the line with every number at its longest
};

}  // namespace graphics_parcel
