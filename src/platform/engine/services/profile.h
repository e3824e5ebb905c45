#pragma once

#include <string>
#include <string_view>

#include "platform/base/optional.h"

namespace tresk {

/// The folder that holds everything one installation of the game stores. Two profiles are two
/// devices. Until one is opened, as in unit tests, a temporary folder serves.
class Profile {
 public:
  /// The user's own: "tresk" in their data folder.
  static std::string DefaultFolder();

  /// Why the folder given to `Open` cannot keep the game's data.
  struct Unwritable {
    enum class Cause {
      /// It is read-only, or cannot be made.
      ReadOnly,
      Full,
      /// Another game has it open.
      InUse,
      /// A folder stands where the game keeps a file.
      NotAFile,
      /// A file stands where the game keeps a folder.
      NotAFolder,
    };

    /// The folder, or the entry in it that is at fault.
    std::string folder;
    Cause cause = Cause::ReadOnly;
    std::string reason;
  };

  /// Creates the folder if need be, checks that it takes a file and that what the game keeps in it
  /// is of the right kind, and locks it. A folder that fails is not used: a temporary one serves,
  /// so that the game can start and say so. Call it before anything is read or stored.
  static void Open(const std::string& folder);
  static const Optional<Unwritable>& Problem();

  static const std::string& Folder();
  static std::string Path(std::string_view name);

  /// Made at first use and kept in the folder. It signs the player in, so it is never logged.
  static const std::string& DeviceId();
};

}  // namespace tresk
