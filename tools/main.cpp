// graphics-parcel: decodes, explains, encodes and identifies the parcel bytes
// of the vendor.vantorel.hardware.graphics records.
//
// Exit status: 0 success, 1 the bytes did not decode (or the program failed
// otherwise), 2 a usage error (bad arguments, bad JSON, refused input).

#include "io.h"
#include "layout_commands.h"
#include "record_json.h"
#include "record_table.h"
#include "status_names.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace graphics_parcel {
namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

struct Options {
    std::string output;
    std::string color = "auto";
    std::string type;
    std::string file;
    bool hex = false;
    int64_t offset = 0;
    uint64_t seed = 0;
    bool full = false;
    bool json = false;
};

const RecordType& recordType(const Options& options) {
    const RecordType* type = findRecordType(options.type);
    if (type == nullptr) throw UsageError("unknown record type " + options.type + "; `list` shows them all");
    return *type;
}

std::vector<uint8_t> inputBytes(const Options& options) {
    const std::string input = readInput(options.file);
    return options.hex ? parseHex(input) : std::vector<uint8_t>(input.begin(), input.end());
}

int32_t inputOffset(const Options& options, size_t inputSize) {
    if (options.offset < 0 || static_cast<uint64_t>(options.offset) > inputSize) {
        throw UsageError("--offset " + std::to_string(options.offset) + " lies outside the input's " +
                         std::to_string(inputSize) + " bytes");
    }
    return static_cast<int32_t>(options.offset);
}

// Checked before any work, so that a refusal comes before other complaints.
Output bytesOutput(const Options& options) {
    Output output(options.output);
    if (!options.hex) output.refuseBinaryOnTerminal();
    return output;
}

void writeBytes(const Options& options, const Output& output, const Bytes& bytes) {
    output.write(options.hex ? hexLines(bytes) : std::string(bytes.begin(), bytes.end()));
}

bool useColor(const Options& options, const Output& output) {
    if (options.color != "auto") return options.color == "always";
    const char* noColor = std::getenv("NO_COLOR");
    return output.terminal() && (noColor == nullptr || noColor[0] == '\0');
}

std::string trailingNote(const Decoded& decoded, size_t inputSize) {
    if (decoded.status != STATUS_OK || static_cast<size_t>(decoded.end) >= inputSize) return std::string();
    return std::to_string(inputSize - static_cast<size_t>(decoded.end)) + " bytes after the record, @" +
           std::to_string(decoded.end) + " to @" + std::to_string(inputSize);
}

int list(const Options& options) {
    std::vector<std::vector<std::string>> rows = {{"TYPE", "FAMILY", "BYTES", "DESCRIPTOR", "CONTAINS"}};
    for (const RecordType& type : recordTypes()) {
        std::string contains;
        for (const std::string& name : type.contains) contains += (contains.empty() ? "" : ", ") + name;
        rows.push_back({type.name, type.family, std::to_string(type.wireSize), type.descriptor,
                        contains.empty() ? "-" : contains});
    }
    std::vector<size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    std::string out;
    for (const auto& row : rows) {
        for (size_t i = 0; i + 1 < row.size(); ++i) out += row[i] + std::string(widths[i] + 2 - row[i].size(), ' ');
        out += row.back() + "\n";
    }
    Output(options.output).write(out);
    return 0;
}

int sample(const Options& options) {
    const Output output = bytesOutput(options);
    writeBytes(options, output, recordType(options).sample(options.seed));
    return 0;
}

int encode(const Options& options) {
    const RecordType& type = recordType(options);
    const Output output = bytesOutput(options);
    Json json;
    try {
        json = Json::parse(readInput(options.file));
    } catch (const Json::parse_error& error) {
        throw UsageError(std::string("the input is not valid JSON: ") + error.what());
    }
    writeBytes(options, output, type.encode(json));
    return 0;
}

int decode(const Options& options) {
    const RecordType& type = recordType(options);
    const Bytes bytes = inputBytes(options);
    const Decoded decoded = type.decode(bytes, inputOffset(options, bytes.size()));
    const Output output(options.output);
    if (options.json && decoded.status == STATUS_OK) {
        output.write(printJson(decoded.json));
    } else if (!options.json) {
        const TreeStyle style{useColor(options, output), options.full};
        std::string tree = renderTree(decoded.root, style);
        const std::string trailing = trailingNote(decoded, bytes.size());
        if (!trailing.empty()) tree += noteLine(style, trailing);
        output.write(tree);
    }
    if (decoded.status == STATUS_OK) return 0;
    const Failure failure = locateFailure(decoded.root);
    std::fprintf(stderr, "decode failed: %s at %s, byte %d: %s\n", describeStatus(failure.status).c_str(),
                 failure.path.c_str(), static_cast<int>(failure.offset), failure.reason.c_str());
    return kFailed;
}

int identify(const Options& options) {
    const Bytes bytes = inputBytes(options);
    const int32_t offset = inputOffset(options, bytes.size());
    std::string complete;
    std::string partial;
    for (const RecordType& type : recordTypes()) {
        const Decoded decoded = type.decode(bytes, offset);
        if (decoded.status != STATUS_OK) continue;
        std::vector<std::string> notes = allNotes(decoded.root);
        const std::string trailing = trailingNote(decoded, bytes.size());
        if (!trailing.empty()) notes.push_back(trailing);
        if (notes.empty()) {
            complete += "  " + type.name + "\n";
        } else {
            partial += "  " + type.name + "\n";
            for (const std::string& note : notes) partial += "    " + note + "\n";
        }
    }
    if (complete.empty() && partial.empty()) {
        std::fprintf(stderr, "no record type decodes these bytes\n");
        return kFailed;
    }
    Output(options.output)
            .write("types that decode completely:\n" + (complete.empty() ? "  (none)\n" : complete) +
                   "types that decode with skipped or missing fields:\n" + (partial.empty() ? "  (none)\n" : partial));
    return 0;
}

void addType(CLI::App& command, Options& options) {
    command.add_option("TYPE", options.type, "record type, as `list` names it")->required();
}

void addInput(CLI::App& command, Options& options) {
    command.add_option("FILE", options.file, "parcel bytes; standard input when left out or -");
    command.add_flag("--hex", options.hex, "the input is hex text; white space anywhere is ignored");
    command.add_option("--offset", options.offset, "start reading at this byte of the input")->type_name("N");
}

int run(int argc, char** argv) {
    Options options;
    CLI::App app("Decodes, explains, encodes and identifies the parcel bytes of the " +
                         std::to_string(recordTypes().size()) + " record types of vendor.vantorel.hardware.graphics.",
                 "graphics-parcel");
    app.fallthrough();
    app.footer("Exit status: 0 success, 1 the bytes did not decode, 2 usage error.");
    app.add_option("-o,--output", options.output, "write to FILE instead of standard output")->type_name("FILE");
    app.add_option("--color", options.color, "colour the tree: auto (on a terminal unless NO_COLOR is set), always, never")
            ->check(CLI::IsMember({"auto", "always", "never"}));

    std::function<int(const Options&)> command;
    const auto add = [&](const char* name, const char* description, int (*action)(const Options&)) {
        CLI::App* sub = app.add_subcommand(name, description);
        sub->callback([&command, action] { command = action; });
        return sub;
    };

    add("list", "the record types: family, bytes of a complete record, descriptor, contained records", list);

    CLI::App* sampleCommand = add("sample", "parcel bytes of a TYPE record with a distinct value in every field", sample);
    addType(*sampleCommand, options);
    sampleCommand->add_option("--seed", options.seed, "another set of distinct values")->type_name("N");
    sampleCommand->add_flag("--hex", options.hex, "write hex text instead of binary");

    CLI::App* decodeCommand = add("decode", "decode parcel bytes as TYPE and print the tree of frames and fields", decode);
    addType(*decodeCommand, options);
    addInput(*decodeCommand, options);
    decodeCommand->add_flag("--full", options.full, "print every element of long arrays");
    decodeCommand->add_flag("--json", options.json, "print the decoded record as JSON instead of the tree");

    CLI::App* encodeCommand = add("encode", "JSON as `decode --json` prints it to TYPE parcel bytes; left-out fields are 0",
                                  encode);
    addType(*encodeCommand, options);
    encodeCommand->add_option("FILE", options.file, "JSON; standard input when left out or -");
    encodeCommand->add_flag("--hex", options.hex, "write hex text instead of binary");

    CLI::App* identifyCommand = add("identify", "list the record types that decode the bytes", identify);
    addInput(*identifyCommand, options);

    // schema and compat, the frozen-layout commands, keep their options to themselves.
    addLayoutCommands(app, options.output, [&command](std::function<int()> action) {
        command = [action](const Options&) { return action(); };
    });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : kUsage;
    }
    try {
        if (!command) throw UsageError("a command is required: list, sample, decode, encode or identify; see --help");
        return command(options);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "graphics-parcel: %s\n", error.what());
    } catch (const JsonMismatch& error) {
        std::fprintf(stderr, "graphics-parcel: JSON %s\n", error.what());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "graphics-parcel: %s\n", error.what());
        return kFailed;
    }
    return kUsage;
}

}  // namespace
}  // namespace graphics_parcel

int main(int argc, char** argv) { return graphics_parcel::run(argc, argv); }
