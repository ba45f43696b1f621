// `sample`: the parcel bytes of a record with a distinct value in every field.
#include "tools/cli/exit_codes.h"
#include "tools/cli/io.h"
#include "tools/cli/quoting.h"
#include "tools/cli/whole_number.h"
#include "tools/commands/commands.h"
#include "tools/model/reading.h"

#include <limits>

namespace graphics_parcel {

namespace {

struct SampleOptions {
    std::string type;
    std::string seed = "0";  // as typed, so that messages quote the user's text
    bool hex = false;
};

// Turns the typed seed into a number, and refuses whatever parseUnsigned() does not report as Ok
// instead of falling back to 0. The upper bound in the message is computed from uint64_t, so it
// follows the type.
uint64_t seedOf(const std::string& text) {
    uint64_t value = 0;
    if (parseUnsigned(text, value) != Whole::Ok) {
        throw UsageError("--seed " + excerpt(text) + ": expected a whole number from 0 to " +
                         std::to_string(std::numeric_limits<uint64_t>::max()));
    }
    return value;
}

// The seed is checked before bytesOutput() is called, so a mistyped one ends the command before an
// output is made. The same hex flag goes to bytesOutput() and writeBytes(), and the two must agree
// on the form written.
int sample(const SampleOptions& options, const ProgramOptions& program) {
    const RecordType& type = recordType(options.type);
    const uint64_t chosen = seedOf(options.seed);
    const Output output = bytesOutput(program.output, options.hex);
    writeBytes(output, options.hex, type.sample(chosen));
    return kSuccess;
}

}  // namespace

void addSampleCommand(Commands& commands) {
    SampleOptions& options = commands.options<SampleOptions>();
    ProgramOptions& program = commands.program();
    CommandLine command = commands.add("sample", "parcel bytes of a TYPE record with a distinct value in every field",
                                       [&] { return sample(options, program); });
    addTypeOption(command, options.type);
    // The range is spelled out here as text, while seedOf() derives it; a change of the seed's
    // type has to be made in both.
    command.option("--seed", options.seed, "another set of distinct values, 0 to 18446744073709551615", "N")
            .flag("--hex", options.hex, "write hex text instead of binary");
    addOutputOption(command, program);
}

}  // namespace graphics_parcel
