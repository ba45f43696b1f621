// Every 4-byte word of an input and the part it plays in a traced read: a
// frame's size header, a presence flag, an array count, a value, padding,
// data the reader skipped, data outside the record, or data a failed read
// never reached. `decode --words` lists it and `view` colours its hex pane
// with it.
#pragma once

#include "introspect/decode_tree.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace graphics_parcel {

using graphics_introspect::Node;
using graphics_introspect::Failure;

enum class Role { Header, Flag, Count, Value, Padding, Skipped, Before, Beyond, Unread, End };

// "header", "flag", ...: the role's name in JSON and in the page's styles.
const char* roleName(Role role);

// Every role with its name and a few words on it, in the order above.
struct RoleInfo {
    Role role;
    const char* name;
    const char* meaning;
};
const std::vector<RoleInfo>& roles();

struct Word {
    int64_t offset = 0;
    size_t size = 4;  // fewer at the input's end or before an --offset off the 4-byte grid; 0 for the end
    Role role = Role::Unread;
    // The innermost tree node the word belongs to, and its qualified path
    // ("SfInfo.cropRect2"), with the elements for a word of array elements
    // ("IspStatistics128Bin.bins[7]", "NnModelInfo.array15[0..3]"). Null and
    // empty outside the record.
    const Node* node = nullptr;
    std::string path;
    // The array elements in the word: one, one of the two halves of a 64-bit
    // element, or up to four bytes.
    struct Elements {
        size_t first = 0;
        size_t last = 0;
    };
    std::optional<Elements> elements;
    std::string part;               // "low word" or "high word" of a 64-bit value
    bool failure = false;           // the read failed at this word
};

// "size header of SfInfo.cropRect2", "SfInfo.value1", "never read: the read failed before it".
std::string describeWord(const Word& word);
// The same without the values a word of a 64-bit value or of byte-array
// elements names: "FrameNumberInfo.frameNumber", "NnModelInfo.array15[0..3]".
std::string describeWordPlace(const Word& word);

class WordMap {
  public:
    // `failure` only when the read failed; `offset` is where the read began.
    WordMap(const Node& root, size_t inputSize, int32_t offset, const Failure* failure);

    // Every word that begins in [from, to), in input order; the zero-sized
    // end word comes last when the read failed at the end of the input.
    void forEachWord(int64_t from, int64_t to, const std::function<void(const Word&)>& visit) const;
    void forEachWord(const std::function<void(const Word&)>& visit) const;

    // The bytes the record's own words cover: its first header or flag to its last item.
    int64_t recordBegin() const { return recordBegin_; }
    int64_t recordEnd() const { return recordEnd_; }
    size_t inputSize() const { return inputSize_; }

  private:
    // A run of bytes of one role and one node; a run of primitive array
    // elements knows the width of one element.
    struct Span {
        int64_t begin = 0;
        int64_t end = 0;
        Role role = Role::Unread;
        const Node* node = nullptr;
        std::string path;
        size_t elementWidth = 0;  // primitive array elements
        size_t elements = 0;      // how many of them
        bool wide = false;        // one 64-bit scalar
    };

    void collect(const Node& root);
    void fillGaps(std::vector<Span> items, int64_t rootEnd);
    Word wordAt(const Span& span, int64_t at) const;

    std::vector<Span> spans_;  // in input order, covering the whole input
    size_t inputSize_;
    int32_t offset_;
    std::optional<int64_t> failureAt_;
    int64_t recordBegin_ = 0;
    int64_t recordEnd_ = 0;
};

}  // namespace graphics_parcel
