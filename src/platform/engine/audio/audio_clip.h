#pragma once

#include <string>

namespace tresk {

/// A sound, by the name of its Ogg file under assets: `AudioClip{"ui/sounds/tap"}`. It may be
/// empty.
struct AudioClip {
  std::string name;

  explicit operator bool() const { return !name.empty(); }
  bool operator==(const AudioClip&) const = default;

  /// In seconds. A clip that is missing or unreadable is logged as an error, once, and lasts 0.
  float Length() const;
};

}  // namespace tresk
