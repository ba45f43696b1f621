// `sample`: the parcel bytes of a record with a distinct value in every field.
#include "command.h"

namespace graphics_parcel {

namespace {

int sample(const Options& options) {
    const RecordType& type = recordType(options);
    const uint64_t chosen = seed(options);
    const Output output = bytesOutput(options);
    writeBytes(options, output, type.sample(chosen));
    return kSuccess;
}

}  // namespace

void addSampleCommand(Commands& commands) {
    Options& options = commands.options();
    CLI::App& command = commands.add("sample", "parcel bytes of a TYPE record with a distinct value in every field", sample);
    addTypeOption(command, options);
    command.add_option("--seed", options.seed, "another set of distinct values, 0 to 18446744073709551615")
            ->type_name("N");
    command.add_flag("--hex", options.hex, "write hex text instead of binary");
    addOutputOption(command, options);
}

}  // namespace graphics_parcel
