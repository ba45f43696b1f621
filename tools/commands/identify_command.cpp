// `identify`: which record types the bytes could be, ranked by how much of
// the input each explains, and the closest types that do not fit.
#include "tools/cli/exit_codes.h"
#include "tools/cli/io.h"
#include "tools/cli/report.h"
#include "tools/commands/commands.h"
#include "tools/model/record_stream.h"

#include "catalog/registry.h"

#include <algorithm>
#include <functional>
#include <map>

namespace graphics_parcel {

namespace {

constexpr size_t kClosest = 3;

struct IdentifyOptions {
    InputOptions input;
    bool strict = false;
};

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

// What the bytes of a type are made of: each field's kind, length and
// offset, but not its name, which the bytes do not carry.
std::map<std::string, std::string> wireShapes() {
    std::map<std::string, std::string> shapes;
    for (const graphics_introspect::RecordLayout& record : graphics_catalog::builtLayout()) {
        std::string shape = std::to_string(record.size);
        for (const graphics_introspect::FieldLayout& field : record.fields) {
            shape += " " + field.kind + ":" + field.type + ":" + std::to_string(field.length) + "@" +
                     std::to_string(field.offset);
        }
        shapes[record.name] = shape;
    }
    return shapes;
}

// One line per wire shape: types that only their names tell apart share it.
// `line` writes a line around the names of its first type's group.
std::string matchLines(const std::vector<const RecordType*>& matches,
                       const std::function<std::string(const RecordType&, const std::string& names)>& line) {
    static const std::map<std::string, std::string> shapes = wireShapes();
    std::vector<bool> listed(matches.size(), false);
    std::string out;
    for (size_t i = 0; i < matches.size(); ++i) {
        if (listed[i]) continue;
        std::string names = matches[i]->name;
        size_t alike = 1;
        for (size_t j = i + 1; j < matches.size(); ++j) {
            if (listed[j] || shapes.at(matches[j]->name) != shapes.at(matches[i]->name)) continue;
            listed[j] = true;
            names += ", " + matches[j]->name;
            ++alike;
        }
        out += "  " + line(*matches[i], names) +
               (alike > 1 ? ": the same wire layout; the bytes cannot tell these apart" : "") + "\n";
    }
    return out;
}

// The records of `type` one after another fill the input exactly, each complete; 0 when they do not.
size_t wholeRecords(const RecordType& type, const StreamInput& input) {
    RecordStream stream(type, input);
    StreamRecord record;
    while (stream.next(record)) {
        if (!record.reading.ok() || !record.reading.warnings.empty() || !record.reading.notes.empty()) return 0;
    }
    return static_cast<size_t>(stream.position()) == input.bytes.size() ? stream.records() : 0;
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

int identify(const IdentifyOptions& options, const ProgramOptions& program) {
    const StreamInput input = readStreamInput(options.input);
    const Bytes& bytes = input.bytes;
    const int32_t offset = input.offset;
    const int64_t available = static_cast<int64_t>(bytes.size()) - offset;
    std::string partial, prefixes, closest;
    std::vector<const RecordType*> complete, streams;
    std::map<const RecordType*, size_t> streamCounts;
    // The fit that explains the most; a match must explain every byte.
    const Candidate* nearest = nullptr;
    bool explainedAll = false;
    size_t shown = 0;
    const std::vector<Candidate> all = candidates(bytes, offset);
    for (const Candidate& candidate : all) {
        const std::string& name = candidate.type->name;
        const std::string explains = std::to_string(candidate.explained) + " of " + std::to_string(available) + " bytes";
        const int64_t left = available - candidate.explained;
        if (candidate.complete()) {
            complete.push_back(candidate.type);
            explainedAll = true;
        } else if (candidate.fits() && left == 0) {
            if (nearest == nullptr) nearest = &candidate;
            explainedAll = true;
            partial += "  " + name + ": explains " + explains + "\n";
            for (const std::string& note : candidate.reading.notes) partial += "    " + note + "\n";
        } else if (candidate.fits()) {
            if (nearest == nullptr) nearest = &candidate;
            // A complete first record that leaves bytes over may be the first of many.
            const size_t records = candidate.reading.notes.size() == 1 && !candidate.reading.trailing.empty()
                                           ? wholeRecords(*candidate.type, input)
                                           : 0;
            if (records > 1) {
                streams.push_back(candidate.type);
                streamCounts[candidate.type] = records;
                explainedAll = true;
            } else {
                prefixes += (prefixes.empty() ? "" : ", ") + name + " " + std::to_string(candidate.explained);
            }
        } else if (shown < kClosest && candidate.explained > 0) {
            ++shown;
            const Reading& reading = candidate.reading;
            closest += "  " + name + ": reads " + explains + ", then " +
                       (reading.ok() ? reading.warnings.front() : failureText(reading.failure)) + "\n";
        }
    }
    const std::string hint = presenceFlagHint(bytes, offset);
    const std::string streamLines = matchLines(streams, [&](const RecordType& type, const std::string& names) {
        return std::to_string(streamCounts.at(&type)) + " × " + names + ", " + std::to_string(type.wireSize) +
               " bytes each";
    });
    const auto plainNames = [](const RecordType&, const std::string& names) { return names; };
    // Of whole records, the sections below are about the whole input read as one record, and say so.
    const std::string asOne = streams.empty() ? "types that decode" : "types of which one record decodes all " +
                                                                           std::to_string(available) + " bytes";
    Output(program.output)
            .write((streams.empty() ? "" : section("the input is whole records of one type", streamLines)) +
                   section(asOne + " completely", matchLines(complete, plainNames)) +
                   section(asOne + " with skipped or missing fields", partial) +
                   (prefixes.empty() ? "" : "types that explain only a prefix of the " + std::to_string(available) +
                                                    " bytes, with the bytes each explains: " + prefixes + "\n") +
                   section("closest types that do not fit", closest) + (hint.empty() ? "" : "hint: " + hint + "\n"));
    reportWarnings(input.warnings);
    if (nearest == nullptr && complete.empty()) {
        printError("no record type decodes these bytes" + (hint.empty() ? "" : "; " + hint));
        return kFailed;
    }
    if (!explainedAll) {
        printError("no record type explains all " + std::to_string(available) + " bytes; the nearest, " +
                   nearest->type->name + ", explains " + std::to_string(nearest->explained) + " and leaves " +
                   std::to_string(available - nearest->explained) + " over" + (hint.empty() ? "" : "; " + hint));
        return kFailed;
    }
    return strictly(options.strict, kSuccess, input.warnings.size());
}

}  // namespace

void addIdentifyCommand(Commands& commands) {
    IdentifyOptions& options = commands.options<IdentifyOptions>();
    ProgramOptions& program = commands.program();
    CommandLine command = commands.add(
            "identify", "the record types that decode the bytes, ranked by how much of them each explains",
            [&] { return identify(options, program); });
    addCaptureOptions(command, options.input, options.strict, program);
}

}  // namespace graphics_parcel
