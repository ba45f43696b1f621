// graphics-parcel: decodes, explains, compares, draws, encodes and identifies
// the parcel bytes of the vendor.vantorel.hardware.graphics records. The exit
// codes are in exit_codes.h and --help.

#include "commands.h"
#include "exit_codes.h"
#include "io.h"
#include "json_types.h"
#include "report.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#ifndef GRAPHICS_PARCEL_VERSION
#error "the build defines GRAPHICS_PARCEL_VERSION"
#endif

namespace graphics_parcel {
namespace {

int run(int argc, char** argv) {
    CLI::App app("Decodes, explains, compares, draws, encodes and identifies the parcel bytes of the 27 record "
                 "types of vendor.vantorel.hardware.graphics.",
                 kProgram);
    app.fallthrough();
    app.footer(kExitCodes);
    app.set_version_flag("--version", std::string(kProgram) + " " GRAPHICS_PARCEL_VERSION);
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return std::string(kProgram) + ": " + error.what() + "\n" + kProgram + ": run with --help for more information\n";
    });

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
    } catch (const std::exception& error) {
        printError(error.what());
        return kFailed;
    }
    return kUsage;
}

}  // namespace
}  // namespace graphics_parcel

int main(int argc, char** argv) { return graphics_parcel::run(argc, argv); }
