#pragma once

#include "foundation/preferences/persistent_property.h"
#include "platform/engine/scene/component.h"

namespace tresk::support {

/// Asks once per installation for the permission to show notifications, and reports the answer to
/// the analytics once the app is open. Where it sits decides when the player is asked.
class AndroidNotificationPermissionRequest : public Component {
 public:
  static constexpr char kPermission[] = "android.permission.POST_NOTIFICATIONS";

  /// Once true, nobody is asked again.
  static BetterPersistentBool& DontAsk();

  void Start() override;

 private:
  static constexpr double kClearSeconds = 0.2;

  Routine AskOnceTheScreenIsClear();
  void Ask();
  void OnOpenAppDone();
  Task<> SendAnalytic(bool isAllowed);
};

}  // namespace tresk::support
