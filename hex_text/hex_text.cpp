#include "hex_text.h"

#include "log_time.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace hex_text {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
bool isDecimal(char c) { return c >= '0' && c <= '9'; }
bool isLevel(char c) { return std::string_view("VDIWEFA").find(c) != std::string_view::npos; }

// A character as a message quotes it: printable ones as themselves, others
// by their code, so that binary input given as hex text leaves the terminal alone.
std::string shown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isprint(byte)) return "'" + std::string(1, c) + "'";
    static const char digits[] = "0123456789abcdef";
    return std::string("byte 0x") + digits[byte >> 4] + digits[byte & 15];
}

// At most `limit` bytes of the text, cut where a UTF-8 character begins.
std::string_view upTo(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text;
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xc0) == 0x80) --limit;
    return text.substr(0, limit);
}

// Up to 60 bytes of a line, trailing blanks dropped, for a note.
std::string quotedExcerpt(std::string_view text) {
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    const std::string_view shown = upTo(text, 60);
    return "\"" + std::string(shown) + (shown.size() < text.size() ? "...\"" : "\"");
}

// A cursor over one line, for the shapes of log prefixes and dump offsets.
class Cursor {
  public:
    Cursor(std::string_view text, size_t at) : text_(text), at_(at) {}

    size_t at() const { return at_; }
    bool end() const { return at_ >= text_.size(); }
    char peek() const { return end() ? '\0' : text_[at_]; }

    bool is(char c) {
        if (peek() != c || end()) return false;
        ++at_;
        return true;
    }
    // Exactly `count` decimal digits.
    bool decimals(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            if (!isDecimal(peek())) return false;
            ++at_;
        }
        return true;
    }
    size_t decimalRun() { return run(isDecimal); }
    size_t hexRun() { return run([](char c) { return hexValue(c) >= 0; }); }
    size_t blanks() { return run(isBlank); }
    bool level() {
        if (end() || !isLevel(peek())) return false;
        ++at_;
        return true;
    }
    // Up to the next `stop`, which must come and must not follow one of `refused`.
    bool upTo(char stop, std::string_view refused = "") {
        while (!end() && peek() != stop) {
            if (refused.find(peek()) != std::string_view::npos) return false;
            ++at_;
        }
        return !end();
    }

  private:
    template <typename Predicate>
    size_t run(Predicate accepts) {
        const size_t from = at_;
        while (!end() && accepts(text_[at_])) ++at_;
        return at_ - from;
    }

    std::string_view text_;
    size_t at_;
};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// xxd's "00000010: ", the end of it, or none.
std::optional<size_t> xxdOffset(std::string_view line) {
    Cursor at(line, 0);
    at.blanks();
    if (at.hexRun() == 0 || !at.is(':') || !isBlank(at.peek())) return std::nullopt;
    return at.at() + 1;
}

// A `hexdump -C` offset, "00000010" (eight digits or more), and where it ends.
std::optional<std::pair<uint64_t, size_t>> hexdumpOffset(std::string_view line) {
    Cursor at(line, 0);
    const size_t digits = at.hexRun();
    if (digits < 8 || digits > 16) return std::nullopt;
    uint64_t offset = 0;
    for (size_t i = 0; i < digits; ++i) offset = offset << 4 | static_cast<uint64_t>(hexValue(line[i]));
    return std::make_pair(offset, digits);
}

// `od`'s offset column before words: seven octal or decimal digits, or six
// hex digits with -Ax, and where it ends; none for any other line.
std::optional<size_t> odOffset(std::string_view line) {
    Cursor at(line, 0);
    at.blanks();
    const size_t digits = at.hexRun();
    if ((digits != 6 && digits != 7) || !(at.end() || isBlank(at.peek()))) return std::nullopt;
    return at.at();
}

// The ways the reader skips or fills in text, each counted for one note.
enum class Skip {
    LogcatTimestamp,
    LogcatBrief,
    XxdOffset,
    XxdText,
    HexdumpOffset,
    HexdumpText,
    HexdumpRepeat,
    OdOffset,
    TextBefore,
    OtherSource,
    NotLogcat,
    NoHex,
};

struct SkipKind {
    const char* note;  // "skipped the xxd offset", completed by the lines
};

constexpr std::array<SkipKind, 12> kSkips = {{
        {"skipped the logcat timestamp, level and tag"},
        {"skipped the logcat level and tag"},
        {"skipped the xxd offset"},
        {"skipped the xxd text column"},
        {"skipped the hexdump offset"},
        {"skipped the hexdump text column"},
        {"repeated the row before hexdump's * (identical rows)"},
        {"skipped the od offset"},
        {"skipped the text before the bytes"},
        {"skipped the message of another tag or pid"},
        {"skipped text that is no logcat message"},
        {"skipped a logcat message that does not begin with hex"},
}};

struct Skipped {
    size_t count = 0;
    size_t first = 0;
    size_t last = 0;
    std::string example;  // for text before the bytes: the first such text
};

}  // namespace

HexTextError::HexTextError(size_t line, size_t column, const std::string& reason)
    : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason),
      line_(line), column_(column), reason_(reason) {}

bool isHexDigit(char c) { return hexValue(c) >= 0; }

std::optional<LogcatHead> readLogcatHead(std::string_view line) {
    LogcatHead head;
    Cursor at(line, 0);
    at.blanks();
    const size_t timeStart = at.at();
    Cursor date = at;
    Cursor year = date;
    if (year.decimals(4) && year.is('-')) date = year;
    const bool timed = date.decimals(2) && date.is('-') && date.decimals(2) && date.blanks() > 0 &&
                       date.decimals(2) && date.is(':') && date.decimals(2) && date.is(':') && date.decimals(2) &&
                       (!date.is('.') || date.decimalRun() > 0) && isBlank(date.peek());
    if (timed) {
        head.time = std::string(line.substr(timeStart, date.at() - timeStart));
        date.blanks();
        at = date;
        // threadtime: "1234  5678 D Tag: "
        Cursor threadtime = at;
        const size_t pidStart = threadtime.at();
        const size_t pidDigits = threadtime.decimalRun();
        const size_t pidEnd = threadtime.at();
        if (pidDigits > 0 && threadtime.blanks() > 0 && threadtime.decimalRun() > 0 && threadtime.blanks() > 0 &&
            threadtime.level() && threadtime.blanks() > 0) {
            const size_t tagStart = threadtime.at();
            if (!threadtime.upTo(':')) return std::nullopt;
            head.pid = std::string(line.substr(pidStart, pidEnd - pidStart));
            head.tag = std::string(trimmed(line.substr(tagStart, threadtime.at() - tagStart)));
            threadtime.is(':');
            threadtime.is(' ');
            head.end = threadtime.at();
            return head;
        }
    }
    // time and brief: "D/Tag( 1234): "
    if (!(at.level() && at.is('/'))) return std::nullopt;
    const size_t tagStart = at.at();
    if (!at.upTo('(', ":")) return std::nullopt;
    head.tag = std::string(trimmed(line.substr(tagStart, at.at() - tagStart)));
    at.is('(');
    at.blanks();
    const size_t pidStart = at.at();
    if (at.decimalRun() == 0) return std::nullopt;
    head.pid = std::string(line.substr(pidStart, at.at() - pidStart));
    if (!(at.is(')') && at.is(':'))) return std::nullopt;
    at.is(' ');
    head.end = at.at();
    return head;
}

const SourceLine* lineAt(const std::vector<SourceLine>& lines, size_t index) {
    const auto after = std::upper_bound(lines.begin(), lines.end(), index,
                                        [](size_t byte, const SourceLine& line) { return byte < line.firstByte; });
    return after == lines.begin() ? nullptr : &*(after - 1);
}

const SourceLine* otherSourceIn(const std::vector<SourceLine>& lines, size_t begin, size_t end) {
    const SourceLine* first = lineAt(lines, begin);
    if (first == nullptr) return nullptr;
    for (const SourceLine* line = first + 1; line != lines.data() + lines.size() && line->firstByte < end; ++line) {
        if (!line->sameSource(*first)) return line;
    }
    return nullptr;
}

const SourceLine* HexText::lineOf(size_t index) const { return index < bytes.size() ? lineAt(lines, index) : nullptr; }

class HexTextReader::State {
  public:
    explicit State(ReadOptions options)
        : options_(std::move(options)), clock_(options_.year != 0 ? options_.year : currentYear()) {}

    void line(std::string_view text) {
        // A line that throws leaves the reader as it was before it, but for
        // the count of lines, so that a caller may skip the line and go on.
        const Undo undo{result_.bytes.size(), result_.lines.size(), half_,         hexdumpRow_,
                        dumpBase_,            dumpFirstOffset_,     repeatPending_, repeatLine_,
                        skipped_,             plainItems_,          eightDigitItems_, clock_};
        try {
            readLine(text);
        } catch (const HexTextError&) {
            result_.bytes.resize(undo.bytes);
            result_.lines.resize(undo.lines);
            half_ = undo.half;
            hexdumpRow_ = undo.hexdumpRow;
            dumpBase_ = undo.dumpBase;
            dumpFirstOffset_ = undo.dumpFirstOffset;
            repeatPending_ = undo.repeatPending;
            repeatLine_ = undo.repeatLine;
            skipped_ = undo.skipped;
            plainItems_ = undo.plainItems;
            eightDigitItems_ = undo.eightDigitItems;
            clock_ = undo.clock;
            throw;
        }
    }

    // The bytes and lines read so far, handed over; the reader goes on
    // counting bytes from where they end.
    HexText drain() {
        HexText drained;
        drained.bytes = std::move(result_.bytes);
        drained.lines = std::move(result_.lines);
        drained_ += drained.bytes.size();
        result_.bytes.clear();
        result_.lines.clear();
        return drained;
    }

  private:
    void readLine(std::string_view text) {
        ++number_;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        text_ = text;
        lineStarted_ = false;
        firstItemEnd_ = std::string_view::npos;
        source_ = SourceLine{};
        const std::optional<LogcatHead> head = readLogcatHead(text);
        if (filtering() && !(head && chosen(*head))) {
            if (head) {
                skip(Skip::OtherSource);
            } else {
                skip(Skip::NotLogcat, text);
            }
            return;
        }
        size_t from = 0;
        size_t to = text.size();
        if (readHexdumpLine(from, to)) {
            finishLine();
            return;
        }
        hexdumpRow_.clear();
        if (head) {
            skip(head->time.empty() ? Skip::LogcatBrief : Skip::LogcatTimestamp);
            keepSource(*head);
            readLogcatMessage(head->end, to);
            finishLine();
            return;
        }
        if (const std::optional<size_t> end = xxdOffset(text)) {
            from = *end;
            skip(Skip::XxdOffset);
            // xxd's text column follows the hex after two spaces, and may
            // hold anything, hex digits included.
            const size_t column = text.find("  ", from);
            if (column != std::string_view::npos) {
                to = column;
                skip(Skip::XxdText);
            }
        } else if (const std::optional<size_t> end = options_.words ? odOffset(text) : std::nullopt) {
            from = *end;
            skip(Skip::OdOffset);
        }
        readText(from, to);
        finishLine();
    }

  public:
    HexText finish() {
        if (half_.value >= 0) {
            throw HexTextError(half_.line, half_.column + 1,
                               "an odd number of hex digits leaves half a byte at the end");
        }
        if (repeatPending_) {
            throw HexTextError(repeatLine_, 1, "hexdump's * is not followed by the offset it repeats to");
        }
        result_.notes = notes();
        result_.eightDigitItems = plainItems_ > 0 && eightDigitItems_ == plainItems_;
        return std::move(result_);
    }

    std::vector<std::string> notes() const {
        std::vector<std::string> notes;
        for (size_t kind = 0; kind < kSkips.size(); ++kind) {
            const Skipped& skipped = skipped_[kind];
            if (skipped.count == 0) continue;
            std::string note = std::string(kSkips[kind].note) + " on ";
            note += skipped.count == 1 ? "line " + std::to_string(skipped.first)
                                       : std::to_string(skipped.count) + " lines (" + std::to_string(skipped.first) +
                                                 " to " + std::to_string(skipped.last) + ")";
            if (!skipped.example.empty()) note += (skipped.count == 1 ? ": " : ", first ") + skipped.example;
            notes.push_back(std::move(note));
        }
        return notes;
    }

  private:
    [[noreturn]] void fail(size_t at, const std::string& reason) const { throw HexTextError(number_, at + 1, reason); }

    void skip(Skip kind, std::string_view example = {}) { skipOn(number_, kind, example); }

    void skipOn(size_t line, Skip kind, std::string_view example = {}) {
        Skipped& skipped = skipped_[static_cast<size_t>(kind)];
        if (skipped.count++ == 0) {
            skipped.first = line;
            if (!example.empty()) skipped.example = quotedExcerpt(example);
        }
        skipped.last = line;
    }

    // A byte begins at column `at` of the line.
    void beginByte(size_t at) {
        if (lineStarted_) return;
        lineStarted_ = true;
        lineFirstByte_ = byteCount();
        lineColumn_ = at;
    }

    [[noreturn]] void tooLarge() const {
        throw HexTextTooLarge(number_, 1,
                              "the text stands for more than " + std::to_string(options_.maxBytes) + " bytes");
    }

    void push(uint8_t byte) {
        if (result_.bytes.size() >= options_.maxBytes) tooLarge();
        result_.bytes.push_back(byte);
    }

    bool filtering() const { return !options_.tags.empty() || !options_.pids.empty(); }

    bool chosen(const LogcatHead& head) const {
        const auto among = [](const std::vector<std::string>& wanted, const std::string& value) {
            return wanted.empty() || std::find(wanted.begin(), wanted.end(), value) != wanted.end();
        };
        return among(options_.tags, head.tag) && among(options_.pids, head.pid);
    }

    // Every chosen line's time goes through the clock, bytes or not, so that
    // it sees the log cross New Year.
    void keepSource(const LogcatHead& head) {
        source_.logcat = true;
        source_.time = upTo(head.time, kMaxLogField);
        source_.tag = upTo(head.tag, kMaxLogField);
        source_.pid = upTo(head.pid, kMaxLogField);
        if (!head.time.empty()) source_.millis = clock_.millis(head.time);
    }

    void finishLine() {
        if (!lineStarted_) return;
        source_.firstByte = lineFirstByte_;
        source_.line = number_;
        result_.lines.push_back(std::move(source_));
    }

    void readText(size_t from, size_t to) {
        if (!readBytesLiterals(from, to)) readMessage(from, to);
    }

    // A logcat message is free text: one whose first word is not bytes is
    // another message of the tag ("capture done"), skipped and counted,
    // while a fault after a whole item of bytes is reported.
    void readLogcatMessage(size_t from, size_t to) {
        const size_t bytesBefore = result_.bytes.size();
        const Nibble halfBefore = half_;
        const Skipped textBefore = skipped_[static_cast<size_t>(Skip::TextBefore)];
        try {
            readText(from, to);
        } catch (const HexTextTooLarge&) {
            throw;
        } catch (const HexTextError& error) {
            const bool inFirstItem = error.line() == number_ && error.column() - 1 < firstItemEnd_;
            if (!inFirstItem && (lineStarted_ || result_.bytes.size() != bytesBefore)) throw;
            result_.bytes.resize(bytesBefore);
            lineStarted_ = false;
            half_ = halfBefore;
            skipped_[static_cast<size_t>(Skip::TextBefore)] = textBefore;
        }
        const bool heldHex = lineStarted_ || result_.bytes.size() != bytesBefore || half_.value != halfBefore.value;
        if (!heldHex) skip(Skip::NoHex, text_.substr(from, to - from));
    }

    // A `hexdump -C` row, "00000010  14 00 00 00 ...  |....|", or, after
    // one, a "*" for rows like the one before it or the offset that ends the
    // dump. False for any other line.
    bool readHexdumpLine(size_t& from, size_t& to) {
        const std::string_view text = text_;
        const auto offset = hexdumpOffset(text);
        const size_t bar = text.find('|');
        const bool row = offset && text.substr(offset->second, 2) == "  " && bar != std::string_view::npos &&
                         text.find_last_not_of(" \t\r") == text.rfind('|') && bar > offset->second;
        const bool inDump = !hexdumpRow_.empty() || repeatPending_;
        const std::string_view trimmed = text.substr(0, text.find_last_not_of(" \t\r") + 1);
        if (inDump && trimmed == "*") {
            repeatPending_ = true;
            repeatLine_ = number_;
            return true;
        }
        const bool endOffset = inDump && offset && offset->second == trimmed.size();
        if (repeatPending_ && trimmed.empty()) return true;
        if (repeatPending_ && !row && !endOffset) {
            fail(0, "hexdump's * on line " + std::to_string(repeatLine_) + " is not followed by the offset it repeats to");
        }
        if (!row && !endOffset) return false;
        if (repeatPending_) repeatRows(offset->first);
        if (hexdumpRow_.empty() && !endOffset) {
            dumpBase_ = byteCount();
            dumpFirstOffset_ = offset->first;
        }
        skip(Skip::HexdumpOffset);
        if (endOffset) {
            hexdumpRow_.clear();
            return true;
        }
        from = offset->second;
        to = bar;
        skip(Skip::HexdumpText);
        const size_t rowStart = result_.bytes.size();
        scan(from, to);
        hexdumpRow_.assign(result_.bytes.begin() + static_cast<std::ptrdiff_t>(rowStart), result_.bytes.end());
        if (hexdumpRow_.empty()) fail(from, "a hexdump row without bytes");
        return true;
    }

    // Fills in the rows a "*" stands for, up to the dump's `offset`.
    void repeatRows(uint64_t offset) {
        repeatPending_ = false;
        const uint64_t have = byteCount() - dumpBase_ + dumpFirstOffset_;
        const uint64_t row = hexdumpRow_.size();
        if (row == 0 || offset < have || (offset - have) % row != 0) {
            fail(0, "hexdump's * on line " + std::to_string(repeatLine_) +
                            " stands for whole rows like the one before it, which do not end at this offset");
        }
        // Refused before a byte of it is held: a far offset stands for gigabytes.
        const size_t start = result_.bytes.size();
        if (offset - have > options_.maxBytes - std::min(options_.maxBytes, start)) tooLarge();
        for (uint64_t filled = 0; filled < offset - have; filled += row) {
            result_.bytes.insert(result_.bytes.end(), hexdumpRow_.begin(), hexdumpRow_.end());
        }
        // A row of its own in the map of lines: the "*" line.
        if (result_.bytes.size() > start) {
            SourceLine repeat;
            repeat.firstByte = drained_ + start;
            repeat.line = repeatLine_;
            result_.lines.push_back(std::move(repeat));
        }
        skipOn(repeatLine_, Skip::HexdumpRepeat);
    }

    // Python bytes literals, b'T\x00\x00\x00', one or several on the line,
    // perhaps after a label; false when the line has none.
    bool readBytesLiterals(size_t from, size_t to) {
        const std::string_view text = text_;
        size_t start = std::string_view::npos;
        for (size_t at = from; at + 1 < to; ++at) {
            const bool opens = (text[at] == 'b' || text[at] == 'B') && (text[at + 1] == '\'' || text[at + 1] == '"');
            const bool wordStart = at == from || isBlank(text[at - 1]) || std::string_view("=(:[,").find(text[at - 1]) != std::string_view::npos;
            if (opens && wordStart) {
                start = at;
                break;
            }
        }
        if (start == std::string_view::npos) return false;
        if (text.substr(from, start - from).find_first_not_of(" \t") != std::string_view::npos) {
            skip(Skip::TextBefore, text.substr(from, start - from));
        }
        size_t at = start;
        while (true) {
            at = readBytesLiteral(at, to);
            while (at < to && (isBlank(text[at]) || text[at] == ',' || text[at] == ')' || text[at] == ']')) ++at;
            if (at >= to) return true;
            if (!(at + 1 < to && (text[at] == 'b' || text[at] == 'B') && (text[at + 1] == '\'' || text[at + 1] == '"'))) {
                fail(at, shown(text[at]) + " follows a bytes literal");
            }
        }
    }

    // One literal at `at` (its b); the column after its closing quote.
    size_t readBytesLiteral(size_t at, size_t to) {
        const std::string_view text = text_;
        const size_t opening = at;
        const char quote = text[at + 1];
        at += 2;
        // The text before a byte is the text before the literal.
        const auto add = [&](uint8_t byte) {
            beginByte(opening);
            push(byte);
        };
        while (at < to && text[at] != quote) {
            const char c = text[at];
            if (static_cast<unsigned char>(c) >= 0x80 || (c < 0x20 && c != '\t')) {
                fail(at, shown(c) + " cannot stand in a bytes literal, which holds ASCII text only");
            }
            if (c != '\\') {
                add(static_cast<uint8_t>(c));
                ++at;
                continue;
            }
            if (at + 1 >= to) fail(at, "a bytes literal ends in the middle of an escape");
            const char escape = text[at + 1];
            static constexpr std::string_view kSimple = "\\'\"abfnrtv";
            static constexpr std::string_view kMeaning = "\\'\"\a\b\f\n\r\t\v";
            if (const size_t simple = kSimple.find(escape); simple != std::string_view::npos) {
                add(static_cast<uint8_t>(kMeaning[simple]));
                at += 2;
            } else if (escape == 'x') {
                if (at + 3 >= to || hexValue(text[at + 2]) < 0 || hexValue(text[at + 3]) < 0) {
                    fail(at, "\\x in a bytes literal takes two hex digits");
                }
                add(static_cast<uint8_t>(hexValue(text[at + 2]) << 4 | hexValue(text[at + 3])));
                at += 4;
            } else if (escape >= '0' && escape <= '7') {
                unsigned value = 0;
                size_t digits = 0;
                for (; digits < 3 && at + 1 + digits < to && text[at + 1 + digits] >= '0' && text[at + 1 + digits] <= '7';
                     ++digits) {
                    value = value * 8 + static_cast<unsigned>(text[at + 1 + digits] - '0');
                }
                if (value > 0xff) fail(at, "the octal escape is more than a byte");
                add(static_cast<uint8_t>(value));
                at += 1 + digits;
            } else {
                fail(at, "\\" + std::string(1, escape) + " is not an escape of a bytes literal");
            }
        }
        if (at >= to) fail(opening, "the bytes literal has no closing " + std::string(1, quote));
        return at + 1;
    }

    // Plain hex, after the last word that ends in ':' or '=' when there is
    // one: "D HwcDump: parcel(84 bytes): 54 00 ...". Only such a label marks
    // text, so that a mistyped digit inside hex is still an error.
    void readMessage(size_t from, size_t to) {
        const std::string_view text = text_;
        size_t labelEnd = std::string_view::npos;
        for (size_t at = from; at < to; ++at) {
            const bool wordEnd = at + 1 == to || isSeparator(text[at + 1]);
            if ((text[at] == ':' || text[at] == '=') && wordEnd) labelEnd = at + 1;
        }
        if (labelEnd != std::string_view::npos) {
            skip(Skip::TextBefore, text.substr(from, labelEnd - from));
            from = labelEnd;
        }
        scan(from, to);
    }

    static bool isSeparator(char c) { return isBlank(c) || c == ','; }

    // Half a byte waiting for its second digit, and where it stands.
    struct Nibble {
        int value = -1;
        size_t line = 0;
        size_t column = 0;  // counted from 0
    };

    // A byte that begins at `column` of `line`: a byte begun on the line
    // before belongs to that line.
    void add(size_t line, size_t column, uint8_t byte) {
        if (line == number_) beginByte(column);
        push(byte);
    }

    // The items of [from, to): runs of characters between blanks and commas.
    void scan(size_t from, size_t to) {
        for (size_t at = from; at < to;) {
            if (isSeparator(text_[at])) {
                ++at;
                continue;
            }
            size_t end = at;
            while (end < to && !isSeparator(text_[end])) ++end;
            readItem(at, end, commaBeside(from, to, at, end));
            at = end;
        }
    }

    bool commaBeside(size_t from, size_t to, size_t at, size_t end) const {
        while (at > from && isBlank(text_[at - 1])) --at;
        while (end < to && isBlank(text_[end])) ++end;
        return (at > from && text_[at - 1] == ',') || (end < to && text_[end] == ',');
    }

    // An item set off by a comma stands alone, as a C array or a list prints
    // bytes: a single digit is that byte's value, and no half byte crosses
    // the comma. Other items pair their digits, across blanks too.
    void readItem(size_t from, size_t to, bool alone) {
        if (firstItemEnd_ == std::string_view::npos) firstItemEnd_ = to;
        const std::string_view item = text_.substr(from, to - from);
        const bool digitsOnly = std::all_of(item.begin(), item.end(), isHexDigit);
        if (digitsOnly) {
            ++plainItems_;
            if (item.size() == 8) ++eightDigitItems_;
        }
        if (half_.value >= 0 && alone) {
            throw HexTextError(half_.line, half_.column + 1,
                               "half a byte is left before an item set off by a comma, which stands alone");
        }
        if (half_.value < 0 && options_.words && readWord(from, item)) return;
        if (half_.value < 0 && alone && digitsOnly && item.size() == 1) {
            add(number_, from, static_cast<uint8_t>(hexValue(item[0])));
            return;
        }
        readDigits(from, to);
        if (alone && half_.value >= 0) {
            fail(from, std::string(item) +
                               " has an odd number of hex digits: between commas, one digit is a byte's value and "
                               "more are whole bytes");
        }
    }

    // "00000014" or "0x00000014": a 32-bit number, least significant byte first.
    bool readWord(size_t from, std::string_view item) {
        std::string_view digits = item;
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.remove_prefix(2);
        if (digits.size() != 8 || !std::all_of(digits.begin(), digits.end(), isHexDigit)) return false;
        uint32_t word = 0;
        for (char digit : digits) word = word << 4 | static_cast<uint32_t>(hexValue(digit));
        for (int shift = 0; shift < 32; shift += 8) add(number_, from, static_cast<uint8_t>(word >> shift));
        return true;
    }

    std::string zeroXRefusal(std::string_view item, size_t digits) const {
        std::string reason = std::string(item) + " is not a byte: a 0x-prefixed item has one or two hex digits";
        if (digits == 8 && !options_.words) reason += "; with " + options_.wordsOption + ", eight are a 32-bit word";
        return reason;
    }

    // The characters of one item: digit pairs, 0xNN and \xNN, and bytes
    // joined by ':' or '-'.
    void readDigits(size_t from, size_t to) {
        const std::string_view text = text_;
        const auto isDigitAt = [&](size_t at) { return at < to && hexValue(text[at]) >= 0; };
        for (size_t at = from; at < to; ++at) {
            const char c = text[at];
            const char next = at + 1 < to ? text[at + 1] : '\0';
            if (half_.value < 0 && c == '0' && (next == 'x' || next == 'X')) {
                size_t end = at + 2;
                while (isDigitAt(end)) ++end;
                const size_t digits = end - at - 2;
                if (digits == 0 || digits > 2) fail(at, zeroXRefusal(text.substr(at, end - at), digits));
                int value = 0;
                for (size_t i = at + 2; i < end; ++i) value = value << 4 | hexValue(text[i]);
                add(number_, at, static_cast<uint8_t>(value));
                at = end - 1;
                continue;
            }
            if (half_.value < 0 && c == '\\' && next == 'x') {
                if (!isDigitAt(at + 2) || !isDigitAt(at + 3) || isDigitAt(at + 4)) fail(at, "\\x takes two hex digits");
                add(number_, at, static_cast<uint8_t>(hexValue(text[at + 2]) << 4 | hexValue(text[at + 3])));
                at += 3;
                continue;
            }
            // "54:00:00:00", "54-00-00-00": between whole bytes only.
            if ((c == ':' || c == '-') && half_.value < 0 && at > from && hexValue(text[at - 1]) >= 0 &&
                hexValue(next) >= 0) {
                continue;
            }
            const int digit = hexValue(c);
            if (digit < 0) fail(at, shown(c) + " is not a hex digit");
            if (half_.value < 0) {
                half_ = Nibble{digit, number_, at};
            } else {
                add(half_.line, half_.column, static_cast<uint8_t>(half_.value << 4 | digit));
                half_.value = -1;
            }
        }
    }

    // The bytes read so far, those drained included.
    size_t byteCount() const { return drained_ + result_.bytes.size(); }

    // What a line that throws puts back.
    struct Undo {
        size_t bytes;
        size_t lines;
        Nibble half;
        std::vector<uint8_t> hexdumpRow;
        size_t dumpBase;
        uint64_t dumpFirstOffset;
        bool repeatPending;
        size_t repeatLine;
        std::array<Skipped, kSkips.size()> skipped;
        size_t plainItems;
        size_t eightDigitItems;
        LogClock clock;
    };

    ReadOptions options_;
    LogClock clock_;
    HexText result_;
    size_t drained_ = 0;
    size_t number_ = 0;
    std::string_view text_;
    // The line's source, kept from its logcat head.
    SourceLine source_;
    // Where the line's first item of digits ends.
    size_t firstItemEnd_ = std::string_view::npos;
    // The line's first byte, where it begins.
    bool lineStarted_ = false;
    size_t lineFirstByte_ = 0;
    size_t lineColumn_ = 0;
    Nibble half_;
    // A `hexdump -C` dump: its last row, the bytes read before it began and
    // its first offset, and a "*" waiting for the offset it repeats to.
    std::vector<uint8_t> hexdumpRow_;
    size_t dumpBase_ = 0;
    uint64_t dumpFirstOffset_ = 0;
    bool repeatPending_ = false;
    size_t repeatLine_ = 0;
    std::array<Skipped, kSkips.size()> skipped_{};
    // Items of bare digits, and how many of them had eight.
    size_t plainItems_ = 0;
    size_t eightDigitItems_ = 0;
};

namespace {

ReadOptions limitedTo(size_t maxBytes) {
    ReadOptions options;
    options.maxBytes = maxBytes;
    return options;
}

}  // namespace

HexTextReader::HexTextReader(size_t maxBytes) : HexTextReader(limitedTo(maxBytes)) {}
HexTextReader::HexTextReader(ReadOptions options) : state_(std::make_unique<State>(std::move(options))) {}
HexTextReader::~HexTextReader() = default;

void HexTextReader::line(std::string_view text) { state_->line(text); }

HexText HexTextReader::finish() { return state_->finish(); }

HexText HexTextReader::drain() { return state_->drain(); }

std::vector<std::string> HexTextReader::notes() const { return state_->notes(); }

HexText readHexText(std::string_view text, size_t maxBytes) { return readHexText(text, limitedTo(maxBytes)); }

HexText readHexText(std::string_view text, ReadOptions options) {
    HexTextReader reader(std::move(options));
    size_t start = 0;
    // The end of the last line is not the start of another.
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        reader.line(text.substr(start, end - start));
        start = end + 1;
    }
    return reader.finish();
}

}  // namespace hex_text
