#include "layout_commands.h"

#include "io.h"
#include "layout.h"

#include <memory>

namespace graphics_parcel {

namespace {

constexpr int kIncompatible = 1;

struct LayoutOptions {
    bool json = false;
    std::string older;
    std::string newer;
};

Layout readLayout(const std::string& file) {
    try {
        return layoutFromJson(nlohmann::ordered_json::parse(readInput(file)));
    } catch (const nlohmann::ordered_json::parse_error& error) {
        throw UsageError(file + " is not valid JSON: " + error.what());
    } catch (const LayoutError& error) {
        throw UsageError(file + " is not a layout as `schema --json` prints it: " + error.what());
    }
}

int schema(const LayoutOptions& options, const std::string& output) {
    const Layout layout = builtLayout();
    Output(output).write(options.json ? layoutJson(layout).dump(2) + "\n" : layoutText(layout));
    return 0;
}

int compat(const LayoutOptions& options, const std::string& output) {
    const std::vector<std::string> changes = incompatibleChanges(readLayout(options.older), readLayout(options.newer));
    std::string report;
    for (const std::string& change : changes) report += change + "\n";
    if (changes.empty()) report = options.newer + " keeps every record and field of " + options.older + "\n";
    Output(output).write(report);
    return changes.empty() ? 0 : kIncompatible;
}

}  // namespace

void addLayoutCommands(CLI::App& app, const std::string& output,
                       const std::function<void(std::function<int()>)>& select) {
    // Owned by the callbacks, which the commands outlive.
    const auto options = std::make_shared<LayoutOptions>();

    CLI::App* schemaCommand =
            app.add_subcommand("schema", "the wire layout of every record: descriptor, frame size, fields with "
                                         "kind and byte offset");
    schemaCommand->add_flag("--json", options->json, "print it as JSON, the form `compat` compares");
    schemaCommand->callback([options, &output, select] { select([options, &output] { return schema(*options, output); }); });

    CLI::App* compatCommand = app.add_subcommand(
            "compat", "exit 0 when NEW only adds records or appends fields to OLD's; 1, listing each, otherwise");
    compatCommand->add_option("OLD", options->older, "layout JSON of the released version")->required();
    compatCommand->add_option("NEW", options->newer, "layout JSON of the candidate")->required();
    compatCommand->callback([options, &output, select] { select([options, &output] { return compat(*options, output); }); });
}

}  // namespace graphics_parcel
