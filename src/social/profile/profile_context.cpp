#include "social/profile/profile_context.h"

#include <utility>

#include "cloud/i_user_manager.h"
#include "cloud/users/user_data_manager.h"
#include "data/services/inventory.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"
#include "platform/engine/scene/registry.h"
#include "social/profile/profile_operations.h"

namespace tresk::social {

const ProfileMigration* InstalledMigration() {
  for (const ProfileMigration& migration : Registry<ProfileMigration>::All()) return &migration;
  return nullptr;
}

// A change of the record or of the balances, a trophy among them, shows at the next opening.
void ProfileContextProvider::OnUserChanged(const data::UserChangedEventArgs&) {
  InvalidateCachedContext();
}

void ProfileContextProvider::OnInventoryUpdated(const data::InventoryUpdate&) {
  InvalidateCachedContext();
}

Promise<Ref<ProfileContext>> ProfileContextProvider::DoGetContext(Ref<navigation::NoArgs>) {
  const auto users = ServiceLocator::UserManager();
  if (!std::exchange(following_, true)) {
    users->OnUserChanged.Subscribe(this, &ProfileContextProvider::OnUserChanged);
    users->LoginLogout.Subscribe(this, &ProfileContextProvider::InvalidateCachedContext);
    Services::Get<data::IKorvexInventory>()->InventoryUpdated.Subscribe(
        this, &ProfileContextProvider::OnInventoryUpdated);
  }
  const auto context = MakeRef<ProfileContext>();
  context->currentUser = users->CurrentUser();
  const auto rank = FillRank(context);
  const auto trophies = FillTrophies(context);
  const auto cups = FillCups(context);
  const auto devices = FillDevices(context);
  co_await rank;
  co_await trophies;
  co_await cups;
  co_await devices;
  co_return context;
}

// The device's older players, whom a migration could bring over; none on a failure.
Promise<> ProfileContextProvider::FillDevices(Ref<ProfileContext> context) {
  const auto* migration = InstalledMigration();
  if (!migration || !migration->devices) co_return;
  const auto found = co_await Settled(migration->devices());
  if (!found) co_return;
  context->devices.AddRange(found.Value());
}

// A rank that cannot be had shows as "-": the rest of the profile does not depend on it.
Promise<> ProfileContextProvider::FillRank(Ref<ProfileContext> context) {
  const auto position = co_await Settled(GetGlobalChampionsLeaderboardPosition());
  if (position) {
    context->globalLeaderboardRank = position.Value().rank;
  } else {
    LogError("[Profile] No global rank: {0}", position.Error().Message());
  }
}

Promise<> ProfileContextProvider::FillTrophies(Ref<ProfileContext> context) {
  context->trophies = co_await ServiceLocator::UserDataManager()->GetTrophies(context->currentUser);
}

Promise<> ProfileContextProvider::FillCups(Ref<ProfileContext> context) {
  context->cups = co_await ServiceLocator::UserDataManager()->GetCups(context->currentUser);
}

}  // namespace tresk::social
