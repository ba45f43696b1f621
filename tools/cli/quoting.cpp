#include "tools/cli/quoting.h"

#include <cstdint>
#include <cstdio>

namespace graphics_parcel {

namespace {

// Bytes of the well-formed UTF-8 character at `at`, 0 when there is none
// (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF
// or cut short by the end).
size_t characterLength(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint8_t low = 0x80, high = 0xbf;  // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return 0;
    }
    return length;
}

bool isControl(uint8_t byte) { return byte < 0x20 || byte == 0x7f; }

void appendEscaped(std::string& out, uint8_t byte) {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    out += escape;
}

// printable() of at most `limit` characters of `text`; `cut` tells whether
// some were left.
std::string printablePrefix(const std::string& text, size_t limit, bool& cut) {
    std::string out;
    size_t characters = 0;
    size_t at = 0;
    for (; at < text.size() && characters < limit; ++characters) {
        const size_t length = characterLength(text, at);
        if (length == 0 || (length == 1 && isControl(static_cast<uint8_t>(text[at])))) {
            appendEscaped(out, static_cast<uint8_t>(text[at]));
            ++at;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    cut = at < text.size();
    return out;
}

}  // namespace

std::string printable(const std::string& text) {
    bool cut = false;
    return printablePrefix(text, text.size(), cut);
}

std::string excerpt(const std::string& text, size_t limit) {
    bool cut = false;
    std::string out = printablePrefix(text, limit, cut);
    if (cut) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace graphics_parcel
