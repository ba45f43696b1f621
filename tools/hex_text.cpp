#include "hex_text.h"

#include "io.h"

#include <cctype>
#include <cstddef>
#include <regex>

namespace graphics_parcel {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// A character as a message quotes it: printable ones as themselves, others
// by their code, so that binary input given as hex text leaves the terminal alone.
std::string shown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isprint(byte)) return "'" + std::string(1, c) + "'";
    static const char digits[] = "0123456789abcdef";
    return std::string("byte 0x") + digits[byte >> 4] + digits[byte & 15];
}

// What a line may carry before its bytes, and what it is called in the note.
struct Prefix {
    const char* what;
    std::regex pattern;
};

// Matched against the head of a line only, so that a long line costs no more
// than a short one.
constexpr size_t kPrefixHead = 160;

const std::vector<Prefix>& prefixes() {
    static const std::vector<Prefix> all = {
            // logcat's threadtime and time formats: "12-21 07:15:08.123  1234  5678 D Tag: "
            {"logcat timestamp, level and tag",
             std::regex(R"(^\s*(\d{4}-)?\d\d-\d\d\s+\d\d:\d\d:\d\d(\.\d+)?\s+(\d+\s+\d+\s+[VDIWEFA]\s+[^:]*|[VDIWEFA]/[^:]*):\s?)")},
            // logcat's brief format: "D/Tag( 1234): "
            {"logcat level and tag", std::regex(R"(^\s*[VDIWEFA]/[^:(]*\(\s*\d+\):\s?)")},
            // xxd: "00000010: "
            {"xxd offset", std::regex(R"(^\s*[0-9a-fA-F]+:\s)")},
    };
    return all;
}

class Reader {
  public:
    HexText read(const std::string& text) {
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            readLine(text, start, end);
            ++line_;
            start = end + 1;
        }
        if (high_ >= 0) throw UsageError("--hex input: an odd number of hex digits leaves half a byte at the end");
        for (Skipped& skipped : skipped_) {
            if (skipped.count == 0) continue;
            result_.skipped.push_back("skipped the " + skipped.what + " on " + lines(skipped));
        }
        return std::move(result_);
    }

  private:
    struct Skipped {
        std::string what;
        size_t count = 0;
        size_t first = 0;
        size_t last = 0;
    };

    static std::string lines(const Skipped& skipped) {
        if (skipped.count == 1) return "line " + std::to_string(skipped.first);
        return std::to_string(skipped.count) + " lines (" + std::to_string(skipped.first) + " to " +
               std::to_string(skipped.last) + ")";
    }

    void skip(size_t kind) {
        Skipped& skipped = skipped_[kind];
        if (skipped.count++ == 0) skipped.first = line_;
        skipped.last = line_;
    }

    void readLine(const std::string& text, size_t start, size_t end) {
        size_t at = start;
        bool xxd = false;
        const std::string head = text.substr(start, std::min(end - start, kPrefixHead));
        // Every prefix ends in a colon; bare hex has none, and skips the patterns.
        const bool mayHavePrefix = head.find(':') != std::string::npos;
        for (size_t kind = 0; mayHavePrefix && kind < prefixes().size(); ++kind) {
            std::smatch match;
            if (!std::regex_search(head, match, prefixes()[kind].pattern)) continue;
            at += static_cast<size_t>(match.length(0));
            xxd = kind == kXxd;
            if (kind < kXxd) result_.logLines.push_back(logLineOf(match.str(0), result_.bytes.size(), line_));
            skip(kind);
            break;
        }
        // xxd's text column follows the hex after two spaces, and may hold
        // anything, hex digits included.
        if (xxd) {
            for (size_t column = at; column + 1 < end; ++column) {
                if (text[column] == ' ' && text[column + 1] == ' ') {
                    end = column;
                    skip(kXxdText);
                    break;
                }
            }
        }
        for (; at < end; ++at) {
            const char c = text[at];
            if (isBlank(c) || c == ',') continue;
            if (c == '0' && at + 1 < end && (text[at + 1] == 'x' || text[at + 1] == 'X') && high_ < 0) {
                readPrefixedByte(text, at, end);
                continue;
            }
            const int digit = hexDigit(c);
            if (digit < 0) throw UsageError(place(text, at) + shown(c) + " is not a hex digit");
            if (high_ < 0) {
                high_ = digit;
            } else {
                result_.bytes.push_back(static_cast<uint8_t>(high_ << 4 | digit));
                high_ = -1;
            }
        }
    }

    // "0x1f": exactly two digits, one byte.
    void readPrefixedByte(const std::string& text, size_t& at, size_t end) {
        size_t digits = at + 2;
        while (digits < end && hexDigit(text[digits]) >= 0) ++digits;
        if (digits - at - 2 != 2) {
            throw UsageError(place(text, at) + text.substr(at, digits - at) +
                             " is not a byte: a 0x-prefixed item has two hex digits");
        }
        result_.bytes.push_back(static_cast<uint8_t>(hexDigit(text[at + 2]) << 4 | hexDigit(text[at + 3])));
        at = digits - 1;
    }

    // "--hex input: line 3, column 7: "
    std::string place(const std::string& text, size_t at) const {
        const size_t lineStart = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
        return "--hex input: line " + std::to_string(line_) + ", column " + std::to_string(at - lineStart + 1) + ": ";
    }

    static constexpr size_t kXxd = 2;
    static constexpr size_t kXxdText = 3;

    HexText result_;
    int high_ = -1;
    size_t line_ = 1;
    std::vector<Skipped> skipped_ = {{prefixes()[0].what}, {prefixes()[1].what}, {"xxd offset"}, {"xxd text column"}};
};

}  // namespace

HexText readHexText(const std::string& text) { return Reader().read(text); }

std::string textInsteadOfBytes(const std::vector<uint8_t>& bytes) {
    bool hexOnly = true;
    size_t firstVisible = bytes.size();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t byte = bytes[i];
        const bool space = byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
        // Bytes from 0x80 on pass as UTF-8 text.
        if (!space && byte < 0x20) return std::string();
        if (byte == 0x7f) return std::string();
        if (!space && firstVisible == bytes.size()) firstVisible = i;
        hexOnly = hexOnly && (space || hexDigit(static_cast<char>(byte)) >= 0);
    }
    if (bytes.empty()) return std::string();
    if (hexOnly) return "the input holds only hex digits and white space; if it is hex text, add --hex";
    if (firstVisible < bytes.size() && (bytes[firstVisible] == '{' || bytes[firstVisible] == '[')) {
        return "the input is text that looks like JSON, not parcel bytes; `encode TYPE` turns JSON (a record's "
               "fields, or a decode --json report) into parcel bytes";
    }
    return "the input is text, not parcel bytes: it holds no 0 byte and no control character; if it is hex text "
           "from a log or xxd, add --hex";
}

}  // namespace graphics_parcel
