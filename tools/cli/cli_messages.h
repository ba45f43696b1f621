// The option parser's complaints in the tool's own words: which command,
// what was wrong, what was meant, and where to read more.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace graphics_parcel {

// The message for a parse error of `app` (the program) over `args` (as
// typed, without the program's name), without the program's prefix:
// "decode: unknown option --ofset; did you mean --offset?".
std::string parseErrorMessage(CLI::App& app, const CLI::ParseError& error, const std::vector<std::string>& args);

// The names of the program's commands.
std::vector<std::string> commandNames(CLI::App& app);

// An option value that must be one of `choices`: "--color: sometimes is not
// one of auto, always, never".
CLI::Validator oneOf(std::vector<std::string> choices);

}  // namespace graphics_parcel
