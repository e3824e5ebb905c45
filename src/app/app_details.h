#pragma once

#include <string>

namespace tresk::app {

/// The running application, as the help desk and the reports name it.
struct QFApplication {
  /// "it-IT" or "en-US", for the system's language.
  static std::string UserCulture();
};

}  // namespace tresk::app
