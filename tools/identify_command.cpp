// `identify`: which record types the bytes could be, ranked by how much of
// the input each explains, and the closest types that do not fit.
#include "command.h"

#include <algorithm>

namespace graphics_parcel {

namespace {

constexpr size_t kClosest = 3;

struct Candidate {
    const RecordType* type;
    Reading reading;
    // Bytes from the offset that the read explained: up to where its fields
    // ended, or up to where it failed.
    int64_t explained = 0;

    // A frame that claims bytes the input does not hold is no match, even
    // when the library accepts it.
    bool fits() const { return reading.ok() && reading.warnings.empty(); }
    // Nothing skipped, missing or left over.
    bool complete() const { return fits() && reading.notes.empty(); }
};

int64_t explainedBytes(const Reading& reading) {
    if (!reading.ok()) return reading.failure.offset - reading.offset;
    // Where the fields ended: data a frame skips, or claims beyond the
    // input, is not explained by the type.
    const int64_t fieldsEnd = *reading.decoded.root.frame->fieldsEnd;
    return std::min(fieldsEnd, static_cast<int64_t>(reading.inputSize)) - reading.offset;
}

std::vector<Candidate> candidates(const Bytes& bytes, int32_t offset) {
    std::vector<Candidate> all;
    for (const RecordType& type : recordTypes()) {
        Candidate candidate{&type, readAs(type, bytes, offset)};
        candidate.explained = explainedBytes(candidate.reading);
        all.push_back(std::move(candidate));
    }
    // Stable, so that equal candidates keep the registry's order.
    std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
        if (a.explained != b.explained) return a.explained > b.explained;
        return a.reading.notes.size() < b.reading.notes.size();
    });
    return all;
}

std::string section(const std::string& title, const std::string& body) {
    return title + ":\n" + (body.empty() ? "  (none)\n" : body);
}

// A presence flag of 1 in front of a record's frame: the bytes were cut from
// inside a container, one word too early.
std::string presenceFlagHint(const Bytes& bytes, int32_t offset) {
    const size_t next = static_cast<size_t>(offset) + 4;
    if (next >= bytes.size()) return std::string();
    const Bytes one = {1, 0, 0, 0};
    if (!std::equal(one.begin(), one.end(), bytes.begin() + offset)) return std::string();
    // The types that decode completely, or else the one explaining the most.
    std::string fitting;
    for (const Candidate& candidate : candidates(bytes, static_cast<int32_t>(next))) {
        if (candidate.complete() || (fitting.empty() && candidate.fits())) {
            fitting += (fitting.empty() ? "" : ", ") + candidate.type->name;
        }
    }
    if (fitting.empty()) return std::string();
    return "the input starts with a presence flag 1 at @" + std::to_string(offset) + ", and from @" +
           std::to_string(next) + " on it decodes as " + fitting + "; try --offset " + std::to_string(next);
}

int identify(const Options& options) {
    std::vector<std::string> warnings;
    const Bytes bytes = captureBytes(options.file, options.hex, warnings);
    const int32_t offset = inputOffset(options, bytes.size(), warnings);
    const int64_t available = static_cast<int64_t>(bytes.size()) - offset;
    std::string complete, partial, closest;
    size_t shown = 0;
    for (const Candidate& candidate : candidates(bytes, offset)) {
        const std::string& name = candidate.type->name;
        const std::string explains = std::to_string(candidate.explained) + " of " + std::to_string(available) + " bytes";
        if (candidate.complete()) {
            complete += "  " + name + "\n";
        } else if (candidate.fits()) {
            partial += "  " + name + ": explains " + explains + "\n";
            for (const std::string& note : candidate.reading.notes) partial += "    " + note + "\n";
        } else if (shown < kClosest && candidate.explained > 0) {
            ++shown;
            const Reading& reading = candidate.reading;
            closest += "  " + name + ": reads " + explains + ", then " +
                       (reading.ok() ? reading.warnings.front() : failureText(reading.failure)) + "\n";
        }
    }
    const std::string hint = presenceFlagHint(bytes, offset);
    Output(options.output)
            .write(section("types that decode completely", complete) +
                   section("types that decode with skipped or missing fields, by bytes explained", partial) +
                   section("closest types that do not fit", closest) + (hint.empty() ? "" : "hint: " + hint + "\n"));
    reportWarnings(warnings);
    if (complete.empty() && partial.empty()) {
        printError("no record type decodes these bytes" + (hint.empty() ? "" : "; " + hint));
        return kFailed;
    }
    return strictly(options, kSuccess, warnings.size());
}

}  // namespace

void addIdentifyCommand(Commands& commands) {
    Options& options = commands.options();
    CLI::App& command = commands.add(
            "identify", "the record types that decode the bytes, ranked by how much of them each explains", identify);
    addCaptureOptions(command, options);
}

}  // namespace graphics_parcel
