/*
 * Holds the ladder's rules and its server calls, apart from any screen. `ReadRewardedVideos` takes
 * a snapshot from the player's data, and `StatusOfStep` and `LadderAdUnit` derive from it what a
 * step shows and which ad unit it plays. Neither changes the snapshot: progress is made by the
 * calls at the end, after which a caller has to read the state anew.
 */
#include "monetization/videos/rewarded_videos.h"

#include <algorithm>

#include "cloud/operations.h"
#include "data/config/records/store_configs.h"
#include "data/prizes/extended_prize.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "platform/base/archive.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/settings.h"

namespace tresk::monetization {
namespace {

std::string BuiltInAdUnit() {
  return Device::kPlatform == "Android" ? Settings::Get("ads.ladderAdUnitAndroid", "tresk-ladder")
                                        : Settings::Get("ads.ladderAdUnitIOS", "tresk-ladder-ios");
}

}  // namespace

DateTime RewardedVideos::NextWatch() const {
  // An empty or unreadable time becomes the earliest date, so `StatusOfStep` finds no wait and a
  // bad value cannot block the ladder.
  if (nextTime.empty()) return DateTime::MinValue();
  const auto parsed = DateTime::TryParse(nextTime);
  return parsed ? parsed->ToUniversalTime() : DateTime::MinValue();
}

RewardedVideos ReadRewardedVideos(const data::TreskUser& user) {
  return {.toOpen = user.RewardedVideosToOpen(),
          .watched = user.RewardedVideosWatched(),
          .nextTime = user.RewardedVideosNextTime()};
}

void SerializationFreeCoinsVideosConfig::Fields(Archive& field) {
  field("adNotFoundTimeout", adNotFoundTimeout);
  field("adUnitsAndroid", adUnitsAndroid);
  field("adUnitsiOS", adUnitsiOS);
}

void SerializationRewardedVideoPrizes::Fields(Archive& field) { field("prize", prize); }

List<Ref<data::IExtendedPrize>> SerializationRewardedVideoPrizes::Prize() const {
  return data::ReadPrizes(prize);
}

void RewardedVideoPrizeResponse::Fields(Archive& field) { field("prizes", prizes); }

// With `toOpen` 2, `watched` 1 and `maxVideos` 3, steps 0 and 1 are redeemed, step 2 is watchable
// or timed, and step 3 is locked.
VideoStepStatus StatusOfStep(int index, const RewardedVideos& state,
                             const data::KorvexRewardedVideosConfig& config, DateTime utcNow) {
  VideoStepStatus status = VideoStepStatus::Locked;
  if (index < state.toOpen) {
    status = VideoStepStatus::Redeemed;
  } else if (index == state.toOpen) {
    // Tested before the time, so a finished step can be redeemed even while the wait for a next
    // video is running.
    if (state.watched == config.maxVideos) {
      status = VideoStepStatus::Redeemable;
    } else {
      status = utcNow < state.NextWatch() ? VideoStepStatus::Timed : VideoStepStatus::Watchable;
    }
  }
  ServiceLocator::Log()->Debug("STATUS ID {0}", static_cast<int>(status));
  return status;
}

std::string LadderAdUnit(const Ref<data::KorvexRewardedVideosConfig>& config,
                         const Optional<RewardedVideos>& state) {
  // Other platforms, the editor among them, get an empty unit.
  if (Device::kPlatform != "Android" && Device::kPlatform != "IPhonePlayer") return {};
  if (!config || !state) return BuiltInAdUnit();
  const auto& units = Device::kPlatform == "Android" ? config->adUnitsAndroid : config->adUnitsiOS;
  if (units.IsEmpty()) return BuiltInAdUnit();
  // With three units, step 1 takes the second and step 5 is held to index 2, the last. The list is
  // known not to be empty here, which the clamp needs for a valid upper bound.
  return units[std::clamp(state->toOpen, 0, units.Count() - 1)];
}

Promise<List<SerializationRewardedVideoPrizes>> RewardedVideos_Load() {
  // The lambda captures nothing, so it needs no owner to outlive.
  return cloud::Call<RewardedVideoPrizeResponse>("RewardedVideos_GetPrizes")
      .Then(kNoOwner, [](const RewardedVideoPrizeResponse& answer) { return answer.prizes; });
}

Promise<> RewardedVideos_Watched() {
  return Promise<>(cloud::Call<backend::ServerCallResponse>("RewardedVideos_Watched"));
}

Promise<RewardedVideos_OpenResponse> RewardedVideos_Open() {
  return cloud::DeltaCall<RewardedVideos_OpenResponse>("RewardedVideos_Open");
}

}  // namespace tresk::monetization
