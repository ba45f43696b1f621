// The inspector's commands over the frozen layout: `schema` prints the
// layout the built field lists give, `compat OLD.json NEW.json` tells
// whether NEW only adds what peers built on OLD survive.

#include "commands.h"
#include "layout_json.h"

namespace graphics_parcel {

namespace {

using namespace graphics_introspect;

// Turns both kinds of bad content into a UsageError that names the file. Uncaught, they would
// reach the general handler in main and be reported as a failure of the tool.
Layout readLayout(const std::string& file) {
    try {
        return layoutFromJson(nlohmann::ordered_json::parse(readInput(file)));
    } catch (const nlohmann::ordered_json::parse_error& error) {
        throw UsageError(file + " is not valid JSON: " + error.what());
    } catch (const LayoutError& error) {
        throw UsageError(file + " is not a layout as `schema --json` prints it: " + error.what());
    }
}

int schema(const Options& options) {
    const Layout layout = builtLayout();
    // dump() ends without a newline, whereas layoutText already ends with one.
    Output(options.output).write(options.json ? layoutJson(layout).dump(2) + "\n" : layoutText(layout));
    return kSuccess;
}

int compat(const Options& options) {
    // The older layout must come first: swapped, appended fields would be reported as removed. The
    // two files may be read in either order, so if both are bad, either may be the one named.
    const std::vector<std::string> changes = incompatibleChanges(readLayout(options.file), readLayout(options.otherFile));
    std::string report;
    for (const std::string& change : changes) report += change + "\n";
    if (changes.empty()) report = options.otherFile + " keeps every record and field of " + options.file + "\n";
    Output(options.output).write(report);
    // The report is written in both cases; the exit code alone tells a script the outcome.
    return changes.empty() ? kSuccess : kFailed;
}

}  // namespace

void addSchemaCommand(Commands& commands) {
    // CLI11 keeps references to the bound variables and fills them during parsing, so the options
    // must outlive the app's parse.
    Options& options = commands.options();
    CLI::App& command = commands.add(
            "schema", "the wire layout of every record: descriptor, frame size, fields with kind and byte offset", schema);
    command.add_flag("--json", options.json, "print it as JSON, the form `compat` compares");
    addOutputOption(command, options);
}

void addCompatCommand(Commands& commands) {
    Options& options = commands.options();
    CLI::App& command = commands.add(
            "compat", "exit 0 when NEW only adds records or appends fields to OLD's; 1, listing each, otherwise", compat);
    // Names without dashes are positional in CLI11 and filled in the order they are added, so OLD
    // has to be declared before NEW.
    command.add_option("OLD", options.file, "layout JSON of the released version")->required();
    command.add_option("NEW", options.otherFile, "layout JSON of the candidate")->required();
    addOutputOption(command, options);
}

}  // namespace graphics_parcel
