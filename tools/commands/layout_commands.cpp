// The inspector's commands over the frozen layout: `schema` prints the
// layout the built field lists give, `compat OLD.json NEW.json` tells
// whether NEW only adds what peers built on OLD survive.

#include "tools/cli/exit_codes.h"
#include "tools/cli/io.h"
#include "tools/cli/quoting.h"
#include "tools/commands/commands.h"
#include "tools/model/json_input.h"
#include "tools/render/layout_json.h"

#include "catalog/registry.h"

#include <nlohmann/json.hpp>

namespace graphics_parcel {

namespace {

using namespace graphics_introspect;

struct SchemaOptions {
    bool json = false;
};

struct CompatOptions {
    std::string older;
    std::string newer;
};

// compat reads two files, so usage errors, JSON mismatches and layout errors are all rethrown as a
// UsageError that starts with the file's printable name; without it the user could not tell which
// file was refused. Other exceptions pass through unchanged.
Layout readLayout(const std::string& file) {
    const std::string name = printable(file);
    try {
        return layoutFromJson(parseJsonInput(readInput(file)).json);
    } catch (const UsageError& error) {
        throw UsageError(name + ": " + error.what());
    } catch (const JsonMismatch& error) {
        throw UsageError(name + ": JSON " + error.what());
    } catch (const LayoutError& error) {
        throw UsageError(name + " is not a layout as `schema --json` prints it: " + error.what());
    }
}

int schema(const SchemaOptions& options, const ProgramOptions& program) {
    const Layout layout = graphics_catalog::builtLayout();
    // dump() ends without a newline, so one is added to the JSON; the text form is written just as
    // layoutText() gives it.
    Output(program.output).write(options.json ? layoutJson(layout).dump(2) + "\n" : layoutText(layout));
    return kSuccess;
}

// Both files must parse before anything is compared, so a bad file ends in a UsageError and no
// report. Two incompatible changes give two lines and kFailed; an empty list is the only way to
// kSuccess, and then a single line says so.
int compat(const CompatOptions& options, const ProgramOptions& program) {
    const std::vector<std::string> changes = incompatibleChanges(readLayout(options.older), readLayout(options.newer));
    std::string report;
    for (const std::string& change : changes) report += change + "\n";
    if (changes.empty()) report = options.newer + " keeps every record and field of " + options.older + "\n";
    Output(program.output).write(report);
    return changes.empty() ? kSuccess : kFailed;
}

}  // namespace

void addSchemaCommand(Commands& commands) {
    // The callback refers to this object and to program instead of copying them, so both must
    // outlive this function; a local SchemaOptions would dangle by the time the command runs.
    SchemaOptions& options = commands.options<SchemaOptions>();
    ProgramOptions& program = commands.program();
    CommandLine command = commands.add(
            "schema", "the wire layout of every record: descriptor, frame size, fields with kind and byte offset",
            [&] { return schema(options, program); });
    command.flag("--json", options.json, "print it as JSON, the form `compat` compares");
    addOutputOption(command, program);
}

void addCompatCommand(Commands& commands) {
    CompatOptions& options = commands.options<CompatOptions>();
    ProgramOptions& program = commands.program();
    CommandLine command = commands.add(
            "compat", "exit 0 when NEW only adds records or appends fields to OLD's; 1, listing each, otherwise",
            [&] { return compat(options, program); });
    // OLD has to come first: swapped, the fields a candidate adds would be compared as fields it
    // lost.
    command.requiredPositional("OLD", options.older, "layout JSON of the released version")
            .requiredPositional("NEW", options.newer, "layout JSON of the candidate");
    addOutputOption(command, program);
}

}  // namespace graphics_parcel
