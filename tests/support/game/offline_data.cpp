/*
 * Fills the data services by hand, with no server running. The constructor registers them, copies
 * the shipped configuration, and only then feeds in the new player's state and the signed-in user.
 * Later changes take the same entrance, Receive, as that first state.
 */
#include "support/game/offline_data.h"

#include <algorithm>

#include "data/tables/tables_service.h"
#include "data/user/user_sources.h"
#include "foundation/services/services.h"
#include "platform/base/files.h"
#include "server/core/config_store.h"
#include "support/server/test_server.h"

namespace tresk {

OfflineData::OfflineData(std::initializer_list<std::string_view> without) {
  // One object is registered under both config interfaces, so an override shows through either.
  Services::RegisterInstance<data::ITreskKorvexConfig>(config);
  Services::RegisterInstance<data::IKorvexConfig>(config);
  Services::RegisterInstance<data::IKorvexInventory>(inventory);
  Services::RegisterInstance<data::IKorvexUserdata>(userdata);
  Services::RegisterInstance<data::ITreskKorvexStatisticService>(statistics);
  Services::RegisterInstance<data::ITreskKorvexRewardsService>(rewards);
  Services::RegisterInstance<data::ITreskKorvexTablesService>(
      MakeRef<data::TreskKorvexTablesService>());

  const server::ConfigStore& shipped = *ShippedConfig();
  for (const auto* object : shipped.Published()) {
    // Leaving a type out affects only what the services see: newPlayer and levels are read below
    // from the shipped store itself, so they can be left out too.
    if (std::ranges::find(without, std::string_view(object->type)) != without.end()) continue;
    config->Override({.type = object->type, .name = object->name, .content = object->content});
  }

  const Json& newPlayer = shipped.Find("newPlayer")->content;
  inventory->Receive(Json::Object({{"currencies", newPlayer["currencies"]}}));
  userdata->Receive(Json::Object({{"values", newPlayer["userdata"]}}));
  // These edit the state received just above, so they have to follow it.
  SetBalance("level", 1);
  SetUserdata("level.rangeMin", "0");
  SetUserdata("level.rangeMax", ToText(shipped.Find("levels")->content["steps"][0].AsInt()));
  SetUserdata("joinDate", DateTime::UtcNow().ToString("O"));

  user->UserId = "anna";
  user->name = "Anna";
  // The source holds its own reference to the user, so later changes to the user's fields show
  // through it.
  data::SetCurrentUserSource({kNoOwner, [signedIn = user] { return signedIn; }});
}

void OfflineData::SetBalance(std::string_view currency, int64_t amount) {
  // Receive is given the whole inventory, not one change, so the other currencies are carried
  // along. The amount replaces the old one: 50 set over 20 gives 50, not 70.
  auto state = ToJsonValue<data::Inventory>(*inventory);
  state.Edit("currencies").Set(currency, amount);
  inventory->Receive(state);
}

void OfflineData::SetUserdata(std::string_view key, std::string_view value) {
  auto state = ToJsonValue<data::Userdata>(*userdata);
  state.Edit("values").Set(key, value);
  userdata->Receive(state);
}

}  // namespace tresk
