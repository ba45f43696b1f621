// Hex text as people paste it, read into bytes: bare digit pairs in either
// case, 0x-prefixed bytes, \xNN escapes, Python bytes literals, bytes
// separated by commas, colons or dashes; xxd and `hexdump -C` dumps with
// their offsets and text columns; log lines with a timestamp, tag or any
// label before the bytes. What is not bytes is skipped and noted, and every
// line that holds bytes is remembered with its logcat time, pid and tag, so
// that a byte can be traced back to the log line it came from. A log that
// interleaves many tags and processes is read for the chosen ones only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hex_text {

// A line of the text that holds bytes. Only the few fields a message or a
// log column shows are kept, each cut to kMaxLogField bytes, so that a line
// costs the same however long its text before the bytes.
constexpr size_t kMaxLogField = 128;

struct SourceLine {
    size_t firstByte = 0;  // the index of the first byte that begins on the line
    size_t line = 0;       // counted from 1, over every line of the text
    bool logcat = false;   // the line began with a logcat head
    std::string time;      // as written, "12-21 07:15:08.123"; empty in the brief format
    std::string tag;
    std::string pid;
    std::optional<int64_t> millis;  // the time on one axis (log_time.h); none without a readable time

    // Lines of one source: the same process logging under the same tag.
    bool sameSource(const SourceLine& other) const {
        return logcat == other.logcat && pid == other.pid && tag == other.tag;
    }
};

// The line where the byte at `index` begins: the last whose first byte lies at
// or before it; null before the first.
const SourceLine* lineAt(const std::vector<SourceLine>& lines, size_t index);

// The first line holding bytes of [begin, end) that is of another source than
// the line where `begin` stands: a record cut together from two processes'
// or tags' messages. Null when the span's bytes come from one source.
const SourceLine* otherSourceIn(const std::vector<SourceLine>& lines, size_t begin, size_t end);

struct HexText {
    std::vector<uint8_t> bytes;
    // In the order of the text, one for each line that begins a byte.
    std::vector<SourceLine> lines;
    // "skipped the xxd offset on 2 lines (1 to 2)"; empty when the text held
    // nothing but bytes.
    std::vector<std::string> notes;
    // Every item of bare digits had eight of them, as `od -tx4` and a "%08x"
    // log print 32-bit words; false when none was read so.
    bool eightDigitItems = false;

    // The line where the byte at `index` begins; null beyond the bytes.
    const SourceLine* lineOf(size_t index) const;
};

// Text that is not bytes in any form the reader knows, at a line and column
// counted from 1: what() is "line 3, column 7: 'x' is not a hex digit".
class HexTextError : public std::runtime_error {
  public:
    HexTextError(size_t line, size_t column, const std::string& reason);
    size_t line() const { return line_; }
    size_t column() const { return column_; }
    const std::string& reason() const { return reason_; }

  private:
    size_t line_;
    size_t column_;
    std::string reason_;
};

// The text stands for more bytes than the reader was allowed to hold.
class HexTextTooLarge : public HexTextError {
  public:
    using HexTextError::HexTextError;
};

// How to read: which lines, items as bytes or words, and the limits.
struct ReadOptions {
    size_t maxBytes = SIZE_MAX;  // more is refused with HexTextTooLarge, before it is held
    // Items of eight digits ("00000014", "0x00000014") are 32-bit numbers,
    // stored as the parcel holds them, least significant byte first.
    bool words = false;
    // How the caller names `words` to its user ("--hex-words"), for the
    // refusal of a word read as bytes.
    std::string wordsOption = "words";
    // When either is given, only logcat lines of one of these tags and pids
    // are read, and every other line is skipped unread.
    std::vector<std::string> tags;
    std::vector<std::string> pids;
    // The year of logcat's year-less dates, until the log crosses New Year.
    int year = 0;  // 0: the current year
};

// Reads the text a line at a time, so that a caller can feed it from a
// stream and hold only one line of it.
class HexTextReader {
  public:
    explicit HexTextReader(size_t maxBytes = SIZE_MAX);
    explicit HexTextReader(ReadOptions options);
    ~HexTextReader();
    HexTextReader(const HexTextReader&) = delete;
    HexTextReader& operator=(const HexTextReader&) = delete;

    // One line, without its '\n' (a '\r' before it is dropped too); throws
    // HexTextError, and then leaves the reader as it was before the line.
    void line(std::string_view text);
    // The bytes and lines read since the last drain, so that a stream holds
    // only what it has not yet used; their offsets count every byte read.
    // The byte limit applies to the bytes not yet drained.
    HexText drain();
    // What the lines so far skipped, as finish() notes it.
    std::vector<std::string> notes() const;
    // The bytes read; throws HexTextError when half a byte is left over.
    HexText finish();

  private:
    class State;
    std::unique_ptr<State> state_;
};

// A logcat line's head, in its threadtime, time or brief format:
// "12-21 07:15:08.123  1234  5678 D Tag: ", "12-21 07:15:08.123 D/Tag( 1234): ",
// "D/Tag( 1234): ".
struct LogcatHead {
    std::string time;  // as written, "12-21 07:15:08.123"; empty in the brief format
    std::string pid;
    std::string tag;   // without the blanks around it
    size_t end = 0;    // where the message begins
};
// None for a line that does not begin so.
std::optional<LogcatHead> readLogcatHead(std::string_view line);

// The whole text, split at '\n'.
HexText readHexText(std::string_view text, size_t maxBytes = SIZE_MAX);
HexText readHexText(std::string_view text, ReadOptions options);

bool isHexDigit(char c);

}  // namespace hex_text
