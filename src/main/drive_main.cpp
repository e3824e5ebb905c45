/*
 * Runs the game under the driver with the installed folders.
 */
#include "main/command_line.h"
#include "main/folders.h"

int main(int argc, char** argv) {
  return tresk::DriveFromCommandLine(argc, argv, tresk::InstalledFolders());
}
