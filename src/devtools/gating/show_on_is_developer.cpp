#include "devtools/gating/show_on_is_developer.h"

#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "platform/engine/scene/container.h"

namespace tresk::devtools {

void ShowOnIsDeveloper::Inject(Container& container) { container.Fill(userManager_); }

void ShowOnIsDeveloper::Awake() {
  userManager_->OnUserChanged.Subscribe(this, &ShowOnIsDeveloper::ActiveTargets);
  ActiveTargets();
}

void ShowOnIsDeveloper::ActiveTargets() {
  const auto user = userManager_->CurrentUser();
  const bool developer = user && user->IsDeveloper();
  for (const Node& target : targets) {
    if (target && target.ActiveSelf() != developer) target.SetActive(developer);
  }
}

}  // namespace tresk::devtools
