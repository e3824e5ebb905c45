#pragma once

#include <string>

namespace tresk::support {

/// How the help desk opens.
struct OpenArgs {
  /// A section of the questions to show at once; none when empty.
  std::string target;
  /// Back on that section leaves the help desk instead of going to the list of sections.
  bool shouldExitHDonClose = false;
};

}  // namespace tresk::support
