#include "devtools/gating/show_on_is_developer.h"

#include "app/app_initializer.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/scene/container.h"

namespace tresk::devtools {

void ShowOnIsDeveloper::Inject(Container& container) { container.Fill(userManager_); }

void ShowOnIsDeveloper::Awake() {
  userManager_->OnUserChanged.Subscribe(this, &ShowOnIsDeveloper::ActiveTargets);
  // The mark is user data, which open-app brings without any other change.
  userManager_->OnUserDataChanged.Subscribe(this, &ShowOnIsDeveloper::ActiveTargets);
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Subscribe(this, &ShowOnIsDeveloper::ActiveTargets);
  }
  ActiveTargets();
}

namespace {

/// Nobody is, until the record that says so has come: an object over every screen asks earlier.
bool IsDeveloper(const data::TreskUser& user) {
  try {
    return user.IsDeveloper();
  } catch (const KeyNotFoundError&) {
    return false;
  }
}

}  // namespace

void ShowOnIsDeveloper::ActiveTargets() {
  const auto user = userManager_->CurrentUser();
  const bool developer = user && IsDeveloper(*user);
  for (const Node& target : targets) {
    if (target && target.ActiveSelf() != developer) target.SetActive(developer);
  }
}

}  // namespace tresk::devtools
