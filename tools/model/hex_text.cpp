/*
 * Checks the options that go with hex text, reads such text into bytes, and recognises two likely
 * mix-ups: words read as bytes, and text passed as binary. Bad options and unreadable text end in
 * a UsageError, while a suspected mix-up is only described in a string, empty when there is
 * nothing to say. The checks look at the bytes alone and leave them unchanged.
 */
#include "tools/model/hex_text.h"

#include "tools/cli/io.h"
#include "tools/cli/quoting.h"
#include "tools/cli/report.h"

#include <string_view>

namespace graphics_parcel {

hex_text::ReadOptions hexReadOptions(const InputOptions& input) {
    if (!input.hex && (!input.tags.empty() || !input.pids.empty() || input.hexWords)) {
        // With several of these options given, the message names just one: --hex-words before
        // --tag, and --tag before --pid.
        throw UsageError(std::string(input.hexWords ? "--hex-words" : !input.tags.empty() ? "--tag" : "--pid") +
                         " reads hex text; add --hex");
    }
    for (const std::string& pid : input.pids) {
        // find_first_not_of also returns npos for an empty text, so that case needs its own test.
        // The pid stays text and goes to the reader as typed.
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) {
            throw UsageError("--pid " + excerpt(pid) + ": expected a process id, a whole number as logcat prints it");
        }
    }
    hex_text::ReadOptions options;
    options.maxBytes = kMaxInput;
    options.words = input.hexWords;
    options.wordsOption = "--hex-words";
    options.tags = input.tags;
    options.pids = input.pids;
    return options;
}

std::string wordsReadAsBytes(const hex_text::HexText& text) {
    const std::vector<uint8_t>& bytes = text.bytes;
    // Four bytes are needed to form one size header; the indexing below relies on it.
    if (!text.eightDigitItems || bytes.size() < 4) return std::string();
    // The same four bytes are taken in both orders. The item 00000010 becomes 00 00 00 10, which
    // is 268435456 with the lowest byte first and 16 with the highest first; in an input of 64
    // bytes only the 16 is plausible, so the warning is given.
    const uint32_t asBytes = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    const uint32_t asWord = bytes[3] | bytes[2] << 8 | bytes[1] << 16 | static_cast<uint32_t>(bytes[0]) << 24;
    // A size counts its own four bytes and cannot pass the end of the input.
    const auto plausible = [&](uint32_t size) { return size >= 4 && size <= bytes.size(); };
    if (plausible(asBytes) || !plausible(asWord)) return std::string();
    // The size is printed as signed, so one with the top bit set shows as negative.
    return "--hex input: every item has eight digits, and read as bytes the first size header is " +
           std::to_string(static_cast<int32_t>(asBytes)) + ", beyond the " + std::to_string(bytes.size()) +
           " bytes read; read as 32-bit words, as od -tx4 and a %08x log print them, it is " + std::to_string(asWord) +
           ": add --hex-words";
}

hex_text::HexText readHexInput(const std::string& file, const hex_text::ReadOptions& options,
                               std::vector<std::string>& warnings, const std::string& source) {
    hex_text::HexTextReader reader(options);
    hex_text::HexText text;
    try {
        forEachInputLine(file, [&](std::string_view line) { reader.line(line); });
        text = reader.finish();
    } catch (const hex_text::HexTextTooLarge&) {
        throw UsageError(tooLarge("the parcel data in the hex text", kMaxInput));
    } catch (const hex_text::HexTextError& error) {
        throw UsageError("--hex input: " + std::string(error.what()));
    }
    // Text that was all skipped says why in the refusal, not in notes before a failed read.
    if (text.bytes.empty() && !text.notes.empty()) {
        std::string skipped;
        for (const std::string& note : text.notes) skipped += "; " + note;
        throw UsageError("--hex input: no bytes" + skipped);
    }
    // Notes are printed at once and need `source` here; the errors above leave it out because
    // readCapture puts it in front of them.
    for (const std::string& note : text.notes) printError("note: " + source + "--hex input: " + note);
    const std::string words = wordsReadAsBytes(text);
    if (!words.empty()) warnings.push_back(words);
    return text;
}

std::string textInsteadOfBytes(const std::vector<uint8_t>& bytes) {
    bool hexOnly = true;
    // The size of the input stands for "no visible character yet".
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
    // An empty input leaves hexOnly true, so without this test it would be reported as hex digits.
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
