#pragma once

#include "foundation/async/promise.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/services/localization.h"

namespace tresk::app {

// Popups that only their one button closes.
inline constexpr char kLoadingErrorPopup[] = "LoadingErrorPopup";
inline constexpr char kUpdateRequiredPopup[] = "UpdateRequiredPopup";
inline constexpr char kMaintenanceActivePopup[] = "MaintenanceActivePopup";
inline constexpr char kDoubleLoginPopup[] = "ForceReconnectionDoubleLoginPopup";
inline constexpr char kProfileProblemPopup[] = "ProfileProblemPopup";
/// Its button starts afresh over the damaged data, and the other quits.
inline constexpr char kDamagedDataPopup[] = "DamagedDataPopup";
/// Its button goes on.
inline constexpr char kSettingsLostPopup[] = "SettingsLostPopup";

struct Notice {
  /// Where one is empty, the popup keeps its own text.
  std::string title;
  std::string message;
};

/// Ends once the player has pressed the button, and the popup has closed.
Promise<> ShowNotice(std::string popup, Notice notice = {});

void AddNoticePopups(AppBuilder& app);

}  // namespace tresk::app
