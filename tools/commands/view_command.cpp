// `view`: one self-contained HTML page that shows which bytes are which
// field, for a browser opened from the disk; with --all, of every record of
// a stream.
#include "tools/cli/exit_codes.h"
#include "tools/cli/io.h"
#include "tools/cli/report.h"
#include "tools/commands/commands.h"
#include "tools/model/chosen_record.h"
#include "tools/model/record_stream.h"
#include "tools/render/view_page.h"

namespace graphics_parcel {

namespace {

struct ViewOptions {
    std::string type;
    InputOptions input;
    StreamOptions stream;
    bool strict = false;
};

// Every record of the input on one page, each drawn when it is chosen.
int viewAll(const ViewOptions& options, const RecordType& type, const Output& output) {
    const StreamInput input = readStreamInput(options.input);
    RecordStream stream(type, input, recordCount(options.stream.count));
    StreamPage page(type.name, input);
    StreamVerdict verdict(input.warnings);
    StreamRecord record;
    while (stream.next(record)) {
        page.add(record);
        verdict.record(record);
    }
    output.write(page.page(std::string(kProgram) + " view --all: " + type.name, stream.position()));
    return verdict.finish(options.strict, stream);
}

int view(const ViewOptions& options, const ProgramOptions& program) {
    const RecordType& type = recordType(options.type);
    const Output output(program.output);
    if (options.stream.wanted()) return viewAll(options, type, output);
    const Reading reading = readChosenRecord(options.input, options.stream.record, type);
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
    addStreamOptions(command, options.stream);
}

}  // namespace graphics_parcel
