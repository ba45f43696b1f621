// The inspector's commands over the frozen layout: `schema` prints the
// layout the built field lists give, `compat OLD.json NEW.json` tells
// whether NEW only adds what peers built on OLD survive.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

namespace graphics_parcel {

// Adds both commands to `app`. When one is chosen, `select` receives the
// action to run; `output` is the program's -o file, read when the action runs.
void addLayoutCommands(CLI::App& app, const std::string& output,
                       const std::function<void(std::function<int()>)>& select);

}  // namespace graphics_parcel
