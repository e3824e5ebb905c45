#include "ui/conditions/enablers.h"

#include "cloud/i_user_manager.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "foundation/services/open_app_signal.h"
#include "foundation/values/version_helper.h"
#include "platform/engine/application/application.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {
namespace {

void SetEachActive(const List<Node>& objects, bool active) {
  for (const Node& object : objects) {
    if (object) object.SetActive(active);
  }
}

}  // namespace

void EnableBelowLevelMin::Inject(Container& container) { container.Fill(userManager_); }

void EnableBelowLevelMin::Awake() {
  userManager_->OnUserChanged.Subscribe(this, &EnableBelowLevelMin::Refresh);
  if (baloonText) baloonText->SetText(Format(Localization::TextOr(leanKey, ""), levelMin));
  Refresh();
}

void EnableBelowLevelMin::Refresh() {
  const auto user = userManager_->CurrentUser();
  if (target && user) target.SetActive(user->Level() < levelMin);
}

void EnableForVersion::Awake() {
  const auto compareWith = [](const std::string& bound) {
    return bound.empty() ? 0 : VersionHelper::CompareVersions(Application::Version(), bound);
  };
  const bool enabled = compareWith(minVersion) >= 0 && compareWith(maxVersion) <= 0;
  for (const Handle<Component>& behaviour : behavioursToEnable) {
    if (behaviour) behaviour->SetEnabled(enabled);
  }
  SetEachActive(gameObjectsToEnable, enabled);
}

void EnableOnTheme::Inject(Container& container) { container.Fill(openApp_); }

void EnableOnTheme::Awake() {
  openApp_->OpenAppDoneEvent().Subscribe(this, [this] {
    if (theme.empty()) theme = "default";
    if (target) target.SetActive(true);
  });
}

void DisableForCurrenciesUser::Inject(Container& container) { container.Fill(userManager_); }

void DisableForCurrenciesUser::OnEnable() {
  if (userManager_->CurrentUser()->IsCurrenciesUser != disableIf) return;
  mode == DisableMode::Destroy ? GetNode().Destroy() : GetNode().SetActive(false);
}

void DisableInPlayMode::Inject(Container& container) {
  if (!table) table = container.TryResolve<data::TableConfig>();
}

void DisableInPlayMode::OnEnable() {
  if (table && disableFor.Contains(table->playMode)) GetNode().SetActive(false);
}

}  // namespace tresk::ui
