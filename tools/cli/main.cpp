// graphics-parcel: decodes, explains, compares, draws, encodes and identifies
// the parcel bytes of the vendor.vantorel.hardware.graphics records. The exit
// codes are in exit_codes.h and --help.

#include "tools/cli/cli_messages.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/io.h"
#include "tools/cli/report.h"
#include "tools/cli/suggestions.h"
#include "tools/commands/commands.h"
#include "tools/model/json_types.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#ifndef GRAPHICS_PARCEL_VERSION
#error "the build defines GRAPHICS_PARCEL_VERSION"
#endif

namespace graphics_parcel {
namespace {

// `help [COMMAND]` becomes `[COMMAND] --help`, so that both print the same.
// Options before the command are the program's: -o and --color take a value.
std::vector<std::string> withHelpAsOption(CLI::App& app, std::vector<std::string> args) {
    size_t at = 0;
    while (at < args.size() && !args[at].empty() && args[at][0] == '-') {
        at += args[at] == "-o" || args[at] == "--output" || args[at] == "--color" ? 2 : 1;
    }
    if (at >= args.size() || args[at] != "help") return args;
    if (at + 2 < args.size()) throw UsageError("help takes one COMMAND");
    if (at + 1 == args.size()) {
        args[at] = "--help";
        return args;
    }
    const std::vector<std::string> commands = commandNames(app);
    const std::string& topic = args[at + 1];
    if (std::find(commands.begin(), commands.end(), topic) == commands.end()) {
        throw UsageError("help: unknown command " + topic + didYouMean(nearestNames(topic, commands)));
    }
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(at));
    args.push_back("--help");
    return args;
}

int run(int argc, char** argv) {
    // A closed output is a failed write, exit status 3, rather than death by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    CLI::App app("Decodes, explains, compares, draws, encodes and identifies the parcel bytes of the 27 record "
                 "types of vendor.vantorel.hardware.graphics.",
                 kProgram);
    app.fallthrough();
    app.footer(kExitCodes);
    app.set_version_flag("--version", std::string(kProgram) + " " GRAPHICS_PARCEL_VERSION);

    // One line per command; each command's file declares its options.
    Commands commands(app);
    addListCommand(commands);
    addSampleCommand(commands);
    addDecodeCommand(commands);
    addEncodeCommand(commands);
    addIdentifyCommand(commands);
    addDiffCommand(commands);
    addPlotCommand(commands);
    addSchemaCommand(commands);
    addCompatCommand(commands);
    addViewCommand(commands);
    // Listed with the commands; the arguments never reach it (withHelpAsOption).
    app.add_subcommand("help", "help [COMMAND]: the options of COMMAND, or of the program");

    const std::vector<std::string> typed(argv + 1, argv + argc);
    try {
        std::vector<std::string> args = withHelpAsOption(app, typed);
        // CLI11 takes the arguments last first.
        std::reverse(args.begin(), args.end());
        app.parse(args);
    } catch (const UsageError& error) {
        printError(error.what());
        return kUsage;
    } catch (const CLI::ParseError& error) {
        // --help and --version end the parse as errors that exit with success;
        // their text is output like any other, checked for a full disk.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            std::ostringstream text, unused;
            app.exit(error, text, unused);
            try {
                Output("").write(text.str());
            } catch (const OutputClosed&) {
                return kIoFailure;
            } catch (const IoError& failure) {
                printError(failure.what());
                return kIoFailure;
            }
            return kSuccess;
        }
        std::istringstream lines(parseErrorMessage(app, error, typed));
        for (std::string line; std::getline(lines, line);) printError(line);
        return kUsage;
    }
    try {
        return commands.run();
    } catch (const UsageError& error) {
        printError(error.what());
    } catch (const JsonMismatch& error) {
        printError(std::string("JSON ") + error.what());
    } catch (const OutputClosed&) {
        // The reader has what it wanted; a message would only be noise in a pipeline.
        return kIoFailure;
    } catch (const IoError& error) {
        printError(error.what());
        return kIoFailure;
    } catch (const std::bad_alloc&) {
        // Says nothing about the bytes: the tool could not finish its work.
        printError("out of memory; the input may need more memory than this machine gives the tool");
        return kToolFailed;
    } catch (const std::exception& error) {
        printError("the tool failed: " + std::string(error.what()));
        return kToolFailed;
    }
    return kUsage;
}

}  // namespace
}  // namespace graphics_parcel

int main(int argc, char** argv) { return graphics_parcel::run(argc, argv); }
