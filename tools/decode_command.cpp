// `decode`: the tree of frames and fields, or a JSON report, with the
// library's verdict and the inspector's warnings.
#include "commands.h"
#include "exit_codes.h"
#include "report.h"
#include "tree_render.h"
#include "word_report.h"

#include <nlohmann/json.hpp>

namespace graphics_parcel {

namespace {

// full and charset reach only the tree's style, so they change nothing in the JSON and word forms.
struct DecodeOptions {
    std::string type;
    InputOptions input;
    bool strict = false;
    bool full = false;
    bool json = false;
    bool words = false;
    std::string charset = "auto";
};

// Picks one of four forms from json and words: report with words, report alone, word lines, or the
// tree when neither is set. Whichever is written, finish() then derives the exit status from the
// reading and the strict flag.
int decode(const DecodeOptions& options, const ProgramOptions& program) {
    const RecordType& type = recordType(options.type, options.input.file);
    const Reading reading = readCapture(options.input, type);

    const Output output(program.output);
    if (options.json && options.words) {
        Json report = decodeReport(type, reading);
        report["words"] = Json::array();
        // The words, four million of them at 16 MiB, are written as they are
        // made, in the place of the empty array.
        const std::string text = printJson(report);
        // The search runs from the end, so the placeholder must be the last "[]" in the printed
        // text. An empty array or a string holding "[]" printed after it would make the words land
        // in the wrong place.
        const size_t words = text.rfind("[]");
        OutputStream out(output);
        out.write(std::string_view(text).substr(0, words));
        writeWordsJson(wordMap(reading), reading.bytes, "  ", out);
        // Skips the two characters of the placeholder, so writeWordsJson() has to supply the
        // brackets itself. If the text ended in "[]}", the tail written here would be "}".
        out.write(std::string_view(text).substr(words + 2));
        // Comes after the tail because the JSON is complete only then; an exception on the way
        // leaves the stream uncommitted.
        out.commit();
    } else if (options.json) {
        output.write(printJson(decodeReport(type, reading)));
    } else if (options.words) {
        OutputStream out(output);
        writeWordLines(wordMap(reading), reading.bytes, out);
        out.commit();
    } else {
        const TreeStyle style = treeStyle(program, options.charset, options.full, output);
        std::string tree = renderTree(reading.decoded.root, style);
        // Trailing data lies outside every frame, so the tree has no place for it.
        if (!reading.trailing.empty()) tree += noteLine(style, reading.trailing);
        output.write(tree);
    }
    return finish(options.strict, reading);
}

}  // namespace

void addDecodeCommand(Commands& commands) {
    DecodeOptions& options = commands.options<DecodeOptions>();
    ProgramOptions& program = commands.program();
    CommandLine command = commands.add("decode", "decode parcel bytes as TYPE and print the tree of frames and fields",
                                       [&] { return decode(options, program); });
    addTypeOption(command, options.type);
    addCaptureOptions(command, options.input, options.strict, program);
    // --words and --json are separate flags and not a choice, since decode() gives the pair a
    // meaning of its own.
    command.flag("--full", options.full, "print every element of long arrays")
            .flag("--words", options.words,
                  "list every 4-byte word of the input instead of the tree: offset, hex, decimal and what it is; "
                  "with --json, add them to the report")
            .flag("--json", options.json,
                  "print a JSON report instead of the tree: status, notes, warnings, and the fields read")
            .choice("--charset", options.charset,
                    "sparklines under long arrays: auto (blocks on a UTF-8 terminal, as LC_ALL, LC_CTYPE or LANG "
                    "say), utf-8, ascii",
                    {"auto", "utf-8", "ascii"});
    addColorOption(command, program);
}

}  // namespace graphics_parcel
