// `view`: one self-contained HTML page that shows which bytes are which
// field, for a browser opened from the disk.
#include "commands.h"
#include "exit_codes.h"
#include "io.h"
#include "report.h"
#include "view_page.h"

namespace graphics_parcel {

namespace {

// What the command line sets for one run. With `strict`, warnings alone make the exit status 1.
struct ViewOptions {
    std::string type;
    InputOptions input;
    StreamOptions stream;
    bool strict = false;
};

int viewAll(const ViewOptions& options, const ProgramOptions& program, const RecordType& type) {
    const std::optional<size_t> count = recordCount(options.stream.count);
    const StreamInput input = readStreamInput(options.input);
    RecordStream stream(type, input, count);
    StreamVerdict verdict(input.warnings);
    const Output output(program.output);
    // Building the page runs the stream to its end and reports the records to the verdict, so
    // `finish` must come after it. A stream without records throws UsageError before write() is
    // called.
    output.write(viewStreamPage(std::string(kProgram) + " view: " + type.name, stream, input, verdict));
    return verdict.finish(options.strict, stream);
}

int view(const ViewOptions& options, const ProgramOptions& program) {
    const RecordType& type = recordType(options.type);
    if (options.stream.wanted()) return viewAll(options, program, type);
    const Reading reading = readCapture(options.input, type);
    const Output output(program.output);
    // The page is written for a failed read too; the exit status then tells of the failure.
    output.write(viewPage(std::string(kProgram) + " view: " + type.name, reading));
    return finish(options.strict, reading);
}

}  // namespace

void addViewCommand(Commands& commands) {
    // These must outlive this function: the action captures them by reference, and the options
    // registered below fill them in before it runs.
    ViewOptions& options = commands.options<ViewOptions>();
    ProgramOptions& program = commands.program();
    CommandLine command = commands.add(
            "view", "write an HTML page showing the words of parcel bytes read as TYPE beside its tree of fields",
            [&] { return view(options, program); });
    addTypeOption(command, options.type);
    addCaptureOptions(command, options.input, options.strict, program);
    addStreamOptions(command, options.stream);
}

}  // namespace graphics_parcel
