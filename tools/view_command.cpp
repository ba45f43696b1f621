// `view`: one self-contained HTML page that shows which bytes are which
// field, for a browser opened from the disk; with --all, of every record of
// a stream.
#include "commands.h"
#include "exit_codes.h"
#include "io.h"
#include "report.h"
#include "view_page.h"

namespace graphics_parcel {

namespace {

struct ViewOptions {
    std::string type;
    InputOptions input;
    bool strict = false;
    bool all = false;
};

// Records one after another from --offset until the input ends or a read fails.
int viewStream(const ViewOptions& options, const RecordType& type, const Output& output) {
    std::vector<std::string> inputWarnings;
    const Bytes bytes = captureBytes(options.input.hex, options.input.file, inputWarnings);
    const int32_t offset = inputOffset(options.input.offset, bytes.size(), inputWarnings);
    StreamPage page(type.name, bytes, offset);
    bool failed = false;
    std::vector<std::string> warnings;
    for (int32_t at = offset; !failed;) {
        Reading reading = readAs(type, bytes, at);
        if (at == offset) reading.warnings.insert(reading.warnings.begin(), inputWarnings.begin(), inputWarnings.end());
        page.add(reading);
        warnings.insert(warnings.end(), reading.warnings.begin(), reading.warnings.end());
        failed = !reading.ok();
        if (failed) printError("record at @" + std::to_string(at) + ": " + failureText(reading.failure));
        if (reading.decoded.end <= at || static_cast<size_t>(reading.decoded.end) >= bytes.size()) break;
        at = reading.decoded.end;
    }
    output.write(page.page(std::string(kProgram) + " view --all: " + type.name));
    reportWarnings(warnings);
    return strictly(options.strict, failed ? kFailed : kSuccess, warnings.size());
}

int view(const ViewOptions& options, const ProgramOptions& program) {
    const RecordType& type = recordType(options.type);
    const Output output(program.output);
    if (options.all) return viewStream(options, type, output);
    const Reading reading = readCapture(options.input, type);
    output.write(viewPage(std::string(kProgram) + " view: " + type.name, reading));
    return finish(options.strict, reading);
}

}  // namespace

void addViewCommand(Commands& commands) {
    ViewOptions& options = commands.options<ViewOptions>();
    ProgramOptions& program = commands.program();
    CommandLine command = commands.add(
            "view", "write an HTML page showing the words of parcel bytes read as TYPE beside its tree of fields",
            [&] { return view(options, program); });
    addTypeOption(command, options.type);
    addCaptureOptions(command, options.input, options.strict, program);
    command.flag("--all", options.all, "show every record of the input, one after another, on one page");
}

}  // namespace graphics_parcel
