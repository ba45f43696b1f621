/*
 * Binds command-line options to plain fields and picks the action to run. CommandLine wraps one
 * command of the parser and returns itself, so that declarations chain; the free functions build
 * shared option groups out of it. The parse fills the bound fields and, through the callback set
 * in Commands::add(), stores the chosen action, which Commands::run() calls afterwards. The parser
 * keeps references to the fields, so they must outlive the parse.
 */
#include "tools/cli/command_line.h"

#include "tools/cli/cli_messages.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/io.h"

#include <CLI/CLI.hpp>

#include <utility>

namespace graphics_parcel {

CommandLine& CommandLine::positional(const char* name, std::string& into, const char* help) {
    // A name without dashes makes a positional argument, and positionals are filled in the order
    // they are declared. When it is left out, `into` keeps the value it had.
    command_->add_option(name, into, help);
    return *this;
}

CommandLine& CommandLine::requiredPositional(const char* name, std::string& into, const char* help) {
    command_->add_option(name, into, help)->required();
    return *this;
}

CommandLine& CommandLine::option(const char* names, std::string& into, const char* help, const char* value) {
    // Numbers such as N are bound as text too: the parser does not check them, and whoever reads
    // the field has to convert it.
    command_->add_option(names, into, help)->type_name(value);
    return *this;
}

CommandLine& CommandLine::choice(const char* names, std::string& into, const char* help,
                                 std::vector<std::string> allowed) {
    command_->add_option(names, into, help)->check(oneOf(std::move(allowed)));
    return *this;
}

CommandLine& CommandLine::flag(const char* names, bool& into, const char* help) {
    command_->add_flag(names, into, help);
    return *this;
}

CommandLine& CommandLine::repeatable(const char* names, std::vector<std::string>& into, const char* help,
                                     const char* value) {
    // One value an occurrence, so that "--tag T FILE" leaves FILE to the command.
    command_->add_option(names, into, help)->type_name(value)->allow_extra_args(false);
    return *this;
}

CommandLine& CommandLine::excludes(const char* name, const char* other) {
    // get_option() throws for a name not declared yet, so both options must be added before this
    // call. The parser makes the exclusion mutual, so one call covers both orders on the command
    // line.
    command_->get_option(name)->excludes(command_->get_option(other));
    return *this;
}

Commands::Commands(CLI::App& app) : app_(app) {
    // The program itself is wrapped like a command, so that the same helpers declare -o and
    // --color on it. A command that declares them again with program() writes to the same fields,
    // so either place works.
    CommandLine program(app);
    addOutputOption(program, program_);
    addColorOption(program, program_);
}

CommandLine Commands::add(const char* name, const char* description, std::function<int()> action) {
    CLI::App* command = app_.add_subcommand(name, description);
    // The callback only stores the action. Running it here would put the command's work inside the
    // parse, where its exceptions would mix with parse errors. It captures `this`, so the Commands
    // object must stay where it is until the parse is over.
    command->callback([this, action = std::move(action)] { chosen_ = action; });
    command->footer(kExitCodes);
    names_.push_back(name);
    return CommandLine(*command);
}

int Commands::run() const {
    if (!chosen_) {
        std::string names;
        for (size_t i = 0; i < names_.size(); ++i) {
            // Joins the names as a sentence does: list, sample and decode give "list, sample or
            // decode", two names give "list or sample", and one stands alone.
            names += (i == 0 ? "" : i + 1 == names_.size() ? " or " : ", ") + names_[i];
        }
        throw UsageError("a command is required: " + names + "; see --help");
    }
    // The action's result is the exit status; what it throws passes through to the caller.
    return chosen_();
}

void addTypeOption(CommandLine& command, std::string& type) {
    command.requiredPositional("TYPE", type, "record type, as `list` names it, or its descriptor");
}

void addInputOptions(CommandLine& command, InputOptions& input) {
    command.positional("FILE", input.file, "parcel bytes; standard input when left out or -")
            .flag("--hex", input.hex,
                  "the input is hex text: digit pairs, 0x-prefixed bytes, \\x escapes, Python bytes literals, bytes "
                  "separated by white space, commas, colons or dashes; also xxd and hexdump -C dumps, logcat lines "
                  "and log lines with a label before the bytes, whose offsets, text columns and prefixes are skipped")
            .option("--offset", input.offset, "start reading at this byte of the input (a multiple of 4)", "N");
    // Kept as a group of its own, so that a command can take the hex text options without FILE and
    // --offset.
    addHexTextOptions(command, input);
}

void addHexTextOptions(CommandLine& command, InputOptions& input) {
    command.repeatable("--tag", input.tags,
                        "with --hex, read only logcat lines of this tag (may be given again for more); every other "
                        "line is skipped",
                        "TAG")
            .repeatable("--pid", input.pids,
                        "with --hex, read only logcat lines of this process (may be given again for more)", "PID")
            .flag("--hex-words", input.hexWords,
                  "with --hex, read items of eight digits as 32-bit numbers, as od -tx4 and a %08x log print words");
}

void addStreamOptions(CommandLine& command, StreamOptions& stream) {
    // --count does not set stream.all; StreamOptions::wanted() is what makes a count imply --all.
    // The excludes() calls end the chain because they look up options declared above them.
    command.flag("--all", stream.all,
                 "read records one after another until the input ends, each from where the one before it ended")
            .option("--count", stream.count, "read at most N records; implies --all", "N")
            .option("--record", stream.record,
                    "read only record N of the stream (0 is the first), as --all reads it, instead of one record at "
                    "--offset",
                    "N")
            .excludes("--record", "--all")
            .excludes("--record", "--count");
}

void addErrorsOption(CommandLine& command, std::string& errors) {
    command.choice("--errors", errors,
                   "with --all, what a record that does not decode does: stop (the stream ends with it), or skip "
                   "(report it, skip to the next place where records read again, and go on; exit status 1 at the "
                   "end)",
                   {"stop", "skip"});
}

void addOutputOption(CommandLine& command, ProgramOptions& program) {
    command.option("-o,--output", program.output, "write to FILE instead of standard output", "FILE");
}

void addColorOption(CommandLine& command, ProgramOptions& program) {
    command.choice("--color", program.color,
                   "colour the tree: auto (on a terminal unless NO_COLOR is set), always, never",
                   {"auto", "always", "never"});
}

void addStrictOption(CommandLine& command, bool& strict) {
    command.flag("--strict", strict, "treat every warning as a failure (exit status 1)");
}

void addCaptureOptions(CommandLine& command, InputOptions& input, bool& strict, ProgramOptions& program) {
    // --color is not part of this group: after such a command it falls through to the program's
    // own option.
    addInputOptions(command, input);
    addStrictOption(command, strict);
    addOutputOption(command, program);
}

}  // namespace graphics_parcel
