// How a command declares its arguments and its action. The command-line
// parser stays behind this, so that a command's file does not compile it.
#pragma once

#include "tools/cli/options.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace graphics_parcel {

// One subcommand's arguments, each bound to a field of the command's options.
class CommandLine {
  public:
    explicit CommandLine(CLI::App& command) : command_(&command) {}

    CommandLine& positional(const char* name, std::string& into, const char* help);
    CommandLine& requiredPositional(const char* name, std::string& into, const char* help);
    // `value` names the option's value in --help ("N", "FILE").
    CommandLine& option(const char* names, std::string& into, const char* help, const char* value);
    // One of `allowed`.
    CommandLine& choice(const char* names, std::string& into, const char* help, std::vector<std::string> allowed);
    CommandLine& flag(const char* names, bool& into, const char* help);
    // An option that may be given more than once, each value in turn.
    CommandLine& repeatable(const char* names, std::vector<std::string>& into, const char* help, const char* value);
    // The option `name` refuses `other` beside it.
    CommandLine& excludes(const char* name, const char* other);

  private:
    CLI::App* command_;
};

// The inspector's subcommands: each registers itself with add(), keeping its
// options in storage from options<T>().
class Commands {
  public:
    explicit Commands(CLI::App& app);

    CommandLine add(const char* name, const char* description, std::function<int()> action);
    // A command's own options, alive as long as the commands.
    template <typename T>
    T& options() {
        auto owned = std::make_shared<T>();
        owned_.push_back(owned);
        return *owned;
    }
    // -o and --color, given before the command or after it.
    ProgramOptions& program() { return program_; }

    // Runs the command the arguments chose; throws UsageError when none was.
    int run() const;

  private:
    CLI::App& app_;
    ProgramOptions program_;
    std::vector<std::shared_ptr<void>> owned_;
    std::function<int()> chosen_;
    std::vector<std::string> names_;
};

void addTypeOption(CommandLine& command, std::string& type);
// FILE, --hex, --offset, --tag, --pid and --hex-words.
void addInputOptions(CommandLine& command, InputOptions& input);
// --all, --count and --record.
// --tag, --pid and --hex-words: which lines of hex text to read, and how.
void addHexTextOptions(CommandLine& command, InputOptions& input);
void addStreamOptions(CommandLine& command, StreamOptions& stream);
// --errors: what a record that does not decode does to a stream read with --all.
void addErrorsOption(CommandLine& command, std::string& errors);
void addOutputOption(CommandLine& command, ProgramOptions& program);
void addColorOption(CommandLine& command, ProgramOptions& program);
void addStrictOption(CommandLine& command, bool& strict);
// What every command that reads one capture takes: the input's options,
// --strict and -o.
void addCaptureOptions(CommandLine& command, InputOptions& input, bool& strict, ProgramOptions& program);

}  // namespace graphics_parcel
