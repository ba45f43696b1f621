// `plot`: the integer arrays of a record as bar charts in SVG.
#include "commands.h"
#include "io.h"
#include "plot_series.h"
#include "quoting.h"
#include "report.h"

namespace graphics_parcel {

namespace {

struct PlotOptions {
    std::string type;
    InputOptions input;
    bool strict = false;
    std::string field;  // a path, as `decode` names it
};

// Without --field every series passes through. With it the result is exactly one series, matched
// on the whole label, or a UsageError that lists the labels there are to choose from.
std::vector<PlotSeries> chosen(const PlotOptions& options, const RecordType& type, std::vector<PlotSeries> all) {
    if (options.field.empty()) return all;
    for (PlotSeries& series : all) {
        if (series.label == options.field) return {std::move(series)};
    }
    std::string paths;
    for (const PlotSeries& series : all) paths += (paths.empty() ? "" : ", ") + series.label;
    throw UsageError("--field " + excerpt(options.field) + ": no integer array of " + type.name + " read at that path" +
                     (paths.empty() ? std::string() : "; arrays read: " + paths));
}

int plot(const PlotOptions& options, const ProgramOptions& program) {
    const RecordType& type = recordType(options.type, options.input.file);
    const Reading reading = readCapture(options.input, type);
    const std::vector<PlotSeries> series = chosen(options, type, arraysRead(reading.decoded.root));
    // Only a run without --field can get here with no series, since chosen() throws when a given
    // path matches nothing. After a failed read an empty list is no usage error: the run goes on
    // to finish(), which gets the failure to deal with.
    if (series.empty() && reading.ok()) throw UsageError(type.name + " has no integer arrays to plot");
    // What a failed read did get is still worth a look.
    if (!series.empty()) {
        const std::string source = isStandardInput(options.input.file) ? "standard input" : options.input.file;
        // The charts are written before finish(), so a failed or strict run still leaves them in
        // the output.
        Output(program.output).write(barChartsSvg(type.name + " from " + source, series));
    }
    return finish(options.strict, reading);
}

}  // namespace

void addPlotCommand(Commands& commands) {
    PlotOptions& options = commands.options<PlotOptions>();
    ProgramOptions& program = commands.program();
    // The callback captures references to objects that `commands` hands out, not to locals of this
    // function, so it can run later, once the command line has filled in the options.
    CommandLine command = commands.add(
            "plot", "draw the integer arrays of a TYPE record as SVG bar charts, one panel per array",
            [&] { return plot(options, program); });
    addTypeOption(command, options.type);
    addCaptureOptions(command, options.input, options.strict, program);
    command.option("--field", options.field, "draw only the array at PATH, as `decode` names it: bins, entries[2].bins",
                   "PATH");
}

}  // namespace graphics_parcel
