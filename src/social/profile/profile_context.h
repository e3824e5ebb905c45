#pragma once

#include <functional>
#include <string>

#include "data/config/records/cups_config.h"
#include "data/config/records/trophies_config.h"
#include "data/user/tresk_user.h"
#include "foundation/async/promise.h"
#include "navigation/contexts/caching_context_provider.h"
#include "platform/base/event.h"
#include "platform/base/optional.h"
#include "platform/engine/graphics/sprite.h"

namespace tresk::data {
struct InventoryUpdate;
}

namespace tresk::social {

using data::CupData;

/// An older player found on this device, whom a migration could bring over.
struct DevicePlayer {
  std::string userId;
  std::string name;
};

/// The device migration that the profile offers, which the sign-in adds with `app.Add`.
struct ProfileMigration {
  /// The player's migration code.
  std::function<std::string()> key;
  /// The device's older players; fails when they cannot be had.
  std::function<Promise<List<DevicePlayer>>()> devices;
  /// Opens the migration popup on them.
  std::function<void(List<DevicePlayer>)> open;
};

/// The migration that the sign-in added; none without it.
const ProfileMigration* InstalledMigration();

struct ProfileContext : RefCounted, navigation::IPanelContext {
  Ref<data::TreskUser> currentUser;
  Optional<List<data::TrophyData>> trophies;
  Optional<List<CupData>> cups;
  /// None when the rank could not be had.
  Optional<int> globalLeaderboardRank;
  List<DevicePlayer> devices;
};

/// The signed-in player's own profile: the record, the rank, the trophies, the cups and the older
/// players of the device, asked side by side. It keeps one until it is invalidated.
class ProfileContextProvider
    : public navigation::CachingPanelContextProvider<ProfileContext, navigation::NoArgs> {
 public:
  Event<Ref<navigation::IPanelContext>> onContextUpdated;

 protected:
  Promise<Ref<ProfileContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  void OnUserChanged(const data::UserChangedEventArgs& change);
  void OnInventoryUpdated(const data::InventoryUpdate& update);

  bool following_ = false;
  Promise<> FillRank(Ref<ProfileContext> context);
  Promise<> FillDevices(Ref<ProfileContext> context);
  Promise<> FillTrophies(Ref<ProfileContext> context);
  Promise<> FillCups(Ref<ProfileContext> context);
};

}  // namespace tresk::social
