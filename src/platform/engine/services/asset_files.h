#pragma once

#include <string>
#include <string_view>

#include "platform/base/list.h"
#include "platform/base/optional.h"

namespace tresk {

/// Finds art, sounds and data by name: in the `assets` folder that ships with the game, and then in
/// the bundles that are loaded.
class AssetFiles {
 public:
  static std::string Root();

  /// The path for a name such as "ui/icons/coin" and an extension such as ".svg". A name that would
  /// lead out of the folder finds nothing.
  static Optional<std::string> Find(std::string_view name, std::string_view extension = {});

  /// The path of every `assets/<folder>/<fileName>`.
  static List<std::string> InEveryFolder(std::string_view fileName);

  /// Whether a name stays inside the folder that it is joined to.
  static bool IsSafeName(std::string_view name);

  static void Mount(std::string folder);
  static void Unmount(const std::string& folder);
};

}  // namespace tresk
