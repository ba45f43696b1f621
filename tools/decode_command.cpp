// `decode`: the tree of frames and fields, or a JSON report, with the
// library's verdict and the inspector's warnings.
#include "cli_messages.h"
#include "command.h"
#include "tree_json.h"

namespace graphics_parcel {

namespace {

int decode(const Options& options) {
    const RecordType& type = recordType(options);
    const Reading reading = readCapture(options, type, options.file);

    const Output output(options.output);
    if (options.json) {
        Json report = {{"type", type.name}, {"offset", reading.offset}, {"end", reading.decoded.end}};
        report.update(verdictJson(reading));
        report["record"] = valuesRead(reading.decoded.root);
        output.write(printJson(report));
    } else {
        const TreeStyle style{useColor(options, output), options.full, sparklineCharset(options, output)};
        std::string tree = renderTree(reading.decoded.root, style);
        // Trailing data lies outside every frame, so the tree has no place for it.
        if (!reading.trailing.empty()) tree += noteLine(style, reading.trailing);
        output.write(tree);
    }
    return finish(options, reading);
}

}  // namespace

void addDecodeCommand(Commands& commands) {
    Options& options = commands.options();
    CLI::App& command = commands.add("decode", "decode parcel bytes as TYPE and print the tree of frames and fields", decode);
    addTypeOption(command, options);
    addCaptureOptions(command, options);
    command.add_flag("--full", options.full, "print every element of long arrays");
    command.add_flag("--json", options.json,
                     "print a JSON report instead of the tree: status, notes, warnings, and the fields read");
    command.add_option("--charset", options.charset,
                       "sparklines under long arrays: auto (blocks on a UTF-8 terminal, as LC_ALL, LC_CTYPE or LANG "
                       "say), utf-8, ascii")
            ->check(oneOf({"auto", "utf-8", "ascii"}));
    addColorOption(command, options);
}

}  // namespace graphics_parcel
