#pragma once

#include <string>

#include "accounts/legacy/external_ids_extensions.h"
#include "cloud/legacy/i_local_user_data_manager.h"
#include "foundation/services/located.h"
#include "platform/base/list.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::social {
enum class Achievement;
}

namespace tresk::accounts {

namespace old {

/// The older edition's social networks, as its saves number them.
enum class SocialNetwork { Facebook = 1, Twitter = 2, GooglePlus = 3 };

}  // namespace old

/// Reads what the older edition left on the device (its player, scores, social accounts,
/// statistics and achievement progress) and keeps a copy of a player record of its own. Missing
/// keys never fail: each read has its default.
class LocalUserDataManager final : public SharedAsset, public cloud::ILocalUserDataManager {
 public:
  using AchievementProgress = OrderedMap<social::Achievement, float>;

  Ref<data::TreskUser> GetLocalUser() override;
  void SaveToLocal(const Ref<data::TreskUser>& user) override;
  void Synchronized() override;
  bool NeedAWSSynchonize() const override;
  /// Throws the parser's error for a stored list that is not JSON.
  cloud::TemporaryScoreData AWSScores() const override;
  /// None unless the older edition's user id is stored.
  Ref<data::TreskUser> GetAwsLocalUser() override;

  static OrderedMap<std::string, cloud::DynamoScoreData> LoadScoresDataFromDevice();
  static cloud::TemporaryScoreData MapScoreData(
      const OrderedMap<std::string, cloud::DynamoScoreData>& scores);
  static Ref<data::TreskUser> LoadLocalAWSUser(const std::string& userId);
  /// One a network, in slot order; the older numbers are mapped to today's networks.
  static List<SocialProfile> LoadSocialNetworksOnDevice();
  static void MapStatisticsInTreskUserStatistics(data::TreskUser& user,
                                                 const OrderedMap<std::string, int>& stats);
  static AchievementProgress LoadAchievementsFromDevice();
  static void MapAchievementsInTreskUserStatistics(data::TreskUser& user,
                                                   const AchievementProgress& achi);
  /// The first achievement that waits for this one.
  static Optional<social::Achievement> CalculateLock(social::Achievement achievement);
};

}  // namespace tresk::accounts

TRESK_LOCATED(LocalUserDataManager, accounts::LocalUserDataManager)
