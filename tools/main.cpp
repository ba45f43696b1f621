// graphics-parcel: decodes, explains, compares, draws, encodes and identifies
// the parcel bytes of the vendor.vantorel.hardware.graphics records. The exit
// codes are in command.h and --help.

#include "command.h"
#include "commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <new>
#include <string>

#ifndef GRAPHICS_PARCEL_VERSION
#error "the build defines GRAPHICS_PARCEL_VERSION"
#endif

namespace graphics_parcel {
namespace {

int run(int argc, char** argv) {
    Options options;
    CLI::App app("Decodes, explains, compares, draws, encodes and identifies the parcel bytes of the 27 record "
                 "types of vendor.vantorel.hardware.graphics.",
                 kProgram);
    app.fallthrough();
    app.footer(kExitCodes);
    app.set_version_flag("--version", std::string(kProgram) + " " GRAPHICS_PARCEL_VERSION);
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return std::string(kProgram) + ": " + error.what() + "\n" + kProgram + ": run with --help for more information\n";
    });
    addProgramOptions(app, options);

    // One line per command; each command's file declares its options.
    Commands commands(app, options);
    addListCommand(commands);
    addSampleCommand(commands);
    addDecodeCommand(commands);
    addEncodeCommand(commands);
    addIdentifyCommand(commands);
    addDiffCommand(commands);
    addPlotCommand(commands);
    addSchemaCommand(commands);
    addCompatCommand(commands);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? kSuccess : kUsage;
    }
    try {
        return commands.run();
    } catch (const UsageError& error) {
        printError(error.what());
    } catch (const JsonMismatch& error) {
        printError(std::string("JSON ") + error.what());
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
