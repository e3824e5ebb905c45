#pragma once

#include <string>

#include "cloud/records/delta_response.h"
#include "foundation/async/promise.h"
#include "foundation/values/base_config.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/date_time.h"
#include "platform/base/enum_names.h"
#include "platform/base/list.h"
#include "platform/base/ref.h"

namespace tresk::data {
class IExtendedPrize;
class TreskUser;
struct KorvexRewardedVideosConfig;
}  // namespace tresk::data

// The ladder of rewarded videos: a row of prizes that the player opens one after another by
// watching videos. The server owns it; the client reads it from the player's data.
namespace tresk::monetization {

/// The ladder as the player's data holds it: a snapshot.
struct RewardedVideos {
  static constexpr std::string_view kDefaultNextTime = "1970-02-02T00:00:00.000Z";

  /// The step being played; those below it are redeemed.
  int toOpen = 0;
  /// Videos watched towards it.
  int watched = 0;
  std::string nextTime = std::string(kDefaultNextTime);

  /// When the next video may be watched, in UTC; the earliest date when unreadable.
  DateTime NextWatch() const;
};

RewardedVideos ReadRewardedVideos(const data::TreskUser& user);

/// An older local configuration of the free coins' videos, which nothing reads any more.
struct SerializationFreeCoinsVideosConfig {
  void Fields(Archive& field);

  float adNotFoundTimeout = 10;
  List<std::string> adUnitsAndroid = {"tresk-free-coins-android"};
  List<std::string> adUnitsiOS = {"tresk-free-coins-ios"};
};

using FreeCoinsVideosConfig = BaseConfig<SerializationFreeCoinsVideosConfig>;

/// One step's prize.
struct SerializationRewardedVideoPrizes {
  void Fields(Archive& field);
  List<Ref<data::IExtendedPrize>> Prize() const;

  List<Json> prize;
};

struct RewardedVideoPrizeResponse {
  void Fields(Archive& field);
  List<SerializationRewardedVideoPrizes> prizes;
};

struct RewardedVideos_OpenResponse : cloud::KorvexDeltaServerResponse {};

/// The same six in both ladder screens.
enum class VideoStepStatus { Redeemed, Locked, Watchable, Redeemable, Timed, Hidden };
TRESK_ENUM_NAMES(VideoStepStatus, Redeemed, Locked, Watchable, Redeemable, Timed, Hidden);

VideoStepStatus StatusOfStep(int index, const RewardedVideos& state,
                             const data::KorvexRewardedVideosConfig& config, DateTime utcNow);

/// The unit of the step being played: each step may have its own, and those past the list take
/// the last; the built-in one without a list.
std::string LadderAdUnit(const Ref<data::KorvexRewardedVideosConfig>& config,
                         const Optional<RewardedVideos>& state);

Promise<List<SerializationRewardedVideoPrizes>> RewardedVideos_Load();
/// Fulfilled once the server has counted the video.
Promise<> RewardedVideos_Watched();
Promise<RewardedVideos_OpenResponse> RewardedVideos_Open();

/// The ladder's panel context.
struct VideoPanelContext : RefCounted, navigation::IPanelContext {
  RewardedVideos userData;
  Ref<data::KorvexRewardedVideosConfig> config;
  List<SerializationRewardedVideoPrizes> prizes;
};

}  // namespace tresk::monetization
