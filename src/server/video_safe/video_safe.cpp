#include "server/video_safe/video_safe.h"

#include "platform/base/date_time.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/settlement/stakes.h"

namespace tresk::server {
namespace {

constexpr std::string_view kWatched = "safeVideosWatched";
constexpr std::string_view kOpened = "safesOpened";
constexpr std::string_view kLastWatched = "safeLastWatched";

struct VideoSafeSettings {
  void Fields(Archive& field) {
    field("maxSafes", maxSafes);
    field("videos", videos);
    field("prize", prize);
    field("secondsBetweenVideos", secondsBetweenVideos);
  }

  int maxSafes = 4;
  int videos = 5;
  /// No video is shorter, so two watches closer than that were not both watched.
  int secondsBetweenVideos = 5;
  List<Amount> prize;
};

/// One more video towards the safe; refused once it has them all, when no safe is left, and
/// sooner after the last than a video lasts.
Json SafeWatched(Call& call) {
  const auto& settings = call.Config<VideoSafeSettings>();
  Player player(call);
  if (player.DataInt(kOpened) >= settings.maxSafes) throw Conflict("No safe is left");
  const int64_t watched = player.DataInt(kWatched);
  if (watched >= settings.videos) throw Conflict("The safe has its videos");
  const auto last = DateTime::TryParse(player.Data(kLastWatched), DateStyle::AssumeUniversal);
  if (last && call.Now() < last->AddSeconds(settings.secondsBetweenVideos)) {
    throw Conflict("Too soon after the last video");
  }
  player.SetData(kWatched, ToText(watched + 1));
  player.SetData(kLastWatched, call.Now().ToString("O"));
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
