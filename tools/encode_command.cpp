// `encode`: JSON, as `decode --json` prints it or just the record's fields,
// to parcel bytes.
#include "command.h"
#include "json_input.h"

namespace graphics_parcel {

namespace {

int encode(const Options& options) {
    const RecordType& type = recordType(options);
    const Output output = bytesOutput(options);
    const JsonInput input = parseJsonInput(readInput(options.file));
    // decode --json wraps the fields in a report whose "type" is a string,
    // which no record field ever is.
    const Json& json = input.json;
    const bool report = json.is_object() && json.contains("type") && json["type"].is_string();
    if (report && json["type"] != type.name) {
        throw JsonMismatch("$.type", excerpt(json["type"].dump()) + " is not " + type.name);
    }
    if (report && !json.contains("record")) throw JsonMismatch("$", "a decode report without \"record\"");
    const Bytes bytes = report ? type.encode(json["record"], "$.record", input.numberTexts)
                               : type.encode(json, "$", input.numberTexts);
    writeBytes(options, output, bytes);
    return kSuccess;
}

}  // namespace

void addEncodeCommand(Commands& commands) {
    Options& options = commands.options();
    CLI::App& command = commands.add(
            "encode", "JSON as `decode --json` prints it, or the record alone, to TYPE parcel bytes; left-out fields are 0",
            encode);
    addTypeOption(command, options);
    command.add_option("FILE", options.file, "JSON; standard input when left out or -");
    command.add_flag("--hex", options.hex, "write hex text instead of binary");
    addOutputOption(command, options);
}

}  // namespace graphics_parcel
