/*
 * Turns a device log's text into a batch of records that knows the log line each one came from.
 * readLog settles its arguments with the GIL held, then releases it while readLogBytes joins the
 * hex of the chosen lines into one run of bytes and the record type reads records from that run.
 * Offsets into the run tie everything together: lineAt maps them back to lines for the columns and
 * failure texts, and lines that are not bytes are placed among the failed records by them.
 */
#include "python/read_log.h"

#include "python/data_view.h"
#include "python/stream_batch.h"
#include "python/values.h"

#include "hex_text/hex_text.h"
#include "hex_text/log_time.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantorel_python {

namespace {

// A log line whose bytes were read.
struct ReadLine {
    size_t firstByte = 0;
    // Counts from 1 over every line of the text, also blank and filtered ones.
    size_t number = 0;
    int64_t time = INT64_MIN;  // NaT
    std::string tag;
    int64_t pid = -1;
};

// A line whose text is not bytes, skipped or ending the read.
struct BadLine {
    size_t byte = 0;  // where its bytes would have begun
    hex_text::HexTextError error;
};

// The chosen lines' bytes joined without gaps. Each entry of `lines` has at least one byte, so
// their firstByte values rise strictly from 0, which lineAt relies on.
struct LogBytes {
    std::vector<uint8_t> bytes;
    std::vector<ReadLine> lines;
    // Offsets where one segment ends and the next begins. The end of the last segment is not
    // listed: 8 bytes of one pair followed by 4 of another give just {8}.
    std::vector<int64_t> segmentEnds;
    std::vector<BadLine> bad;
};

// Which lines are read: every line without a filter; else the logcat lines
// of a chosen tag and pid.
struct LineFilter {
    std::set<std::string> tags;
    std::set<int64_t> pids;

    bool any() const { return !tags.empty() || !pids.empty(); }
    // An empty set sets no condition, and two filled ones must both match. A line without a logcat
    // head passes only when there is no filter at all.
    bool takes(const std::optional<hex_text::LogcatHead>& head, int64_t pid) const {
        if (!any()) return true;
        if (!head) return false;
        return (tags.empty() || tags.count(head->tag) > 0) && (pids.empty() || pids.count(pid) > 0);
    }
};

int64_t pidOf(const std::optional<hex_text::LogcatHead>& head) {
    // Any 18-digit number fits an int64, so the length check keeps std::stoll from overflowing.
    if (!head || head->pid.empty() || head->pid.size() > 18) return -1;
    return std::stoll(head->pid);
}

// The bytes of the log's chosen lines. A line that is not bytes ends the
// reading with `stopAtBad`, else it is skipped; either way it ends a segment.
LogBytes readLogBytes(std::string_view text, const LineFilter& filter, int64_t year, bool stopAtBad) {
    LogBytes log;
    hex_text::LogClock clock(static_cast<int>(year));
    size_t number = 0;
    // The -2 means that no segment is open. It differs from the -1 of a line without a pid, so
    // such a line still opens a segment of its own.
    std::pair<int64_t, std::string> segment{-2, ""};
    // With `<=`, a text ending in a line break gives one last empty line, which the blank check
    // drops. `from` then passes the size and the loop ends.
    for (size_t from = 0; from <= text.size();) {
        size_t to = text.find('\n', from);
        if (to == std::string_view::npos) to = text.size();
        std::string_view line = text.substr(from, to - from);
        from = to + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        const std::optional<hex_text::LogcatHead> head = hex_text::readLogcatHead(line);
        const int64_t pid = pidOf(head);
        // Leaves the open segment alone, so a record may go on over filtered lines in between:
        // with tag A chosen, its bytes can run from one A line to the next across a B line.
        if (!filter.takes(head, pid)) continue;
        hex_text::HexText bytes;
        try {
            bytes = hex_text::readHexText(line);
        } catch (const hex_text::HexTextError& error) {
            // The reader saw this line alone, so its own line number means nothing here; the
            // column holds and the log's number is put in.
            log.bad.push_back({log.bytes.size(), hex_text::HexTextError(number, error.column(), error.reason())});
            if (stopAtBad) break;
            // Closes the segment, so the next good line starts a new one even with the same pid
            // and tag, and no record joins bytes from both sides of the gap.
            segment.first = -2;
            continue;
        }
        if (bytes.bytes.empty()) continue;
        std::pair<int64_t, std::string> pair{pid, head ? head->tag : std::string()};
        // Nothing is noted before the first byte, as offset 0 ends no segment.
        if (pair != segment && !log.bytes.empty()) log.segmentEnds.push_back(static_cast<int64_t>(log.bytes.size()));
        segment = std::move(pair);
        ReadLine read;
        read.firstByte = log.bytes.size();
        read.number = number;
        if (head && !head->time.empty()) read.time = clock.millis(head->time).value_or(INT64_MIN);
        read.tag = segment.second;
        read.pid = pid;
        log.lines.push_back(std::move(read));
        log.bytes.insert(log.bytes.end(), bytes.bytes.begin(), bytes.bytes.end());
    }
    std::sort(log.segmentEnds.begin(), log.segmentEnds.end());
    log.segmentEnds.erase(std::unique(log.segmentEnds.begin(), log.segmentEnds.end()), log.segmentEnds.end());
    return log;
}

const ReadLine& lineAt(const std::vector<ReadLine>& lines, int64_t byte) {
    // Finds the first line that starts after `byte` and steps back one: with starts 0, 8 and 16,
    // byte 9 and byte 8 both give the line at 8. Needs at least one line and a byte not below 0,
    // else the step back leaves the vector.
    const auto after = std::upper_bound(lines.begin(), lines.end(), byte,
                                        [](int64_t at, const ReadLine& line) { return at < static_cast<int64_t>(line.firstByte); });
    return *(after - 1);
}

std::string lineName(const ReadLine& line) {
    std::string name = "line " + std::to_string(line.number);
    if (!line.tag.empty() || line.pid >= 0) {
        name += " (" + (line.tag.empty() ? std::string("no tag") : "tag " + line.tag) +
                (line.pid >= 0 ? ", pid " + std::to_string(line.pid) : std::string()) + ")";
    }
    return name;
}

template <typename Value>
std::set<Value> chosen(py::handle values, const char* name) {
    std::set<Value> set;
    if (values.is_none()) return set;
    // A lone str is wrapped in a tuple, as iterating it would give its letters as tags; a lone int
    // cannot be iterated. An empty sequence gives an empty set, which filters nothing, just like
    // None.
    const bool single = PyUnicode_Check(values.ptr()) || PyLong_Check(values.ptr());
    for (const py::handle value : single ? py::iter(py::make_tuple(values)) : py::iter(values)) {
        try {
            set.insert(value.cast<Value>());
        } catch (const py::cast_error&) {
            raise(PyExc_TypeError, std::string(name) + " must be " +
                                           (std::is_same_v<Value, std::string> ? "a tag or tags" : "a pid or pids") +
                                           ", got " + pythonTypeName(value));
        }
    }
    return set;
}

// The log's text: the file a path names (or a str without a line break
// that names one), else the str or bytes themselves.
std::string logText(py::handle source) {
    const py::module_ os = py::module_::import("os");
    const bool pathLike = py::isinstance(source, os.attr("PathLike"));
    if (PyUnicode_Check(source.ptr()) && !pathLike) {
        std::string text = source.cast<std::string>();
        // A str with a line break is never looked up as a path, and one that names no file is
        // taken as the log's text.
        if (text.find('\n') != std::string::npos || !os.attr("path").attr("isfile")(source).cast<bool>()) return text;
    }
    if (pathLike || PyUnicode_Check(source.ptr())) {
        // Binary mode keeps bytes that are not UTF-8 as they are; the cast copies them undecoded.
        const py::object file = py::module_::import("builtins").attr("open")(source, "rb");
        const py::object data = file.attr("read")();
        file.attr("close")();
        return data.cast<std::string>();
    }
    const DataView bytes(source);
    return std::string(reinterpret_cast<const char*>(bytes.bytes()), bytes.size());
}

int64_t yearOf(py::handle year) {
    if (year.is_none()) return hex_text::currentYear();
    const auto given = year.cast<int64_t>();
    if (given < 1 || given > 9999) throw py::value_error("year must be 1 to 9999, got " + std::to_string(given));
    return given;
}

py::object readLog(py::handle cls, py::handle source, py::handle tag, py::handle pid, py::handle errors,
                   py::handle year) {
    const RecordType& type = recordTypeOf(cls);
    const ErrorMode mode = errorMode(errors);
    LineFilter filter{chosen<std::string>(tag, "tag"), chosen<int64_t>(pid, "pid")};
    const std::string text = logText(source);
    const int64_t inYear = yearOf(year);
    LogBytes log;
    StreamRead read;
    {
        // No Python object may be touched in this block. The text, filter and year were copied
        // into C++ values beforehand for that reason.
        py::gil_scoped_release released;
        log = readLogBytes(text, filter, inYear, mode != ErrorMode::Skip);
        if (mode == ErrorMode::Raise && !log.bad.empty()) log.bytes.resize(log.bad.front().byte);
        StreamPlan plan;
        plan.skip = mode == ErrorMode::Skip;
        plan.segmentEnds = log.segmentEnds;
        for (const ReadLine& line : log.lines) plan.resumePoints.push_back(static_cast<int64_t>(line.firstByte));
        read = type.readStream(log.bytes.data(), log.bytes.size(), plan);
    }
    // A failed record starts before the bad line, so it takes precedence; the line's own error is
    // raised only when no record failed.
    if (mode == ErrorMode::Raise && !log.bad.empty() && read.failures.empty()) {
        const hex_text::HexTextError& error = log.bad.front().error;
        // The class that addParseHex put on the module, so callers catch the same type from both
        // readers.
        py::object raised = py::module_::import("vantorel_graphics._native").attr("HexTextError")(error.what());
        raised.attr("line") = error.line();
        raised.attr("column") = error.column();
        raised.attr("reason") = error.reason();
        PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(raised.ptr())), raised.ptr());
        throw py::error_already_set();
    }
    // A record cut where its lines' pair ends runs into another pair's line.
    for (FailedRecord& failed : read.failures) {
        if (!failed.truncated) continue;
        // The first end strictly after the record's start. With ends {8, 20}, a record at 8
        // belongs to the segment ending at 20, while one at 20 finds none: it was cut by the end
        // of the data and stays truncated.
        const auto segmentEnd = std::upper_bound(log.segmentEnds.begin(), log.segmentEnds.end(), failed.start);
        if (segmentEnd == log.segmentEnds.end()) continue;
        failed.truncated = false;
        failed.failure.reason = "the record's bytes go on in " + lineName(lineAt(log.lines, *segmentEnd)) +
                                ", of another pid or tag than " + lineName(lineAt(log.lines, *segmentEnd - 1));
    }
    LogColumns columns;
    columns.present = true;
    // A record that spans several lines takes the time, number, tag and pid of the line holding
    // its first byte.
    for (const int64_t offset : read.offsets) {
        const ReadLine& line = lineAt(log.lines, offset);
        columns.add(line.time, static_cast<int64_t>(line.number), line.tag, line.pid);
    }
    // Copied now because `read` is moved into the batch below, while placing the bad lines still
    // needs the offsets.
    const std::vector<int64_t> offsets = read.offsets;
    std::vector<int64_t> failedStarts;
    for (const FailedRecord& failed : read.failures) failedStarts.push_back(failed.start);
    py::object batch = streamBatch(type, std::move(read), 0, static_cast<int64_t>(log.bytes.size()), mode,
                                   std::move(columns));
    Batch& made = batch.cast<Batch&>();
    // Lines that are not bytes, among the failed records where they stood:
    // the one that ended the read, or each one skipped.
    for (const BadLine& bad : log.bad) {
        // A failure already set on the batch ended the read, so bad lines add nothing after it.
        if (!made.failure.is_none()) break;
        const auto byte = static_cast<int64_t>(bad.byte);
        const auto before = [byte](const std::vector<int64_t>& starts) {
            return static_cast<size_t>(std::lower_bound(starts.begin(), starts.end(), byte) - starts.begin());
        };
        const size_t failedBefore = before(failedStarts);
        py::dict context;
        // Counts good and failed records that start before the line: offsets {0, 16}, a failure at
        // 8 and a bad line at byte 24 give index 3.
        context["index"] = before(offsets) + failedBefore;
        context["batch"] = batch;
        context["start"] = bad.byte;
        // The line added no bytes to the run, so skipping it passes over 0 of them.
        context["skipped"] = mode == ErrorMode::Skip ? py::object(py::int_(0)) : py::object(py::none());
        const ReadFailure failure{STATUS_BAD_VALUE, type.name(), byte,
                                  std::string(bad.error.what()) + (mode == ErrorMode::Skip ? "; the line is skipped"
                                                                                            : "; the log is read up to it")};
        py::object error = makeDecodeError(failure, type.cls()(), context);
        if (mode == ErrorMode::Stop) made.failure = error;
        made.failuresToAdd().insert(failedBefore, std::move(error));
        // Kept in step with the batch's failures, so that a bad line at a later byte counts this
        // one in its index and place.
        failedStarts.insert(failedStarts.begin() + static_cast<std::ptrdiff_t>(failedBefore), byte);
    }
    return batch;
}

}  // namespace

void addReadLog(py::module_& module) {
    // The parameters are plain handles, so pybind11 checks no types; wrong values are turned down
    // inside readLog.
    module.def("read_log", &readLog, py::arg("cls"), py::arg("source"), py::arg("tag") = py::none(),
               py::arg("pid") = py::none(), py::arg("errors") = py::str("raise"), py::arg("year") = py::none(),
               "Records of one type from a device log's text (a path, a str or bytes), as logcat prints it:\n"
               "with tag= and pid= (one or several) only those logcat lines are read and every other line is\n"
               "skipped; no record takes bytes from lines of two different (pid, tag) pairs. The batch has\n"
               "times (datetime64[ms]; a year-less logcat date is in year=, by default the current one),\n"
               "lines, tags and pids. errors= as for decode_batch; with 'skip' a line that is not bytes is\n"
               "passed over too, and a failed record's next place is the next line's first byte.");
}

}  // namespace vantorel_python
