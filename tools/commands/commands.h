// The inspector's commands. Each lives in its own NAME_command.cpp and
// registers its subcommand, its options and its action with Commands.
#pragma once

#include "tools/cli/command_line.h"

namespace graphics_parcel {

void addListCommand(Commands& commands);
void addSampleCommand(Commands& commands);
void addDecodeCommand(Commands& commands);
void addEncodeCommand(Commands& commands);
void addIdentifyCommand(Commands& commands);
void addDiffCommand(Commands& commands);
void addPlotCommand(Commands& commands);
void addSchemaCommand(Commands& commands);
void addCompatCommand(Commands& commands);
void addViewCommand(Commands& commands);

}  // namespace graphics_parcel
