#include "tools/render/word_report.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace graphics_parcel {

namespace {

constexpr const char* kFailedHere = "  <- the read failed here";

std::string padded(std::string text, size_t width, bool right) {
    if (text.size() >= width) return text;
    const std::string fill(width - text.size(), ' ');
    return right ? fill + text : text + fill;
}

}  // namespace

WordMap wordMap(const Reading& reading) {
    return WordMap(reading.decoded.root, reading.inputSize, reading.offset, reading.ok() ? nullptr : &reading.failure);
}

std::string wordHex(const Bytes& bytes, const Word& word) {
    std::string hex;
    char digits[3];
    for (size_t i = 0; i < word.size; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", bytes[static_cast<size_t>(word.offset) + i]);
        hex += digits;
    }
    return hex;
}

std::optional<int32_t> wordValue(const Bytes& bytes, const Word& word) {
    if (word.size != 4) return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;) value = value << 8 | bytes[static_cast<size_t>(word.offset) + i];
    return static_cast<int32_t>(value);
}

std::string wordLines(const WordMap& map, const Bytes& bytes) {
    const size_t offsetWidth = std::to_string(map.inputSize()).size() + 1;
    std::string out;
    map.forEachWord([&](const Word& word) {
        const std::optional<int32_t> value = wordValue(bytes, word);
        out += padded("@" + std::to_string(word.offset), offsetWidth, false) + "  " +
               padded(wordHex(bytes, word), 8, false) + "  " + padded(value ? std::to_string(*value) : "-", 11, true) +
               "  " + describeWord(word) + (word.failure ? kFailedHere : "") + "\n";
    });
    return out;
}

Json wordJson(const Word& word, const Bytes& bytes) {
    const std::optional<int32_t> value = wordValue(bytes, word);
    Json entry = {{"offset", word.offset}, {"size", word.size}, {"hex", wordHex(bytes, word)},
                  {"decimal", value ? Json(*value) : Json()}, {"role", roleName(word.role)},
                  {"path", word.path}, {"meaning", describeWord(word)}};
    if (word.failure) entry["failure"] = true;
    return entry;
}

Json wordsJson(const WordMap& map, const Bytes& bytes) {
    Json words = Json::array();
    map.forEachWord([&](const Word& word) { words.push_back(wordJson(word, bytes)); });
    return words;
}

}  // namespace graphics_parcel
