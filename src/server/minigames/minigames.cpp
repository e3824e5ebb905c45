/*
 * Answers the hub by walking the published list in its order and running the maker registered
 * under an enabled entry's id. The installer registers that list, the call and three minigames;
 * makers are looked up when a call arrives, so the order of the installs does not matter to the
 * list.
 */
#include "server/minigames/minigames.h"

#include "server/core/server_builder.h"
#include "server/minigames/guess_the_word.h"
#include "server/minigames/pickaxe.h"
#include "server/minigames/zarov_azar.h"

namespace tresk::server {
namespace {

/// The published "minigames": which minigames the hub lists.
struct MinigamesHub {
  struct Entry {
    void Fields(Archive& field) {
      field("id", id);
      field("enabled", enabled);
    }
    std::string id;
    bool enabled = false;
  };

  void Fields(Archive& field) { field("minigamesList", minigamesList); }

  List<Entry> minigamesList;
};

Json GetStatus(Call& call) {
  const auto& makers = call.Use<MinigameStatuses>().makers;
  Json status = Json::Array();
  for (const auto& entry : call.Config<MinigamesHub>().minigamesList) {
    const auto* make = makers.Find(entry.id);
    // A disabled entry's maker is not run, so its side effects, such as dealing a player's first
    // pickaxe dig, do not happen either.
    if (entry.enabled && make) status.Add((*make)(call));
  }
  return Json::Object({{"status", status}});
}

}  // namespace

Json MinigameStatusJson(std::string_view id, int64_t target, int64_t current, Json prizes) {
  return Json::Object({{"id", id},
                       {"targetValue", target},
                       {"currentValue", current},
                       {"prizes", std::move(prizes)}});
}

void InstallMinigames(ServerBuilder& server) {
  server.Config<MinigamesHub>("minigames");
  server.Rpc("Minigames_GetStatus", GetStatus);
  InstallGuessTheWord(server);
  InstallPickaxe(server);
  InstallZarovAzar(server);
}

}  // namespace tresk::server
