#include "server/video_safe/video_safe.h"

#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/settlement/stakes.h"

namespace tresk::server {
namespace {

constexpr std::string_view kWatched = "safeVideosWatched";
constexpr std::string_view kOpened = "safesOpened";

struct VideoSafeSettings {
  void Fields(Archive& field) {
    field("maxSafes", maxSafes);
    field("videos", videos);
    field("prize", prize);
  }

  int maxSafes = 4;
  int videos = 5;
  List<Amount> prize;
};

/// One more video towards the safe; refused once it has them all, or when no safe is left.
Json SafeWatched(Call& call) {
  const auto& settings = call.Config<VideoSafeSettings>();
  Player player(call);
  if (player.DataInt(kOpened) >= settings.maxSafes) throw Conflict("No safe is left");
  const int64_t watched = player.DataInt(kWatched);
  if (watched >= settings.videos) throw Conflict("The safe has its videos");
  player.SetData(kWatched, ToText(watched + 1));
  return Json::Object({{"userTransaction", player.Transaction()}});
}

/// Pays the prize once the videos are watched, and starts the next safe; a repeat is refused.
Json SafeOpen(Call& call) {
  const auto& settings = call.Config<VideoSafeSettings>();
  Player player(call);
  const int64_t opened = player.DataInt(kOpened);
  if (opened >= settings.maxSafes) throw Conflict("No safe is left");
  if (player.DataInt(kWatched) < settings.videos) throw Conflict("The safe is still locked");
  for (const Amount& amount : settings.prize) player.Add(amount.CurrencyId(), amount.value);
  player.SetData(kWatched, "0");
  player.SetData(kOpened, ToText(opened + 1));
  return Json::Object({{"userTransaction", player.Transaction()}});
}

}  // namespace

void InstallVideoSafe(ServerBuilder& server) {
  server.Config<VideoSafeSettings>("videoSafe");
  server.Rpc("SafeWatched", SafeWatched);
  server.Rpc("SafeOpen", SafeOpen);
}

}  // namespace tresk::server
