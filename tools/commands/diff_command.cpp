// `diff`: every leaf that differs between two captures of one type, and
// where either failed to decode.
#include "tools/cli/exit_codes.h"
#include "tools/cli/io.h"
#include "tools/cli/quoting.h"
#include "tools/cli/report.h"
#include "tools/commands/commands.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace graphics_parcel {

using graphics_introspect::valuesByLeaf;

namespace {

struct DiffOptions {
    std::string type;
    std::string fileA;
    std::string fileB;
    bool hex = false;
    bool hexA = false;  // A alone is hex text
    bool hexB = false;
    std::string offset = "0";
    bool json = false;
    bool strict = false;
};

struct Side {
    std::string name;  // the file as given
    Reading reading;
};

// Every message about a side names its file.
Side readSide(const DiffOptions& options, const RecordType& type, const std::string& file, bool hex) {
    const std::string name = isStandardInput(file) ? "standard input" : printable(file);
    return {name, readCapture({file, options.hex || hex, options.offset}, type, name + ": ")};
}

struct Difference {
    std::string path;
    std::optional<int64_t> old;  // none: the read never reached the leaf
    std::optional<int64_t> now;
};

std::vector<Difference> differences(const RecordType& type, const Side& a, const Side& b) {
    const auto oldValues = valuesByLeaf(a.reading.decoded.root);
    const auto newValues = valuesByLeaf(b.reading.decoded.root);
    const auto lookup = [](const std::map<std::string, int64_t>& values, const std::string& path) {
        const auto found = values.find(path);
        return found == values.end() ? std::nullopt : std::optional<int64_t>(found->second);
    };
    std::vector<Difference> found;
    for (const std::string& path : type.leafPaths()) {
        Difference difference{path, lookup(oldValues, path), lookup(newValues, path)};
        if (difference.old != difference.now) found.push_back(std::move(difference));
    }
    return found;
}

std::string shown(const std::optional<int64_t>& value) { return value ? std::to_string(*value) : "not read"; }
Json jsonValue(const std::optional<int64_t>& value) { return value ? Json(*value) : Json(); }

int diff(const DiffOptions& options, const ProgramOptions& program) {
    const RecordType& type = recordType(options.type, options.fileA);
    if (isStandardInput(options.fileA) && isStandardInput(options.fileB)) {
        throw UsageError("diff reads A and B from two files; at most one of them may be standard input (-)");
    }
    const Side a = readSide(options, type, options.fileA, options.hexA);
    const Side b = readSide(options, type, options.fileB, options.hexB);
    const std::vector<Difference> found = differences(type, a, b);

    std::string out;
    Json report = {{"type", type.name}, {"equal", found.empty() && a.reading.ok() && b.reading.ok()}};
    Json list = Json::array();
    for (const Difference& difference : found) {
        out += difference.path + ": " + shown(difference.old) + " -> " + shown(difference.now) + "\n";
        list.push_back({{"path", difference.path}, {"old", jsonValue(difference.old)}, {"new", jsonValue(difference.now)}});
    }
    for (const Side* side : {&a, &b}) {
        const char* role = side == &a ? "old" : "new";
        if (!side->reading.ok()) out += side->name + ": " + failureText(side->reading.failure) + "\n";
        report[role] = verdictJson(side->reading);
        report[role]["file"] = side->name;
    }
    report["differences"] = list;
    Output(program.output).write(options.json ? printJson(report) : out);
    for (const Side* side : {&a, &b}) {
        reportWarnings(side->reading.warnings, side->name + ": ");
        reportLibraryVerdict(side->reading, side->name + ": ");
    }
    const int code = report["equal"].get<bool>() ? kSuccess : kFailed;
    return strictly(options.strict, code, a.reading.warnings.size() + b.reading.warnings.size());
}

}  // namespace

void addDiffCommand(Commands& commands) {
    DiffOptions& options = commands.options<DiffOptions>();
    ProgramOptions& program = commands.program();
    CommandLine command = commands.add(
            "diff", "decode two captures A and B as TYPE and list every leaf that differs: path, old value, new value",
            [&] { return diff(options, program); });
    addTypeOption(command, options.type);
    command.requiredPositional("A", options.fileA, "the old capture; - for standard input")
            .requiredPositional("B", options.fileB, "the new capture; - for standard input")
            .flag("--hex", options.hex, "both captures are hex text, as for decode --hex")
            .flag("--hex-a", options.hexA, "A alone is hex text")
            .flag("--hex-b", options.hexB, "B alone is hex text")
            .option("--offset", options.offset, "start reading both at this byte (a multiple of 4)", "N")
            .flag("--json", options.json, "print the differences and both verdicts as JSON");
    addStrictOption(command, options.strict);
    addOutputOption(command, program);
}

}  // namespace graphics_parcel
