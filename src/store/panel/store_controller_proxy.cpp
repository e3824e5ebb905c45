#include "store/panel/store_controller_proxy.h"

#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "ui/objects/wiring.h"

namespace tresk::store {

void StoreControllerProxy::OnAudienceChanged() {
  // The panels made for the old audiences are thrown away, as the offers are.
  Shared<ui::AudienceChangedProxy>().RaiseOnAudienceChanged();
  const auto purchasing = Purchasing();
  if (!purchasing) return;
  purchasing->ClearAndUpdateOfferContainers().Forget();
}

void StoreAudienceWatcher::Start() {
  const auto users = ServiceLocator::UserManager();
  if (!users) return;
  users->OnUserChanged.Subscribe(this,
                                 [this](const data::UserChangedEventArgs&) { OnUserChanged(); });
  users->OnUserDataChanged.Subscribe(
      this, [this](const data::UserChangedEventArgs&) { OnUserChanged(); });
}

void StoreAudienceWatcher::OnUserChanged() {
  const auto user = data::CurrentUser();
  if (!user) return;
  // The first player seen sets where it starts from.
  const bool changed = audiences_ && *audiences_ != user->audiences;
  audiences_ = user->audiences;
  if (changed) Shared<StoreControllerProxy>().OnAudienceChanged();
}

}  // namespace tresk::store
