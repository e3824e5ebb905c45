#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "data/config/config_service.h"
#include "data/services/inventory.h"
#include "data/services/rewards_service.h"
#include "data/services/statistic_service.h"
#include "data/services/userdata.h"
#include "data/user/tresk_user.h"

namespace tresk {

/// The data services without a server, for a unit test: the shipped configuration, and a signed-in
/// new player. Make it a field of a `RuntimeTest` fixture.
class OfflineData {
 public:
  /// Leaves out the shipped objects of the types `without` names, as a server that lacks them.
  explicit OfflineData(std::initializer_list<std::string_view> without = {});

  // Each of these arrives as the server's push would, events included.
  void SetBalance(std::string_view currency, int64_t amount);
  void SetUserdata(std::string_view key, std::string_view value);

  /// Adds or replaces the object that a `T` is read from.
  template <class T>
  void SetConfig(std::string_view json, std::string name = "default") {
    config->Override({.type = std::string(T::kConfigType.configType),
                      .name = std::move(name),
                      .content = Json::Parse(json)});
  }

  const Ref<data::TreskUser> user = MakeRef<data::TreskUser>();
  const Ref<data::ConfigService> config = MakeRef<data::ConfigService>();
  const Ref<data::InventoryService> inventory = MakeRef<data::InventoryService>();
  const Ref<data::UserdataService> userdata = MakeRef<data::UserdataService>();
  const Ref<data::TreskKorvexStatisticService> statistics =
      MakeRef<data::TreskKorvexStatisticService>();
  const Ref<data::TreskKorvexRewardsService> rewards = MakeRef<data::TreskKorvexRewardsService>();
};

}  // namespace tresk
