// `plot`: the integer arrays of a record as bar charts in SVG, or one field
// over the records of a stream.
#include "tools/cli/io.h"
#include "tools/cli/quoting.h"
#include "tools/cli/report.h"
#include "tools/cli/suggestions.h"
#include "tools/commands/commands.h"
#include "tools/model/chosen_record.h"
#include "tools/model/record_stream.h"
#include "tools/render/plot_series.h"
#include "tools/render/series_svg.h"

#include <algorithm>
#include <optional>

namespace graphics_parcel {

namespace {

struct PlotOptions {
    std::string type;
    InputOptions input;
    StreamOptions stream;
    bool strict = false;
    std::string field;  // a path, as `decode` names it
    std::string x = "index";  // of a stream: what the records stand at, their index or their log time
    std::string errors = "stop";
};

std::string sourceName(const InputOptions& input) { return isStandardInput(input.file) ? "standard input" : input.file; }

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

// Whether `path` names an integer array of `type` (else a scalar); a
// UsageError, with the nearest paths, when it names neither.
bool isArrayPath(const RecordType& type, const std::string& path) {
    const std::vector<std::string> leaves = type.leafPaths();
    if (std::find(leaves.begin(), leaves.end(), path) != leaves.end()) return false;
    if (std::find(leaves.begin(), leaves.end(), path + "[0]") != leaves.end()) return true;
    std::vector<std::string> fields;
    for (const std::string& leaf : leaves) {
        const std::string field = leaf.back() == ']' ? leaf.substr(0, leaf.rfind('[')) : leaf;
        if (fields.empty() || fields.back() != field) fields.push_back(field);
    }
    const std::string suggested = didYouMean(nearestNames(path, fields));
    throw UsageError("--field " + excerpt(path) + ": " + type.name + " has no scalar or integer array there" +
                     (suggested.empty() ? "; `decode` names the fields" : suggested));
}

// The node at `path` of a read, when the read reached it.
const Node* nodeAt(const Node& root, const std::string& path) {
    const Node* found = nullptr;
    forEachNode(root, [&](const Node& node, const std::string& at, const Node*) {
        if (found == nullptr && at == path) found = &node;
    });
    return found;
}

// What a read gave at `path`, a leaf or an integer array as isArrayPath()
// accepted it: a scalar's value, an array's elements, or one element of an
// array ("bins[3]"), which the tree keeps in its array's node; empty when
// the read did not reach it.
std::vector<int64_t> valuesAt(const Node& root, const std::string& path) {
    if (const Node* node = nodeAt(root, path)) return node->values;
    const size_t open = path.rfind('[');
    if (open == std::string::npos || path.back() != ']') return {};
    const Node* array = nodeAt(root, path.substr(0, open));
    const size_t index = std::stoul(path.substr(open + 1));
    if (array == nullptr || index >= array->values.size()) return {};
    return {array->values[index]};
}

// A record's place on x: its index, or its log time in seconds from the first record's.
class XAxis {
  public:
    explicit XAxis(bool byTime) : byTime_(byTime) {}

    // Empty when the records stand at their index.
    const std::string& firstTime() const { return first_; }

    struct Place {
        double x;
        std::string text;  // what an axis calls it
    };

    Place place(const StreamRecord& record) {
        if (!byTime_) return {static_cast<double>(record.index), std::to_string(record.index)};
        const std::optional<double> seconds = record.logLine ? logSeconds(*record.logLine) : std::nullopt;
        if (!seconds) {
            throw UsageError("--x time: " + recordHeading(record) +
                             " has no log time; it needs --hex input from logcat lines with timestamps");
        }
        if (!start_) {
            start_ = seconds;
            first_ = record.logLine->time;
        }
        return {*seconds - *start_, record.logLine->time};
    }

  private:
    bool byTime_;
    std::optional<double> start_;
    std::string first_;
};

// What the picture says of the records it does not draw because their read
// failed, and of a stream that ended at a line of hex text that is not bytes.
std::vector<std::string> failureLines(const RecordStream& stream, const StreamRecord& first, OnError errors) {
    const size_t failed = stream.failures();
    const std::string& badLine = stream.source().error();
    if (failed == 0) return badLine.empty() ? std::vector<std::string>() : std::vector<std::string>{"the read stopped: " + badLine};
    const std::string where = recordHeading(first);
    const std::string failure = failureText(first.reading.failure);
    const std::string skipped =
            stream.skippedBytes() > 0 ? " (" + std::to_string(stream.skippedBytes()) + " bytes skipped)" : "";
    const std::string heading =
            errors == OnError::Stop ? "the read stopped at " + where + ", which failed and is not drawn:"
            : failed == 1           ? "1 failed record, marked in red, is not drawn" + skipped + ": " + where + ":"
                                    : std::to_string(failed) + " failed records, " +
                                              (failed > kMaxFailureMarks ? "the first " + std::to_string(kMaxFailureMarks) + " " : "") +
                                              "marked in red, are not drawn" + skipped + "; the first, " + where + ":";
    // The reason on a line of its own, so that the lines fit the picture's width.
    const size_t reason = failure.find(": ", failure.find(", byte "));
    if (reason == std::string::npos) return {heading, failure};
    return {heading, failure.substr(0, reason), failure.substr(reason + 2)};
}

// One field over the records, read as they come.
int plotAll(const PlotOptions& options, const ProgramOptions& program, const RecordType& type) {
    if (options.field.empty()) {
        throw UsageError("plot --all draws one field over the records; name a scalar or an integer array with "
                         "--field PATH, as `decode` names it");
    }
    RecordSeries series;
    series.title = type.name + " from " + sourceName(options.input);
    series.field = options.field;
    series.array = isArrayPath(type, options.field);
    const std::optional<size_t> count = recordCount(options.stream.count);
    const OnError errors = onError(options.errors);
    StreamSource source(options.input, false, errors == OnError::Skip ? BadLine::Skipped : BadLine::Ends);
    RecordStream stream(type, source, count, errors);
    StreamVerdict verdict(source.warnings());
    XAxis x(options.x == "time");
    StreamRecord record, firstFailed;
    while (stream.next(record)) {
        verdict.record(record);
        // A failed read's values are not the record's: it is marked, never drawn.
        if (!record.reading.ok()) {
            series.failed.push_back({x.place(record).x, series.values.size()});
            if (series.failed.size() == 1) firstFailed = record;
            continue;
        }
        // A short frame may end before the field.
        std::vector<int64_t> values = valuesAt(record.reading.decoded.root, options.field);
        if (values.empty()) continue;
        XAxis::Place place = x.place(record);
        series.x.push_back(place.x);
        series.xTexts.push_back(std::move(place.text));
        series.values.push_back(std::move(values));
    }
    series.failures = failureLines(stream, firstFailed, errors);
    source.noteSkippedText();
    if (!source.error().empty()) printError(source.error() + "; the stream ends there");
    series.firstTime = x.firstTime();
    if (series.values.empty() && !stream.failed()) {
        throw UsageError("--field " + excerpt(options.field) + ": no record's read reached it; nothing to draw");
    }
    if (!series.values.empty()) Output(program.output).write(seriesSvg(series));
    return verdict.finish(options.strict, stream);
}

int plot(const PlotOptions& options, const ProgramOptions& program) {
    const RecordType& type = recordType(options.type, options.input.file);
    if (options.stream.wanted()) return plotAll(options, program, type);
    if (options.errors != "stop") throw UsageError("--errors is about a stream of records; add --all");
    const Reading reading = readChosenRecord(options.input, options.stream.record, type);
    const std::vector<PlotSeries> series = chosen(options, type, arraysRead(reading.decoded.root));
    if (series.empty() && reading.ok()) throw UsageError(type.name + " has no integer arrays to plot");
    // What a failed read did get is still worth a look.
    if (!series.empty()) {
        Output(program.output).write(barChartsSvg(type.name + " from " + sourceName(options.input), series));
    }
    return finish(options.strict, reading);
}

}  // namespace

void addPlotCommand(Commands& commands) {
    PlotOptions& options = commands.options<PlotOptions>();
    ProgramOptions& program = commands.program();
    CommandLine command = commands.add(
            "plot", "draw the integer arrays of a TYPE record as SVG bar charts, one panel per array",
            [&] { return plot(options, program); });
    addTypeOption(command, options.type);
    addCaptureOptions(command, options.input, options.strict, program);
    addStreamOptions(command, options.stream);
    addErrorsOption(command, options.errors);
    command.option("--field", options.field,
                   "draw only the array at PATH, as `decode` names it: bins, entries[2].bins; with --all, the "
                   "scalar or array at PATH over the records, a line or a heatmap",
                   "PATH")
            .choice("--x", options.x, "with --all, what the records stand at: index, or time (of their log lines)",
                    {"index", "time"});
}

}  // namespace graphics_parcel
