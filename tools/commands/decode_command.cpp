// `decode`: the tree of frames and fields, or a JSON report, with the
// library's verdict and the inspector's warnings.
#include "tools/cli/exit_codes.h"
#include "tools/cli/io.h"
#include "tools/cli/quoting.h"
#include "tools/cli/report.h"
#include "tools/commands/commands.h"
#include "tools/model/chosen_record.h"
#include "tools/model/record_stream.h"
#include "tools/render/json_line_template.h"
#include "tools/render/stream_json_line.h"
#include "tools/render/tree_render.h"
#include "tools/render/word_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace graphics_parcel {

using graphics_introspect::Failure;

namespace {

// Filled by the parser and read by decode once parsing is done. charset and errors stay as typed
// until treeStyle and onError interpret them. The default "stop" has a second use: decode takes
// any other value as a sign that --errors was given.
struct DecodeOptions {
    std::string type;
    InputOptions input;
    StreamOptions stream;
    bool strict = false;
    bool full = false;
    bool json = false;
    bool words = false;
    std::string charset = "auto";
    std::string errors = "stop";
    bool follow = false;
};

// "@40 to @60", the bytes a summary counts.
std::string span(int64_t from, int64_t to) {
    // `to` is the first byte after the span, so 40 and 60 give "20 bytes (@40 to @60)".
    return std::to_string(to - from) + " bytes (@" + std::to_string(from) + " to @" + std::to_string(to) + ")";
}

// "3 records, 1680 bytes (@0 to @1680)", what failed and was skipped, and what was left unread.
std::string streamSummary(RecordStream& stream, OnError onError, const Failure* lastFailure) {
    const size_t records = stream.records();
    // records includes the failed one, and records are numbered from 0. When the third record
    // fails, the text reads "2 records read before record 2 failed". A failure under another error
    // mode goes into the counts below instead.
    if (onError == OnError::Stop && lastFailure != nullptr) {
        return std::to_string(records - 1) + " records read before record " + std::to_string(records - 1) +
               " failed at byte " + std::to_string(lastFailure->offset) + "\n";
    }
    std::string summary = std::to_string(records) + (records == 1 ? " record, " : " records, ");
    if (stream.failures() > 0 || stream.skippedBytes() > 0) {
        summary += std::to_string(stream.failures()) + " failed, " +
                   plural(static_cast<size_t>(stream.skippedBytes()), "byte") + " skipped, ";
    }
    summary += span(stream.start(), stream.position());
    const int64_t left = stream.unread();
    // Names the rest so that a stop at --count is not mistaken for the end of the input.
    if (left > 0) summary += "; " + std::to_string(left) + " bytes after them not read (--count)";
    return summary + "\n";
}

// Every record of the input, written as it is read; on a pipe, a FIFO or a
// terminal each record's output leaves as soon as its last byte has come.
int decodeAll(const DecodeOptions& options, const ProgramOptions& program, const RecordType& type) {
    // The arguments are judged before the source is made, so that a usage error does not wait for
    // input.
    if (options.words) throw UsageError("--words lists the words of one record; leave out --all and --count");
    const std::optional<size_t> count = recordCount(options.stream.count);
    const OnError errors = onError(options.errors);
    // Lines follow the same choice as records: when failures are skipped, a bad line is skipped
    // too, and otherwise it ends the stream.
    StreamSource source(options.input, options.follow, errors == OnError::Skip ? BadLine::Skipped : BadLine::Ends);
    const Output output(program.output);
    const TreeStyle style = treeStyle(program, options.charset, options.full, output);
    OutputStream out(output);
    RecordStream stream(type, source, count, errors);
    // The constructor prints the input's warnings, so it has to run after the source is made and
    // before the loop prints about any record.
    StreamVerdict verdict(source.warnings());
    StreamRecord record;
    std::optional<Failure> lastFailure;
    std::optional<JsonLineTemplate> lines;
    // lines gets its value in the same branch that calls readPlainly. The loop depends on this
    // pairing, as it uses lines without a check for a plain record.
    if (options.json) {
        lines.emplace(type);
        stream.readPlainly();
    }
    // record is reused on every turn, so the failure that the summary needs later is copied out of
    // it.
    while (stream.next(record)) {
        if (record.plain) {
            out.write(lines->line(record));
        } else {
            out.write(options.json ? streamJsonLine(type, record)
                                   : recordHeading(record) + ":\n" + renderTree(record.reading.decoded.root, style));
        }
        // On a live input the record's output is flushed before verdict.record writes its
        // messages, which keeps the two in order on a terminal. Other inputs leave the output
        // buffered.
        if (source.live()) out.flush();
        verdict.record(record);
        if (!record.reading.ok()) lastFailure = record.reading.failure;
    }
    const std::string summary = streamSummary(stream, errors, lastFailure ? &*lastFailure : nullptr);
    if (!options.json) out.write(summary);
    out.commit();
    source.noteSkippedText();
    if (!source.error().empty()) printError(source.error() + "; the stream ends there");
    // JSON Lines keep to one report a line; after a skipped failure the summary goes with the messages.
    if (options.json && stream.failed() && errors == OnError::Skip) printError(summary.substr(0, summary.size() - 1));
    return verdict.finish(options.strict, stream);
}

int decode(const DecodeOptions& options, const ProgramOptions& program) {
    const RecordType& type = recordType(options.type, options.input.file);
    // Any stream option hands the whole job to decodeAll; below this line exactly one record is
    // read.
    if (options.stream.wanted()) return decodeAll(options, program, type);
    // These options have no meaning for one record, so they are refused instead of ignored. An
    // explicit --errors stop passes, as it equals the default.
    if (options.follow || options.errors != "stop") {
        throw UsageError(std::string(options.follow ? "--follow" : "--errors") +
                         " is about a stream of records; add --all");
    }
    // Reading comes before the output is set up, so a refused input is reported first.
    const Reading reading = readChosenRecord(options.input, options.stream.record, type);

    const Output output(program.output);
    if (options.json && options.words) {
        Json report = decodeReport(type, reading);
        // Only marks the place, and has to be added after the other members for the search below
        // to find it.
        report["words"] = Json::array();
        // The words, four million of them at 16 MiB, are written as they are
        // made, in the place of the empty array.
        const std::string text = printJson(report);
        // An empty list of notes or warnings prints as "[]" too, so the search runs from the back,
        // where words stands as the last member.
        const size_t words = text.rfind("[]");
        OutputStream out(output);
        out.write(std::string_view(text).substr(0, words));
        writeWordsJson(wordMap(reading), reading.bytes, "  ", out);
        // The 2 steps over the brackets of the placeholder, so what follows is the text that
        // closes the report.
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
        // The tree is rendered for a failed decode as well, so the fields read up to the failure
        // are still shown.
        std::string tree = renderTree(reading.decoded.root, style);
        // Trailing data lies outside every frame, so the tree has no place for it.
        if (!reading.trailing.empty()) tree += noteLine(style, reading.trailing);
        output.write(tree);
    }
    // Comes after the output is written, so the messages and the exit code follow the report
    // whichever form it took.
    return finish(options.strict, reading);
}

}  // namespace

void addDecodeCommand(Commands& commands) {
    DecodeOptions& options = commands.options<DecodeOptions>();
    ProgramOptions& program = commands.program();
    // The action runs after this function has returned, and its lambda captures by reference.
    // options and program must therefore refer to objects obtained from commands; a struct local
    // to this function would be gone by then.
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
    addErrorsOption(command, options.errors);
    command.flag("--follow", options.follow,
                  "with --all, keep reading FILE as it grows, as tail -f does, until interrupted (Ctrl-C ends it "
                  "with the summary, as the end of the input would)");
    // Stored in the program's options and not in DecodeOptions, so treeStyle gets it through
    // program.
    addColorOption(command, program);
}

}  // namespace graphics_parcel
