/*
 * Runs a ladder of prizes earned by watching videos: a step opens once enough videos are watched,
 * and opening it pays its prize and moves to the next. The progress lives in three keys of the
 * player's data, which Watched and Open change and VideoHook reads for the quick notification.
 * Both calls push that notification after their writes, so it shows the new state.
 */
#include "server/rewarded_videos/rewarded_videos.h"

#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/settlement/stakes.h"

namespace tresk::server {
namespace {

constexpr std::string_view kToOpen = "rewardedVideos.toOpen";
constexpr std::string_view kWatched = "rewardedVideos.watched";
constexpr std::string_view kNextTime = "rewardedVideos.nextTime";

struct RewardedVideosSettings {
  void Fields(Archive& field) {
    field("maxVideos", maxVideos);
    field("delayMinutes", delayMinutes);
  }

  int maxVideos = 3;
  int delayMinutes = 10;
};

struct LadderStep {
  void Fields(Archive& field) { field("prize", prize); }
  List<Amount> prize;
};

struct LadderSettings {
  void Fields(Archive& field) { field("steps", steps); }
  List<LadderStep> steps;

  // Open picks a step between 0 and the count minus 1, a range that does not exist for an empty
  // ladder.
  void Validate() const {
    if (steps.empty()) throw FormatError("The ladder has no steps");
  }
};

DateTime NextTime(const Player& player) {
  // A missing or unreadable time becomes the earliest one, so a player's first video is due at
  // once.
  return DateTime::TryParse(player.Data(kNextTime), DateStyle::AssumeUniversal)
      .ValueOr(DateTime::MinValue());
}

/// The quick notification that a video can be watched: the prizes left, from the next video's
/// moment on.
Json VideoHook(Call& call, const std::string& userId) {
  const Player player(call, userId);
  const int64_t steps = call.Config<LadderSettings>().steps.Count();
  // Held at zero in case the stored step lies beyond a ladder that has since become shorter. With
  // 5 steps and step 2 to open, 3 prizes are left.
  const int64_t left = std::max<int64_t>(0, steps - player.DataInt(kToOpen));
  return QuickNotificationJson("VideoRewardAvailable", left, NextTime(player));
}

Json GetPrizes(Call& call) {
  Json steps = Json::Array();
  for (const LadderStep& step : call.Config<LadderSettings>().steps) {
    steps.Add(Json::Object({{"prize", ToJsonValue(step.prize)}}));
  }
  return Json::Object({{"prizes", steps}});
}

/// Refused before the next video is due, so a repeat counts nothing.
Json Watched(Call& call) {
  const auto& settings = call.Config<RewardedVideosSettings>();
  Player player(call);
  if (call.Now() < NextTime(player)) throw Conflict("The next video is not due yet");
  const int64_t watched = player.DataInt(kWatched);
  if (watched >= settings.maxVideos) throw Conflict("This step is full");
  player.SetData(kWatched, ToText(watched + 1));
  // The step's last video starts no delay. With the defaults of 3 videos and 10 minutes, the first
  // two each start a wait, and after Open the next step's first video is due at once.
  if (watched + 1 < settings.maxVideos) {
    player.SetData(kNextTime, call.Now().AddMinutes(settings.delayMinutes).ToString("O"));
  }
  PushQuickNotifications(call);
  return Json::Object({{"userTransaction", player.Transaction()}});
}

/// Pays the step once its videos are all watched.
Json Open(Call& call) {
  const auto& settings = call.Config<RewardedVideosSettings>();
  const auto& steps = call.Config<LadderSettings>().steps;
  Player player(call);
  if (player.DataInt(kWatched) != settings.maxVideos) throw Conflict("The step is not complete");
  // Clamped for a ladder shortened since the step was stored: a stored 6 on a ladder of 4 steps
  // pays the last one, index 3.
  const int64_t step = std::clamp<int64_t>(player.DataInt(kToOpen), 0, steps.Count() - 1);
  for (const Amount& amount : steps[static_cast<int>(step)].prize) {
    player.Add(amount.CurrencyId(), amount.value);
  }
  // Back to zero for the next step, so a repeated Open is refused until its videos are watched.
  player.SetData(kWatched, "0");
  if (step + 1 < steps.Count()) {
    player.SetData(kToOpen, ToText(step + 1));
  } else {
    player.SetData(kToOpen, "0");
    // After the last step the ladder starts over, but not on the same day: opened at 15:00, its
    // next video is due at the following midnight.
    player.SetData(kNextTime, (call.Now().Date().AddDays(1)).ToString("O"));
  }
  PushQuickNotifications(call);
  return Json::Object({{"userTransaction", player.Transaction()}});
}

}  // namespace

void InstallRewardedVideos(ServerBuilder& server) {
  server.Config<RewardedVideosSettings>("rewardedVideos");
  server.Config<LadderSettings>("rewardedVideoPrizes");
  server.Rpc("RewardedVideos_GetPrizes", GetPrizes);
  server.Rpc("RewardedVideos_Watched", Watched);
  server.Rpc("RewardedVideos_Open", Open);
  server.Use<QuickNotifications>().makers.push_back(VideoHook);
  InstallVideoMultiplier(server);
}

}  // namespace tresk::server
