// `decode`: the tree of frames and fields, or a JSON report, with the
// library's verdict and the inspector's warnings.
#include "tools/cli/exit_codes.h"
#include "tools/cli/io.h"
#include "tools/cli/quoting.h"
#include "tools/cli/report.h"
#include "tools/commands/commands.h"
#include "tools/model/chosen_record.h"
#include "tools/model/record_stream.h"
#include "tools/render/tree_render.h"
#include "tools/render/word_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace graphics_parcel {

using graphics_introspect::Failure;

namespace {

struct DecodeOptions {
    std::string type;
    InputOptions input;
    StreamOptions stream;
    bool strict = false;
    bool full = false;
    bool json = false;
    bool words = false;
    std::string charset = "auto";
};

// One line of JSON Lines: the record's index and its place in the log, then
// the report `decode --json` writes, with the offset among its fields.
std::string streamJsonLine(const RecordType& type, const StreamRecord& record) {
    Json place = {{"index", record.index}};
    if (const LogLine* log = record.logLine) {
        if (!log->time.empty()) place["time"] = printable(log->time);
        place["log"] = {{"line", log->line}, {"tag", printable(log->tag)}, {"pid", log->pid}};
    }
    // The members of both objects in one: a record's fields, most of the
    // line, are printed where they are rather than copied into another object.
    const std::string head = place.dump(), report = decodeReport(type, record.reading).dump();
    return head.substr(0, head.size() - 1) + "," + report.substr(1) + "\n";
}

// "3 records, 1680 bytes (@0 to @1680)", and what was left unread.
std::string streamSummary(const RecordStream& stream, const StreamInput& input, const Failure* failure) {
    const size_t records = stream.records();
    std::string summary = failure ? std::to_string(records - 1) + " records read before record " +
                                            std::to_string(records - 1) + " failed at byte " +
                                            std::to_string(failure->offset)
                                  : std::to_string(records) + (records == 1 ? " record, " : " records, ") +
                                            std::to_string(stream.position() - input.offset) + " bytes (@" +
                                            std::to_string(input.offset) + " to @" + std::to_string(stream.position()) + ")";
    const size_t left = input.bytes.size() - std::min(input.bytes.size(), static_cast<size_t>(stream.position()));
    if (!failure && left > 0) summary += "; " + std::to_string(left) + " bytes after them not read (--count)";
    return summary + "\n";
}

// Every record of the input, written as it is read.
int decodeAll(const DecodeOptions& options, const ProgramOptions& program, const RecordType& type) {
    if (options.words) throw UsageError("--words lists the words of one record; leave out --all and --count");
    const std::optional<size_t> count = recordCount(options.stream.count);
    const StreamInput input = readStreamInput(options.input);
    const Output output(program.output);
    const TreeStyle style = treeStyle(program, options.charset, options.full, output);
    OutputStream out(output);
    RecordStream stream(type, input, count);
    StreamVerdict verdict(input.warnings);
    StreamRecord record;
    while (stream.next(record)) {
        out.write(options.json ? streamJsonLine(type, record)
                               : recordHeading(record) + ":\n" + renderTree(record.reading.decoded.root, style));
        verdict.record(record);
    }
    if (!options.json) out.write(streamSummary(stream, input, stream.failed() ? &record.reading.failure : nullptr));
    out.commit();
    return verdict.finish(options.strict, stream);
}

int decode(const DecodeOptions& options, const ProgramOptions& program) {
    const RecordType& type = recordType(options.type, options.input.file);
    if (options.stream.wanted()) return decodeAll(options, program, type);
    const Reading reading = readChosenRecord(options.input, options.stream.record, type);

    const Output output(program.output);
    if (options.json && options.words) {
        Json report = decodeReport(type, reading);
        report["words"] = Json::array();
        // The words, four million of them at 16 MiB, are written as they are
        // made, in the place of the empty array.
        const std::string text = printJson(report);
        const size_t words = text.rfind("[]");
        OutputStream out(output);
        out.write(std::string_view(text).substr(0, words));
        writeWordsJson(wordMap(reading), reading.bytes, "  ", out);
        out.write(std::string_view(text).substr(words + 2));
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
    addStreamOptions(command, options.stream);
    command.flag("--full", options.full, "print every element of long arrays")
            .flag("--words", options.words,
                  "list every 4-byte word of the input instead of the tree: offset, hex, decimal and what it is; "
                  "with --json, add them to the report")
            .flag("--json", options.json,
                  "print a JSON report instead of the tree: status, notes, warnings, and the fields read; with "
                  "--all, JSON Lines, one report a record with its index, offset and log time")
            .choice("--charset", options.charset,
                    "sparklines under long arrays: auto (blocks on a UTF-8 terminal, as LC_ALL, LC_CTYPE or LANG "
                    "say), utf-8, ascii",
                    {"auto", "utf-8", "ascii"});
    addColorOption(command, program);
}

}  // namespace graphics_parcel
