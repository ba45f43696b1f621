// `encode`: JSON, as `decode --json` prints it or just the record's fields,
// to parcel bytes.
#include "tools/cli/exit_codes.h"
#include "tools/cli/io.h"
#include "tools/commands/commands.h"
#include "tools/model/failed_read_json.h"
#include "tools/model/json_input.h"
#include "tools/model/reading.h"

namespace graphics_parcel {

namespace {

struct EncodeOptions {
    std::string type;
    std::string file;
    bool hex = false;
};

int encode(const EncodeOptions& options, const ProgramOptions& program) {
    const RecordType& type = recordType(options.type, options.file);
    const Output output = bytesOutput(program.output, options.hex);
    const JsonInput input = parseJsonInput(readInput(options.file));
    // decode --json wraps the fields in a report whose "type" is a string,
    // which no record field ever is.
    const Json& json = input.json;
    const bool report = json.is_object() && json.contains("type") && json["type"].is_string();
    if (report && json["type"] != type.name) {
        throw JsonMismatch("$.type", excerpt(json["type"].dump()) + " is not " + type.name);
    }
    if (report && !json.contains("record")) throw JsonMismatch("$", "a decode report without \"record\"");
    // The report of a failed read holds what the read reached, up to a null where it stopped.
    const bool failed = report && json.contains("failure");
    const Bytes bytes = failed   ? encodeFailedRead(type, json["record"], "$.record", input.numberTexts)
                        : report ? type.encode(json["record"], "$.record", input.numberTexts)
                                 : type.encode(json, "$", input.numberTexts);
    writeBytes(output, options.hex, bytes);
    return kSuccess;
}

}  // namespace

void addEncodeCommand(Commands& commands) {
    EncodeOptions& options = commands.options<EncodeOptions>();
    ProgramOptions& program = commands.program();
    CommandLine command = commands.add(
            "encode", "JSON as `decode --json` prints it, or the record alone, to TYPE parcel bytes; left-out fields are 0",
            [&] { return encode(options, program); });
    addTypeOption(command, options.type);
    command.positional("FILE", options.file, "JSON; standard input when left out or -")
            .flag("--hex", options.hex, "write hex text instead of binary");
    addOutputOption(command, program);
}

}  // namespace graphics_parcel
