#pragma once

#include "platform/engine/application/launch.h"

namespace tresk {

/// These read the program's arguments, run the folders, and return the exit status.
int PlayFromCommandLine(int argc, char** argv, std::span<const InstallFunction> folders);
int DriveFromCommandLine(int argc, char** argv, std::span<const InstallFunction> folders);

}  // namespace tresk
