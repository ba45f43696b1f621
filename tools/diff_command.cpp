// `diff`: every leaf that differs between two captures of one type, and
// where either failed to decode.
#include "command.h"

#include <optional>

namespace graphics_parcel {

namespace {

// The name, "standard input" in place of - or an empty path, starts this side's messages.
struct Side {
    std::string name;  // the file as given
    Reading reading;
};

// Either the shared --hex or the side's own flag selects hex text, so a binary A and a hex B need
// just --hex-b.
Side readSide(const Options& options, const RecordType& type, const std::string& file, bool hex) {
    const std::string name = isStandardInput(file) ? "standard input" : file;
    return {name, readCapture(options, type, file, options.hex || hex, name + ": ")};
}

struct Difference {
    std::string path;
    std::optional<int64_t> old;  // none: the read never reached the leaf
    std::optional<int64_t> now;
};

// Walks the type's leaf paths instead of either map, so the result follows the type's order and a
// leaf that neither read reached is passed over. Old 5 against new 7 is a difference, and so is
// old 0 against a leaf the new read never reached; two unreached leaves compare equal.
std::vector<Difference> differences(const RecordType& type, const Side& a, const Side& b) {
    const auto oldValues = valuesByLeaf(a.reading.decoded.root);
    const auto newValues = valuesByLeaf(b.reading.decoded.root);
    // An absent path gives an empty optional, not 0, which keeps an unread leaf apart from one
    // that was read as 0.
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

int diff(const Options& options) {
    const RecordType& type = recordType(options);
    // Standard input can be consumed just once, so B would get only what reading A left over. An
    // empty name counts as - here.
    if (isStandardInput(options.file) && isStandardInput(options.otherFile)) {
        throw UsageError("diff reads A and B from two files; at most one of them may be standard input (-)");
    }
    const Side a = readSide(options, type, options.file, options.hexA);
    const Side b = readSide(options, type, options.otherFile, options.hexB);
    const std::vector<Difference> found = differences(type, a, b);

    std::string out;
    // An empty list is not enough: two captures that stop at the same leaf, with the same values
    // before it, list no difference and still are not equal.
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
        // Set after the verdict, because that assignment replaces the role's whole entry.
        report[role]["file"] = side->name;
    }
    report["differences"] = list;
    // Written even when the text is empty, so equal captures with -o still create or empty the
    // file.
    Output(options.output).write(options.json ? printJson(report) : out);
    for (const Side* side : {&a, &b}) {
        reportWarnings(side->reading.warnings, side->name + ": ");
        reportLibraryVerdict(side->reading, side->name + ": ");
    }
    // Taken from the report, which is built in text mode too, so the exit status and the JSON
    // verdict agree.
    const int code = report["equal"].get<bool>() ? kSuccess : kFailed;
    return strictly(options, code, a.reading.warnings.size() + b.reading.warnings.size());
}

}  // namespace

void addDiffCommand(Commands& commands) {
    Options& options = commands.options();
    CLI::App& command = commands.add(
            "diff", "decode two captures A and B as TYPE and list every leaf that differs: path, old value, new value", diff);
    addTypeOption(command, options);
    command.add_option("A", options.file, "the old capture; - for standard input")->required();
    command.add_option("B", options.otherFile, "the new capture; - for standard input")->required();
    command.add_flag("--hex", options.hex, "both captures are hex text, as for decode --hex");
    command.add_flag("--hex-a", options.hexA, "A alone is hex text");
    command.add_flag("--hex-b", options.hexB, "B alone is hex text");
    // One offset serves both captures; unlike hex text, it has no form for a single side.
    command.add_option("--offset", options.offset, "start reading both at this byte (a multiple of 4)")->type_name("N");
    command.add_flag("--json", options.json, "print the differences and both verdicts as JSON");
    addStrictOption(command, options);
    addOutputOption(command, options);
}

}  // namespace graphics_parcel
