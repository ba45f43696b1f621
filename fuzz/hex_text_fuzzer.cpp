// The hex text reader over any text: it reads it or refuses it with a line
// and column inside the text, never more bytes than allowed, and what it
// keeps of a line stays bounded whatever the line holds. The input is a flag
// byte, then the text:
//   bit 0  items of eight digits are words
//   bit 1  only logcat lines of tag "HwcDump" are read
//   bit 2  only logcat lines of pid "1234" are read
//   bit 3  the limit is 64 bytes instead of 1 MiB

#include "fuzz/fuzz_support.h"
#include "hex_text/hex_text.h"

#include <algorithm>
#include <string_view>

namespace {

// Lines as the reader counts them: split at '\n', the end not starting one.
size_t linesIn(std::string_view text) {
    size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    graphics_fuzz::Input input(data, size);
    const auto flags = input.take<uint8_t>();
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    hex_text::ReadOptions options;
    options.words = (flags & 1) != 0;
    if ((flags & 2) != 0) options.tags = {"HwcDump"};
    if ((flags & 4) != 0) options.pids = {"1234"};
    options.maxBytes = (flags & 8) != 0 ? 64 : size_t{1} << 20;
    options.year = 2026;
    try {
        const hex_text::HexText read = hex_text::readHexText(text, options);
        graphics_fuzz::require(read.bytes.size() <= options.maxBytes, "more bytes than the limit");
        size_t previousByte = 0, previousLine = 0;
        for (const hex_text::SourceLine& line : read.lines) {
            graphics_fuzz::require(line.firstByte < read.bytes.size(), "a line's first byte beyond the bytes");
            graphics_fuzz::require(previousLine == 0 || line.firstByte > previousByte, "lines out of byte order");
            graphics_fuzz::require(line.line > previousLine && line.line <= linesIn(text), "a line number out of order");
            graphics_fuzz::require(line.time.size() <= hex_text::kMaxLogField && line.tag.size() <= hex_text::kMaxLogField &&
                                           line.pid.size() <= hex_text::kMaxLogField,
                                   "a line keeps more than its bound");
            graphics_fuzz::require(line.logcat || (line.tag.empty() && line.pid.empty()), "a source without logcat");
            graphics_fuzz::require(options.tags.empty() || line.tag == "HwcDump", "a line of another tag");
            graphics_fuzz::require(options.pids.empty() || line.pid == "1234", "a line of another pid");
            previousByte = line.firstByte;
            previousLine = line.line;
        }
        for (const std::string& note : read.notes) graphics_fuzz::require(note.size() < 256, "a note without bound");
    } catch (const hex_text::HexTextError& error) {
        graphics_fuzz::require(error.line() >= 1 && error.line() <= std::max<size_t>(linesIn(text), 1),
                               "a refusal outside the text's lines");
        graphics_fuzz::require(error.column() >= 1, "a refusal before the line");
    }
    return 0;
}
