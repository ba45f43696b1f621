// `diff`: every leaf that differs between two captures of one type, and
// where either failed to decode; with --all, between two streams record by
// record; with --record, between chosen records of streams.
#include "tools/cli/exit_codes.h"
#include "tools/cli/io.h"
#include "tools/cli/quoting.h"
#include "tools/cli/report.h"
#include "tools/commands/commands.h"
#include "tools/model/chosen_record.h"
#include "tools/model/record_stream.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace graphics_parcel {

using graphics_introspect::valuesByLeaf;

namespace {

// How many differing records the summary names before it counts the rest.
constexpr size_t kNamedRecords = 20;

// Bound to the command line in addDiffCommand and read only once the callback runs. Both modes
// share it, so each mode refuses the combinations it cannot serve: an empty `fileB` means B was
// left out, and an empty `records` means --record was never given.
struct DiffOptions {
    std::string type;
    std::string fileA;
    std::string fileB;
    bool hex = false;
    bool hexA = false;  // A alone is hex text
    bool hexB = false;
    std::string offset = "0";
    bool all = false;
    std::vector<std::string> records;  // --record: one for both inputs, or one for A and one for B
    // A template rather than a finished input: inputOf copies it for each side and overwrites its
    // file, hex and offset.
    InputOptions hexText;               // --tag, --pid and --hex-words, for both sides
    bool json = false;
    bool strict = false;
};

std::string sideName(const std::string& file) { return isStandardInput(file) ? "standard input" : printable(file); }

// At least one side holds a value in each entry that `differences` returns, because two absent
// values compare equal and are dropped there.
struct Difference {
    std::string path;
    std::optional<int64_t> old;  // none: the read never reached the leaf
    std::optional<int64_t> now;
};

// Follows the order of the type's leaf paths, not the sorted order of the maps, so output lines up
// with the record. It works on failed reads too: a leaf that A read as 5 and B never reached is
// listed as 5 -> not read, while a leaf neither side reached is left out.
std::vector<Difference> differences(const RecordType& type, const Reading& a, const Reading& b) {
    const auto oldValues = valuesByLeaf(a.decoded.root);
    const auto newValues = valuesByLeaf(b.decoded.root);
    const auto lookup = [](const std::map<std::string, int64_t>& values, const std::string& path) {
        const auto found = values.find(path);
        // The found value is wrapped explicitly because nullopt and a bare int64_t have no common
        // type for the conditional.
        return found == values.end() ? std::nullopt : std::optional<int64_t>(found->second);
    };
    std::vector<Difference> found;
    for (const std::string& path : type.leafPaths()) {
        Difference difference{path, lookup(oldValues, path), lookup(newValues, path)};
        // An empty optional is unequal to every value, 0 included, so a leaf read as 0 on one side
        // and not reached on the other still counts as a difference.
        if (difference.old != difference.now) found.push_back(std::move(difference));
    }
    return found;
}

std::string shown(const std::optional<int64_t>& value) { return value ? std::to_string(*value) : "not read"; }
// A default Json is null, which keeps "not read" apart from a real 0 for programs reading the
// report.
Json jsonValue(const std::optional<int64_t>& value) { return value ? Json(*value) : Json(); }

// The differences of one pair of records as lines, each after `prefix`, and as JSON.
void addDifferences(const std::vector<Difference>& found, const std::string& prefix, std::string& out, Json& list) {
    // Appends to both outputs and clears neither, so the stream mode can gather the lines of many
    // records in one text while giving each record its own list.
    for (const Difference& difference : found) {
        out += prefix + difference.path + ": " + shown(difference.old) + " -> " + shown(difference.now) + "\n";
        list.push_back({{"path", difference.path}, {"old", jsonValue(difference.old)}, {"new", jsonValue(difference.now)}});
    }
}

// The two inputs' options as the readers take them.
InputOptions inputOf(const DiffOptions& options, const std::string& file, bool hex) {
    InputOptions input = options.hexText;
    input.file = file;
    // --hex covers both sides and the per-side flag can only add to it, so a binary A with a hex B
    // needs --hex-b alone.
    input.hex = options.hex || hex;
    input.offset = options.offset;
    return input;
}

// One record from each input: at --offset, or the records --record chose.
int diffRecords(const DiffOptions& options, const ProgramOptions& program, const RecordType& type) {
    if (options.records.size() > 2) {
        throw UsageError("--record is given once for both inputs, or twice: the record of A, then the record of B");
    }
    const bool oneStream = options.fileB.empty();
    // With B left out, fewer than two --record values would leave only one record to look at,
    // compared with itself.
    if (oneStream && options.records.size() < 2) {
        throw UsageError("B is required: diff compares A with B, or two records of A given with --record twice");
    }
    const std::string& fileB = oneStream ? options.fileA : options.fileB;
    if (!oneStream && isStandardInput(options.fileA) && isStandardInput(fileB)) {
        throw UsageError("diff reads A and B from two files; at most one of them may be standard input (-)");
    }
    // front() and back() cover both counts: a single --record 3 gives 3 for both sides, while
    // --record 2 --record 5 gives 2 for A and 5 for B.
    const std::string recordA = options.records.empty() ? "" : options.records.front();
    const std::string recordB = options.records.empty() ? "" : options.records.back();
    // Of one stream, each record is named by its number.
    const std::string nameA = sideName(options.fileA) + (oneStream ? " record " + recordA : "");
    const std::string nameB = sideName(fileB) + (oneStream ? " record " + recordB : "");
    const Reading a = readChosenRecord(inputOf(options, options.fileA, options.hexA), recordA, type, nameA + ": ");
    const Reading b = readChosenRecord(inputOf(options, fileB, options.hexB), recordB, type, nameB + ": ");
    // Computed whether or not the reads succeeded, so a capture that fails midway still shows
    // which leaves changed before that point.
    const std::vector<Difference> found = differences(type, a, b);

    std::string out;
    Json list = Json::array();
    addDifferences(found, "", out, list);
    // Bytes after a record at --offset are another record, or data: either way not compared.
    bool uncompared = false;
    // The first pair spells out its type so that the braced list can be deduced; its reference
    // members avoid copying the readings.
    for (const auto& [name, reading] : {std::pair<const std::string&, const Reading&>{nameA, a}, {nameB, b}}) {
        if (!reading.ok()) out += name + ": " + failureText(reading.failure) + "\n";
        // Leftover bytes matter only after a successful read; a failed one is already reported by
        // its failure and already rules out equality.
        if (reading.ok() && !reading.trailing.empty()) {
            uncompared = true;
            out += name + ": " + reading.trailing + "; they are not compared: with --all, diff compares streams "
                                                    "record by record\n";
        }
    }
    // An empty difference list is not enough: two captures cut off at the same place agree on
    // every leaf they reached, yet neither was fully compared, so both reads must also succeed and
    // leave nothing over.
    Json report = {{"type", type.name}, {"equal", found.empty() && a.ok() && b.ok() && !uncompared}};
    for (const auto& [role, name, reading] : {std::tuple<const char*, const std::string&, const Reading&>{"old", nameA, a},
                                              {"new", nameB, b}}) {
        // The verdict is assigned first because it replaces the whole entry; the file name and
        // trailing text are then added to it.
        report[role] = verdictJson(reading);
        report[role]["file"] = name;
        if (!reading.trailing.empty()) report[role]["trailing"] = reading.trailing;
    }
    report["differences"] = list;
    // The text form is empty when the records are equal, which leaves the exit code to tell the
    // result; the JSON form is a full report either way.
    Output(program.output).write(options.json ? printJson(report) : out);
    for (const auto& [name, reading] : {std::pair<const std::string&, const Reading&>{nameA, a}, {nameB, b}}) {
        reportWarnings(reading.warnings, name + ": ");
        reportLibraryVerdict(reading, name + ": ");
    }
    // Taken from the report itself, so the exit code and the printed "equal" cannot disagree.
    const int code = report["equal"].get<bool>() ? kSuccess : kFailed;
    return strictly(options.strict, code, a.warnings.size() + b.warnings.size());
}

// One input read as a stream, its messages starting with its name.
struct StreamSide {
    std::string name;
    StreamInput input;
};

// The name is set before the read so that a usage error can be rethrown with the side it concerns;
// other exceptions pass through unchanged.
StreamSide streamSide(const DiffOptions& options, const std::string& file, bool hex) {
    StreamSide side{sideName(file), {}};
    try {
        side.input = readStreamInput(inputOf(options, file, hex));
    } catch (const UsageError& error) {
        throw UsageError(side.name + ": " + error.what());
    }
    return side;
}

// "2, 5 and 9", naming at most kNamedRecords of them.
std::string recordList(const std::vector<size_t>& records) {
    std::string out;
    for (size_t i = 0; i < records.size() && i < kNamedRecords; ++i) {
        // " and " goes before the final record only when the whole list fits. With 23 records the
        // twentieth still gets a comma, and the line after the loop closes the list with " and 3
        // more".
        out += (i == 0 ? "" : i + 1 == records.size() ? " and " : ", ") + std::to_string(records[i]);
    }
    if (records.size() > kNamedRecords) out += " and " + std::to_string(records.size() - kNamedRecords) + " more";
    return out;
}

// Both inputs as streams, record i of A against record i of B.
int diffStreams(const DiffOptions& options, const ProgramOptions& program, const RecordType& type) {
    if (!options.records.empty()) throw UsageError("--record compares chosen records; leave out --all");
    if (options.fileB.empty()) throw UsageError("B is required: diff --all compares the streams A and B");
    if (isStandardInput(options.fileA) && isStandardInput(options.fileB)) {
        throw UsageError("diff reads A and B from two files; at most one of them may be standard input (-)");
    }
    const StreamSide a = streamSide(options, options.fileA, options.hexA);
    const StreamSide b = streamSide(options, options.fileB, options.hexB);
    reportWarnings(a.input.warnings, a.name + ": ");
    reportWarnings(b.input.warnings, b.name + ": ");
    RecordStream streamA(type, a.input), streamB(type, b.input);
    std::string out;
    Json records = Json::array();
    std::vector<size_t> differing;
    // Starts with the warnings about the inputs themselves; the loop adds those of each compared
    // record, and the total goes to `strictly`.
    size_t warnings = a.input.warnings.size() + b.input.warnings.size();
    StreamRecord recordA, recordB;
    bool moreA = streamA.next(recordA), moreB = streamB.next(recordB);
    // Both streams advance together on every pass, so the two records always share an index. When
    // the loop ends, one stream may already have fetched a record with no partner, and its flag
    // stays true for `rest`.
    for (; moreA && moreB; moreA = streamA.next(recordA), moreB = streamB.next(recordB)) {
        const std::vector<Difference> found = differences(type, recordA.reading, recordB.reading);
        const bool failed = !recordA.reading.ok() || !recordB.reading.ok();
        // Runs before the equality test below, so that warnings are reported for equal pairs as
        // well.
        for (const auto& [side, record] : {std::pair<const StreamSide&, const StreamRecord&>{a, recordA}, {b, recordB}}) {
            const std::string source = side.name + ": " + recordHeading(record) + ": ";
            if (!record.reading.ok()) out += source + failureText(record.reading.failure) + "\n";
            reportWarnings(record.reading.warnings, source);
            warnings += record.reading.warnings.size();
        }
        // A pair with a failed read is kept even when no leaf differs; its entry in the report
        // then has an empty list.
        if (found.empty() && !failed) continue;
        differing.push_back(recordA.index);
        Json list = Json::array();
        addDifferences(found, "record " + std::to_string(recordA.index) + ": ", out, list);
        records.push_back({{"index", recordA.index}, {"differences", std::move(list)}});
    }
    // What one stream holds beyond the other: counted to its end, or to where its read failed.
    const auto rest = [](RecordStream& stream, bool more) {
        StreamRecord record;
        while (more) more = stream.next(record);
        return stream.records();
    };
    // Passing the flags avoids reading again from a stream that has already ended. If A holds 3
    // records and B 5, B's record 3 is already fetched, so `rest` reads record 4, then finds the
    // end, and the counts are 3 and 5.
    const size_t countA = rest(streamA, moreA), countB = rest(streamB, moreB);
    const bool failed = streamA.failed() || streamB.failed();
    // Equals the number of pairs the loop compared, and, as numbering starts at 0, is also the
    // index of the first record without a partner.
    const size_t compared = std::min(countA, countB);
    const std::string both = countA == countB ? "" : " both hold";
    // Reads, for example, "the 3 records are equal" when the counts match, "the 3 records both
    // hold are equal" when they do not, or "records 2 and 5 differ, of the 8 both hold".
    std::string summary =
            differing.empty()
                    ? (compared == 1 ? "the record" + both + " is" : "the " + std::to_string(compared) + " records" + both + " are") + " equal"
                    : (differing.size() == 1 ? "record " + recordList(differing) + " differs"
                                             : "records " + recordList(differing) + " differ") +
                              ", of the " + std::to_string(compared) + " both hold";
    if (countA != countB) {
        const size_t longer = std::max(countA, countB);
        // With counts of 3 and 5 this gives "records 3 to 4 are"; with 3 and 4, "record 3 is".
        const std::string only = longer - compared == 1 ? "record " + std::to_string(compared) + " is"
                                                        : "records " + std::to_string(compared) + " to " +
                                                                  std::to_string(longer - 1) + " are";
        summary += "; " + a.name + " has " + std::to_string(countA) + " records, " +
                   b.name + " " + std::to_string(countB) + ": " + only + " only in " + (countA > countB ? a.name : b.name);
    }
    for (const auto& [side, stream] : {std::pair<const StreamSide&, const RecordStream&>{a, streamA}, {b, streamB}}) {
        // The record whose read failed is included in the count, so its index is one less than the
        // count.
        if (stream.failed()) summary += "; " + side.name + " ends at record " + std::to_string(stream.records() - 1) + ", whose read failed";
    }
    out += summary + "\n";
    const bool equal = differing.empty() && countA == countB && !failed;
    // `differing` lists every differing index here, whereas the summary stops naming them after
    // kNamedRecords.
    const Json report = {{"type", type.name},
                         {"equal", equal},
                         {"records", {{"old", countA}, {"new", countB}}},
                         {"differing", differing},
                         {"differences", records},
                         {"summary", summary}};
    Output(program.output).write(options.json ? printJson(report) : out);
    return strictly(options.strict, equal ? kSuccess : kFailed, warnings);
}

// The type is resolved before either mode checks its own options, so a problem with the type is
// reported first.
int diff(const DiffOptions& options, const ProgramOptions& program) {
    const RecordType& type = recordType(options.type, options.fileA);
    return options.all ? diffStreams(options, program, type) : diffRecords(options, program, type);
}

}  // namespace

// The options are references to objects obtained from `commands`, not locals, because the callback
// captures them by reference and runs after this function has returned.
void addDiffCommand(Commands& commands) {
    DiffOptions& options = commands.options<DiffOptions>();
    ProgramOptions& program = commands.program();
    CommandLine command = commands.add(
            "diff", "decode two captures A and B as TYPE and list every leaf that differs: path, old value, new value",
            [&] { return diff(options, program); });
    addTypeOption(command, options.type);
    // B is an optional positional, since the parser cannot tell when it may be missing:
    // diffRecords accepts that with two --record values, and diffStreams refuses it.
    command.requiredPositional("A", options.fileA, "the old capture; - for standard input")
            .positional("B", options.fileB,
                        "the new capture; - for standard input; left out, two --record of A are compared")
            .flag("--hex", options.hex, "both captures are hex text, as for decode --hex")
            .flag("--hex-a", options.hexA, "A alone is hex text")
            .flag("--hex-b", options.hexB, "B alone is hex text")
            .option("--offset", options.offset, "start reading both at this byte (a multiple of 4)", "N")
            .flag("--all", options.all,
                  "A and B are streams of records: compare record 0 with record 0, 1 with 1, ..., and say which "
                  "differ and whether the counts do")
            .repeatable("--record", options.records,
                        "compare record N of each stream (0 is the first); given twice, record I of A with record J "
                        "of B, or of A alone when B is left out",
                        "N")
            .flag("--json", options.json, "print the differences and both verdicts as JSON");
    addHexTextOptions(command, options.hexText);
    addStrictOption(command, options.strict);
    addOutputOption(command, program);
}

}  // namespace graphics_parcel
