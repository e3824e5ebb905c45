/*
 * Shows or hides scene objects by the player's level, the player's currencies flag or the table's
 * play mode. Inject supplies what the checks read, so it must run before Awake and OnEnable use
 * the user manager.
 */
#include "cloud/conditions/player_enablers.h"

#include "cloud/i_user_manager.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"

namespace tresk::cloud {

void EnableBelowLevelMin::Inject(Container& container) { container.Fill(userManager_); }

void EnableBelowLevelMin::Awake() {
  userManager_->OnUserChanged.Subscribe(this, &EnableBelowLevelMin::Refresh);
  if (baloonText) baloonText->SetText(Format(Localization::TextOr(leanKey, ""), levelMin));
  Refresh();
}

void EnableBelowLevelMin::Refresh() {
  const auto user = userManager_->CurrentUser();
  // With levelMin 5, the target shows at level 4 and hides from level 5 on.
  if (target && user) target.SetActive(user->Level() < levelMin);
}

void DisableForCurrenciesUser::Inject(Container& container) { container.Fill(userManager_); }

void DisableForCurrenciesUser::OnEnable() {
  if (userManager_->CurrentUser()->IsCurrenciesUser != disableIf) return;
  mode == ui::DisableMode::Destroy ? GetNode().Destroy() : GetNode().SetActive(false);
}

void DisableInPlayMode::Inject(Container& container) {
  // A table that is already set takes precedence over the container's.
  if (!table) table = container.TryResolve<data::TableConfig>();
}

void DisableInPlayMode::OnEnable() {
  // This only ever hides; nothing here shows the object again.
  if (table && disableFor.Contains(table->playMode)) GetNode().SetActive(false);
}

}  // namespace tresk::cloud
