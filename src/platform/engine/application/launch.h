#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/base/optional.h"
#include "platform/engine/math/vector.h"

namespace tresk {

class AppBuilder;

using InstallFunction = void (*)(AppBuilder&);

/// What the command line says. An empty text leaves the choice to the program.
struct LaunchOptions {
  std::string profile;
  std::string server;
  std::string language;
  Optional<Vector2> size;
  /// These two are the driver's. The clock is a date such as "2026-03-01T10:00:00Z".
  std::uint64_t seed = 1;
  std::string clock;
};

/// These run the installed folders to the end, and return the program's exit status. What keeps the
/// game from starting is one line on the standard error stream.
int RunInWindow(const LaunchOptions& options, std::span<const InstallFunction> folders);
/// Without a profile, it plays on a temporary one.
int RunUnderDriver(const LaunchOptions& options, std::span<const InstallFunction> folders);

}  // namespace tresk
