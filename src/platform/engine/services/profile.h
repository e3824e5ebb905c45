#pragma once

#include <string>
#include <string_view>

namespace tresk {

/// The folder that holds everything one installation of the game stores. Two profiles are two
/// devices. Until one is opened, as in unit tests, a temporary folder serves.
class Profile {
 public:
  /// The user's own: "tresk" in their data folder.
  static std::string DefaultFolder();

  /// Creates the folder if need be and locks it. Throws `IoError` when another game has it open.
  /// Call it before anything is read or stored.
  static void Open(const std::string& folder);

  static const std::string& Folder();
  static std::string Path(std::string_view name);

  /// Made at first use and kept in the folder. It signs the player in, so it is never logged.
  static const std::string& DeviceId();
};

}  // namespace tresk
