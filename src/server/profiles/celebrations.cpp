#include "server/core/refusals.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/profiles/profile_parts.h"
#include "server/purchasing/catalogue.h"

namespace tresk::server {
namespace {

/// A celebration, and the currency that proves it is owned.
struct Celebration {
  void Fields(Archive& field) {
    field("currency", currency);
    field("shortCode", shortCode);
    field("treskId", treskId);
  }

  std::string currency;
  /// The purchasable of the catalogue that sells it.
  std::string shortCode;
  int64_t treskId = 0;
};

struct Celebrations {
  void Fields(Archive& field) { field("animations", animations); }

  List<Celebration> animations;
};

/// The default celebration, which everyone has.
constexpr int64_t kClassic = 0;

/// Only a celebration that the player owns: the choice is kept in the user data, which other
/// players' devices read, and which the player's own device takes into the matches it joins.
Json SetCelebration(Call& call, const Json& request) {
  const auto treskId = request["treskId"].Int64Or(-1);
  Player player(call);
  bool owned = treskId == kClassic;
  for (const Celebration& celebration : call.Config<Celebrations>().animations) {
    if (celebration.treskId == treskId && !celebration.currency.empty()) {
      owned = owned || player.Balance(celebration.currency) > 0;
    }
  }
  if (!owned) return Json::Object({{"confirm", false}});
  player.SetData("treskAnimation", ToText(treskId));
  return Json::Object({{"confirm", true}});
}

/// The first celebration that the catalogue sells and the player does not own yet.
Json GetStore(Call& call) {
  const Player player(call);
  const auto& catalogue = call.Config<PurchasingCatalogue>();
  for (const Celebration& celebration : call.Config<Celebrations>().animations) {
    if (celebration.currency.empty() || !catalogue.Find(celebration.shortCode)) continue;
    if (player.Balance(celebration.currency) > 0) continue;
    return Json::Object({{"store", celebration.shortCode}, {"confirm", true}});
  }
  return Json::Object({{"store", ""}, {"confirm", false}});
}

}  // namespace

void InstallCelebrations(ServerBuilder& server) {
  server.Config<Celebrations>("treskAnimation");
  server.Rpc("TreskAnimation_SetTreskAnimation", SetCelebration);
  server.Rpc("TreskAnimation_GetStore", GetStore);
}

}  // namespace tresk::server
