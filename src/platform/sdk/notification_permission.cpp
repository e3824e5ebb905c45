#include "platform/sdk/notification_permission.h"

#include "platform/base/static.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/preferences.h"
#include "platform/sdk/stand_in.h"

namespace tresk::sdk {
namespace {

std::string GrantKey(const std::string& permission) { return "sdk.permission." + permission; }

class LocalPermissions final : public RefCounted, public IPermissions {
 public:
  bool HasUserAuthorizedPermission(const std::string& permission) override {
    // Only a stored 1 counts as a grant; a refusal is stored as 0.
    return Preferences::GetInt(GrantKey(permission)) == 1;
  }

  void RequestUserPermission(const std::string& permission,
                             PermissionCallbacks callbacks) override {
    standIn_.Record("Request " + permission);
    Ask(permission, std::move(callbacks)).Forget();
  }

 private:
  // Both parameters are taken by value because the task outlives the call that started it.
  Task<> Ask(std::string permission, PermissionCallbacks callbacks) {
    const bool granted =
        co_await standIn_.Ask({.title = Localization::Text("System_Permission"),
                               .message = Localization::Text("System_Notifications"),
                               .accept = Localization::Text("System_Allow"),
                               .decline = Localization::Text("System_DontAllow")});
    // Stored before the callback runs, so a callback that checks the permission already sees the
    // new answer.
    Preferences::SetInt(GrantKey(permission), granted ? 1 : 0);
    const auto& answer = granted ? callbacks.PermissionGranted : callbacks.PermissionDenied;
    if (answer) answer(permission);
  }

  StandIn standIn_{"permission"};
};

}  // namespace

IPermissions& Permissions() { return Singleton<LocalPermissions>(); }

}  // namespace tresk::sdk
