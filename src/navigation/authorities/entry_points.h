#pragma once

#include <string>

#include "foundation/preferences/persistent_property.h"
#include "platform/base/optional.h"
#include "platform/base/ordered_map.h"

// The moments that authorities may claim.
namespace tresk::navigation {

/// Home has opened for the first time in this run.
struct FirstTimeHomeEntryPoint {};

/// The same, when nothing has claimed that.
struct HomeLaunchEntryPoint {
  /// A copy reads and writes the same preference.
  mutable Optional<BetterPersistentBool> shownChangeLog;
};

struct EnterHomePanelEntryPoint {};

struct ExitGamePanelEntryPoint {
  /// The panel that the match table was left for.
  std::string TargetPanel;
};

struct EnterProfilePanelEntryPoint {};

struct EnterSpecialEventEntryPoint {};

struct NotificationReceivedEntryPoint {
  OrderedMap<std::string, std::string> notification;
};

}  // namespace tresk::navigation
