#pragma once

#include <string>

namespace tresk {

/// The desktop's clipboard while the game has a window, and a private one otherwise.
class Clipboard {
 public:
  static std::string Text();
  static void SetText(const std::string& text);

  static void ShareWithDesktop(bool shared);
};

}  // namespace tresk
