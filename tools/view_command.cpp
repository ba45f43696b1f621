// `view`: one self-contained HTML page that shows which bytes are which
// field, for a browser opened from the disk.
#include "command.h"
#include "view_page.h"

namespace graphics_parcel {

namespace {

int view(const Options& options) {
    const RecordType& type = recordType(options);
    const Reading reading = readCapture(options, type, options.file);
    const Output output(options.output);
    output.write(viewPage(std::string(kProgram) + " view: " + type.name, viewData(reading)));
    return finish(options, reading);
}

}  // namespace

void addViewCommand(Commands& commands) {
    Options& options = commands.options();
    CLI::App& command = commands.add(
            "view", "write an HTML page showing the words of parcel bytes read as TYPE beside its tree of fields", view);
    addTypeOption(command, options);
    addCaptureOptions(command, options);
}

}  // namespace graphics_parcel
