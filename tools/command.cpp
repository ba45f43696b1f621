/*
 * Carries a command from its arguments to its exit code. Parsing fills the shared Options and
 * stores the chosen action, which Commands::run then calls. For reading, readCapture loads the
 * bytes and checks the offset, and readAs decodes them and gathers failure, notes and warnings in
 * one Reading, which finish prints and turns into the exit code. Bad arguments are thrown as
 * UsageError, while a failed decode is not an exception but a state of the Reading.
 */
#include "command.h"

#include "cli_messages.h"
#include "hex_text.h"
#include "status_names.h"
#include "suggestions.h"
#include "verdicts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace graphics_parcel {

namespace {

std::string plural(size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

enum class Whole { Ok, NotANumber, TooLarge };

// Decimal digits only: no sign, no space, nothing after them.
Whole parseUnsigned(const std::string& text, uint64_t& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return Whole::NotANumber;
    value = 0;
    for (char c : text) {
        const auto digit = static_cast<unsigned>(c - '0');
        // Checked before the multiplication, since a wrapped product would pass for a small
        // number. On TooLarge, value holds just the digits taken so far.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return Whole::TooLarge;
        value = value * 10 + digit;
    }
    return Whole::Ok;
}

std::string trailingNote(const Decoded& decoded, size_t inputSize) {
    // A failed decode gets no note, as its end does not mark the end of a record. With an end of
    // 40 in 60 bytes the note reads "20 bytes after the record, @40 to @60".
    if (decoded.status != STATUS_OK || static_cast<size_t>(decoded.end) >= inputSize) return std::string();
    return std::to_string(inputSize - static_cast<size_t>(decoded.end)) + " bytes after the record, @" +
           std::to_string(decoded.end) + " to @" + std::to_string(inputSize);
}

}  // namespace

CLI::App& Commands::add(const char* name, const char* description, Action action) {
    CLI::App* command = app_.add_subcommand(name, description);
    // CLI11 calls this from within the parse, so it just stores the action and leaves the work to
    // run. It captures `this`, so the Commands object must stay where it is until parsing is over.
    command->callback([this, action] { chosen_ = action; });
    command->footer(kExitCodes);
    names_.push_back(name);
    return *command;
}

int Commands::run() const {
    if (chosen_ == nullptr) {
        std::string names;
        for (size_t i = 0; i < names_.size(); ++i) {
            // Three names come out as "a, b or c". The test for i == 0 comes first, so a single
            // name gets no " or ".
            names += (i == 0 ? "" : i + 1 == names_.size() ? " or " : ", ") + names_[i];
        }
        throw UsageError("a command is required: " + names + "; see --help");
    }
    return chosen_(options_);
}

void addTypeOption(CLI::App& command, Options& options) {
    command.add_option("TYPE", options.type, "record type, as `list` names it, or its descriptor")->required();
}

void addInputOptions(CLI::App& command, Options& options) {
    command.add_option("FILE", options.file, "parcel bytes; standard input when left out or -");
    command.add_flag("--hex", options.hex,
                     "the input is hex text: digit pairs, 0x-prefixed bytes, commas and white space, also xxd dumps "
                     "and logcat lines, whose offsets, text column, timestamps and tags are skipped");
    command.add_option("--offset", options.offset, "start reading at this byte of the input (a multiple of 4)")
            ->type_name("N");
}

void addOutputOption(CLI::App& command, Options& options) {
    command.add_option("-o,--output", options.output, "write to FILE instead of standard output")->type_name("FILE");
}

void addColorOption(CLI::App& command, Options& options) {
    command.add_option("--color", options.color, "colour the tree: auto (on a terminal unless NO_COLOR is set), always, never")
            ->check(oneOf({"auto", "always", "never"}));
}

void addStrictOption(CLI::App& command, Options& options) {
    command.add_flag("--strict", options.strict, "treat every warning as a failure (exit status 1)");
}

void addCaptureOptions(CLI::App& command, Options& options) {
    addInputOptions(command, options);
    addStrictOption(command, options);
    addOutputOption(command, options);
}

void addProgramOptions(CLI::App& app, Options& options) {
    addOutputOption(app, options);
    addColorOption(app, options);
}

// Throws UsageError when no type matches, and words it by the likely mistake: TYPE is an existing
// path, perhaps with the type's name given as FILE, or the name is misspelt.
const RecordType& recordType(const Options& options) {
    const RecordType* type = findRecordType(options.type);
    if (type != nullptr) return *type;
    struct stat file;
    if (stat(options.type.c_str(), &file) == 0) {
        const bool swapped = findRecordType(options.file) != nullptr;
        throw UsageError(options.type + " is a file, not a record type; " +
                         (swapped ? "the arguments look swapped: TYPE comes first, then FILE (" + options.file + " " +
                                            options.type + ")"
                                  : std::string("TYPE comes first, as `list` names it")));
    }
    std::vector<std::string> names;
    for (const RecordType& known : recordTypes()) names.push_back(known.name);
    // A descriptor from a log is matched by its last part, the type's name.
    const std::string typed = options.type.substr(options.type.rfind('.') + 1);
    // When the text has no dot, rfind gives npos and npos + 1 wraps to 0, so typed is then the
    // whole text.
    const std::string suggested = didYouMean(nearestNames(typed, names));
    throw UsageError("unknown record type " + options.type + (suggested.empty() ? ";" : suggested) +
                     " `list` shows them all");
}

Bytes captureBytes(const std::string& file, bool hex, std::vector<std::string>& warnings, const std::string& source) {
    if (!hex) {
        const std::string input = readInput(file);
        Bytes bytes(input.begin(), input.end());
        // Bytes that look like text are still returned. The warning ends up in the Reading, where
        // --strict counts it.
        const std::string warning = textInsteadOfBytes(bytes);
        if (!warning.empty()) warnings.push_back(warning);
        return bytes;
    }
    // Hex text needs several characters for one byte, so it is read under a limit of its own, and
    // the number of bytes it yields is checked apart from that.
    HexText text = readHexText(readInput(file, kMaxHexText));
    checkHexBytes(text.bytes.size());
    // Skipped text is a note and not a warning, so it does not make --strict fail.
    for (const std::string& skipped : text.skipped) printError("note: " + source + "--hex input: " + skipped);
    // The move is needed: a member of a local variable is not moved by a plain return, and the
    // bytes would be copied.
    return std::move(text.bytes);
}

uint64_t seed(const Options& options) {
    uint64_t value = 0;
    // One message serves both text that is not a number and a number too large, as it names the
    // whole range.
    if (parseUnsigned(options.seed, value) != Whole::Ok) {
        throw UsageError("--seed " + options.seed + ": expected a whole number from 0 to " +
                         std::to_string(std::numeric_limits<uint64_t>::max()));
    }
    return value;
}

int32_t inputOffset(const Options& options, size_t inputSize, std::vector<std::string>& warnings) {
    const std::string& text = options.offset;
    // The sign is taken off before parsing so that "-4" is reported as outside the input and not
    // as something other than a number. "-0" counts as 0.
    const bool negative = !text.empty() && text[0] == '-';
    uint64_t value = 0;
    const Whole parsed = parseUnsigned(negative ? text.substr(1) : text, value);
    if (parsed == Whole::NotANumber) throw UsageError("--offset " + text + ": expected a byte offset, a whole number");
    // An offset equal to inputSize is let through; it leaves no bytes to read.
    if ((negative && value != 0) || parsed == Whole::TooLarge || value > inputSize) {
        throw UsageError("--offset " + text + " lies outside the input's " + std::to_string(inputSize) + " bytes");
    }
    if (value % 4 != 0) {
        warnings.push_back("--offset " + text + " is not a multiple of 4; a writer puts every record at a multiple of 4");
    }
    // value is at most inputSize by now, so the cast holds for inputs below 2 GiB; kExitCodes
    // names a limit of 16 MiB.
    return static_cast<int32_t>(value);
}

Reading readAs(const RecordType& type, const Bytes& bytes, int32_t offset) {
    Reading reading;
    reading.decoded = type.decode(bytes, offset);
    reading.inputSize = bytes.size();
    reading.offset = offset;
    const Node& root = reading.decoded.root;
    // After a successful decode, failure keeps its defaults, so callers must check ok() before
    // they use it.
    if (!reading.ok()) reading.failure = locateFailure(root, bytes.size());
    reading.notes = allNotes(root);
    reading.trailing = trailingNote(reading.decoded, bytes.size());
    // The trailing note is kept twice: among the notes, and by itself for output that shows it
    // apart from them.
    if (!reading.trailing.empty()) reading.notes.push_back(reading.trailing);
    reading.warnings = frameWarnings(root);
    return reading;
}

Reading readCapture(const Options& options, const RecordType& type, const std::string& file) {
    return readCapture(options, type, file, options.hex, "");
}

Reading readCapture(const Options& options, const RecordType& type, const std::string& file, bool hex,
                    const std::string& source) {
    std::vector<std::string> warnings;
    Bytes bytes;
    int32_t offset = 0;
    // What is thrown in here does not yet name the input, so source is put in front: "b.hex:
    // --offset 99 lies outside the input's 60 bytes". Exceptions of other types pass through
    // unchanged.
    try {
        bytes = captureBytes(file, hex, warnings, source);
        offset = inputOffset(options, bytes.size(), warnings);
    } catch (const UsageError& error) {
        throw UsageError(source + error.what());
    }
    Reading reading = readAs(type, bytes, offset);
    // The warnings about the input go ahead of those about the frames, and from here on both count
    // alike for --strict.
    reading.warnings.insert(reading.warnings.begin(), warnings.begin(), warnings.end());
    return reading;
}

std::string failureText(const Failure& failure) {
    return "decode failed: " + describeStatus(failure.status) + " at " + failure.path + ", byte " +
           std::to_string(failure.offset) + ": " + failure.reason;
}

void printError(const std::string& message) { std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str()); }

void reportWarnings(const std::vector<std::string>& warnings, const std::string& source) {
    for (const std::string& warning : warnings) printError("warning: " + source + warning);
}

void reportLibraryVerdict(const Reading& reading, const std::string& source) {
    // After a failure the sentence below would be false, and without warnings there is nothing for
    // it to put in proportion.
    if (!reading.ok() || reading.warnings.empty()) return;
    printError(source + "the library reads these bytes without error (" + describeStatus(STATUS_OK) + "); " +
               plural(reading.warnings.size(), "warning") + " above from the inspector");
}

int strictly(const Options& options, int code, size_t warnings) {
    // Only a success can become kFailed; kIoFailure, for one, is returned as it is.
    if (!options.strict || warnings == 0 || code != kSuccess) return code;
    printError("--strict: " + plural(warnings, "warning") + (warnings == 1 ? " makes" : " make") + " this a failure");
    return kFailed;
}

int finish(const Options& options, const Reading& reading) {
    if (!reading.ok()) printError(failureText(reading.failure));
    // Has to come before the verdict, whose text speaks of the warnings "above".
    reportWarnings(reading.warnings);
    reportLibraryVerdict(reading);
    return strictly(options, reading.ok() ? kSuccess : kFailed, reading.warnings.size());
}

Output bytesOutput(const Options& options) {
    Output output(options.output);
    // With --hex, writeBytes produces text, which a terminal can show, so the check applies to raw
    // bytes alone.
    if (!options.hex) output.refuseBinaryOnTerminal();
    return output;
}

void writeBytes(const Options& options, const Output& output, const Bytes& bytes) {
    // Building the string from iterators keeps zero bytes, where a C string would end at the
    // first.
    output.write(options.hex ? hexLines(bytes) : std::string(bytes.begin(), bytes.end()));
}

Json verdictJson(const Reading& reading) {
    Json verdict = Json::object();
    verdict["status"] = describeStatus(reading.decoded.status);
    // "failure" is present only for a failed decode, while "notes" and "warnings" are written even
    // when empty.
    if (!reading.ok()) {
        verdict["failure"] = {{"path", reading.failure.path},
                              {"byte", reading.failure.offset},
                              {"reason", reading.failure.reason}};
    }
    verdict["notes"] = reading.notes;
    verdict["warnings"] = reading.warnings;
    return verdict;
}

bool useColor(const Options& options, const Output& output) {
    // An explicit choice wins over both the terminal and NO_COLOR. addColorOption lets no other
    // words through, so what is not "always" here is "never".
    if (options.color != "auto") return options.color == "always";
    const char* noColor = std::getenv("NO_COLOR");
    // A NO_COLOR that is set but empty counts as not set.
    return output.terminal() && (noColor == nullptr || noColor[0] == '\0');
}

Charset sparklineCharset(const Options& options, const Output& output) {
    // A charset named by the user holds even when the output is a file; auto asks for both a
    // terminal and a UTF-8 locale.
    if (options.charset != "auto") return options.charset == "utf-8" ? Charset::Utf8 : Charset::Ascii;
    return output.terminal() && localeIsUtf8() ? Charset::Utf8 : Charset::Ascii;
}

}  // namespace graphics_parcel
