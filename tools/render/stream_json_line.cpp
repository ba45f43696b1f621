#include "tools/render/stream_json_line.h"

#include "tools/cli/quoting.h"

#include <optional>

namespace graphics_parcel {

std::string streamJsonLine(const RecordType& type, const StreamRecord& record) {
    Json place = {{"index", record.index}};
    if (const std::optional<LogLine>& log = record.logLine) {
        if (!log->time.empty()) place["time"] = printable(log->time);
        place["log"] = {{"line", log->line}, {"tag", printable(log->tag)}, {"pid", log->pid}};
    }
    Json report = decodeReport(type, record.reading);
    if (record.failureLine) report["failure"]["line"] = record.failureLine->line;
    if (const std::optional<SkippedSpan>& skipped = record.skipped) {
        report["skipped"] = {{"from", skipped->from}, {"to", skipped->to}, {"bytes", skipped->size()}};
    }
    // The members of both objects in one: a record's fields, most of the
    // line, are printed where they are rather than copied into another object.
    const std::string head = place.dump(), tail = report.dump();
    return head.substr(0, head.size() - 1) + "," + tail.substr(1) + "\n";
}

}  // namespace graphics_parcel
