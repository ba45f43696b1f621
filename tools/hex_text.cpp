/*
 * Reads hex text into bytes and recognises binary input that is really text. Lines go one by one
 * to a shared reader, which is asked for its result after the last of them; its two error types
 * leave here as UsageError, so callers handle bad hex like other bad input. The text check is
 * independent of that: it looks at bytes already in memory and returns a message or an empty
 * string, leaving the decision to its caller.
 */
#include "hex_text.h"

#include "io.h"
#include "report.h"

#include <string_view>

namespace graphics_parcel {

hex_text::HexText readHexInput(const std::string& file, const std::string& source) {
    hex_text::HexTextReader reader(kMaxInput);
    hex_text::HexText text;
    try {
        forEachInputLine(file, [&](std::string_view line) { reader.line(line); });
        text = reader.finish();
    } catch (const hex_text::HexTextTooLarge&) {
        throw UsageError(tooLarge("the parcel data in the hex text", kMaxInput));
    } catch (const hex_text::HexTextError& error) {
        throw UsageError("--hex input: " + std::string(error.what()));
    }
    // Reached only when the whole text was accepted; a refused input prints no notes.
    for (const std::string& note : text.notes) printError("note: " + source + "--hex input: " + note);
    return text;
}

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
        hexOnly = hexOnly && (space || hex_text::isHexDigit(static_cast<char>(byte)));
    }
    // The loop leaves hexOnly true for empty input, so this test has to come before the next one.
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
