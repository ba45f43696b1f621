// Where each record of a batch read from a log came from: the time, line,
// tag and pid of the logcat line its first byte stands on. Kept beside the
// records and chosen with them, so that a slice keeps its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantorel_python {

struct LogColumns {
    bool present = false;          // the batch was read from a log
    std::vector<int64_t> times;    // milliseconds since 1970, UTC; INT64_MIN for a line without a time
    std::vector<int64_t> lines;    // counted from 1 in the whole log
    std::vector<std::string> tags;
    std::vector<int64_t> pids;     // -1 for a line without one

    void add(int64_t time, int64_t line, const std::string& tag, int64_t pid) {
        times.push_back(time);
        lines.push_back(line);
        tags.push_back(tag);
        pids.push_back(pid);
    }

    // The entries at these indices, in this order.
    LogColumns select(const std::vector<size_t>& indices) const {
        LogColumns chosen;
        chosen.present = present;
        if (!present) return chosen;
        for (const size_t i : indices) chosen.add(times[i], lines[i], tags[i], pids[i]);
        return chosen;
    }
};

}  // namespace vantorel_python
