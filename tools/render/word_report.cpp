/*
 * Turns the words of a reading into aligned text lines and into JSON. wordMap() builds the map
 * from the decoded tree, passing the failure along when there is one, and both writers visit its
 * words in the map's order. wordHex() and wordValue() read each word from the input bytes, so
 * those bytes must be the ones the map was built over. wordJson() and writeWordsJson() share one
 * list of members, the first filling a Json object and the second writing text as it goes.
 */
#include "tools/render/word_report.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace graphics_parcel {

namespace {

constexpr const char* kFailedHere = "  <- the read failed here";

// Text that already fills the width comes back whole, so a long value pushes its line out and
// loses no digits.
std::string padded(std::string text, size_t width, bool right) {
    if (text.size() >= width) return text;
    const std::string fill(width - text.size(), ' ');
    return right ? fill + text : text + fill;
}

// The members of a word's JSON entry, in order: `visit(key, value)` with an
// integer, a string, an optional int32 (null when none) or true.
template <typename Visit>
void forEachWordMember(const Word& word, const Bytes& bytes, Visit visit) {
    visit("offset", word.offset);
    visit("size", static_cast<int64_t>(word.size));
    visit("hex", wordHex(bytes, word));
    visit("decimal", wordValue(bytes, word));
    visit("role", std::string(roleName(word.role)));
    visit("path", word.path);
    visit("meaning", describeWord(word));
    if (word.failure) visit("failure", true);
}

// A member's value as JSON: null for a word with no decimal value. Both
// writers below take it from here, the streamed one through nlohmann's dump(),
// so that they agree on every value and every escape.
template <typename Value>
Json memberJson(const Value& value) {
    // Chosen at compile time, so that an empty optional becomes null and the branch not taken need
    // not compile for this type.
    if constexpr (std::is_same_v<Value, std::optional<int32_t>>) {
        return value ? Json(*value) : Json();
    } else {
        return Json(value);
    }
}

}  // namespace

WordMap wordMap(const Reading& reading) {
    return WordMap(reading.decoded.root, reading.inputSize, reading.offset, reading.ok() ? nullptr : &reading.failure);
}

std::string wordHex(const Bytes& bytes, const Word& word) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < word.size; ++i) {
        const uint8_t byte = bytes[static_cast<size_t>(word.offset) + i];
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// The bytes are read as little-endian whatever the host: 14 00 00 00 gives 20. A word of another
// size has no value.
std::optional<int32_t> wordValue(const Bytes& bytes, const Word& word) {
    if (word.size != 4) return std::nullopt;
    uint32_t value = 0;
    // The test comes before the decrement, so i runs 3, 2, 1, 0 and the unsigned index stops
    // without wrapping into the body.
    for (size_t i = 4; i-- > 0;) value = value << 8 | bytes[static_cast<size_t>(word.offset) + i];
    return static_cast<int32_t>(value);
}

void writeWordLines(const WordMap& map, const Bytes& bytes, OutputStream& out) {
    // The digits of the input size and one place for "@": 1000 bytes give a width of 5, which
    // holds every offset in the input.
    const size_t offsetWidth = std::to_string(map.inputSize()).size() + 1;
    map.forEachWord([&](const Word& word) {
        const std::optional<int32_t> value = wordValue(bytes, word);
        // Eight is the hex of a 4-byte word, and eleven the length of -2147483648, the longest
        // int32.
        out.write(padded("@" + std::to_string(word.offset), offsetWidth, false) + "  " +
                  padded(wordHex(bytes, word), 8, false) + "  " +
                  padded(value ? std::to_string(*value) : "-", 11, true) + "  " + describeWord(word) +
                  (word.failure ? kFailedHere : "") + "\n");
    });
}

Json wordJson(const Word& word, const Bytes& bytes) {
    Json entry = Json::object();
    forEachWordMember(word, bytes, [&](const char* key, const auto& value) {
        entry[key] = memberJson(value);
    });
    return entry;
}

void writeWordsJson(const WordMap& map, const Bytes& bytes, const std::string& indent, OutputStream& out) {
    const std::string element = ",\n" + indent + "  {\n";
    const std::string member = indent + "    ";
    // One buffer serves all words and is written out after each, so this function holds the text
    // of a single word at a time.
    std::string entry;
    bool first = true;
    map.forEachWord([&](const Word& word) {
        // The separating comma goes in front of each element but the first, since the visitor
        // cannot tell whether another word follows.
        entry.assign(first ? "[\n" + indent + "  {\n" : element);
        first = false;
        bool firstMember = true;
        forEachWordMember(word, bytes, [&](const char* key, const auto& value) {
            entry += firstMember ? "" : ",\n";
            firstMember = false;
            entry += member;
            entry += '"';
            entry += key;
            entry += "\": ";
            entry += memberJson(value).dump();
        });
        entry += "\n" + indent + "  }";
        out.write(entry);
    });
    // `first` is still true when no word was visited; the opening bracket was then never written,
    // and the array is written whole as "[]".
    out.write(first ? "[]" : "\n" + indent + "]");
}

}  // namespace graphics_parcel
