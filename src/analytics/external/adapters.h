#pragma once

#include "analytics/external/i_analytics_implementation.h"
#include "platform/base/decimal.h"
#include "platform/base/json.h"

namespace tresk::analytics {

/// The events that the mobile analytics and the attribution service get alike.
class CommonAnalyticsImplementation : public RefCounted, public IAnalyticsImplementation {
 public:
  void FoodTruckUnlocked(Id truckId) override;
  void FoodTruckRecipeStarted(Id truckId) override;
  void JoinClub(Id clubDivision) override;
  void CreateClub() override;
  void WatchRewardedAd() override;
  void PlayTombola(Id type) override;
  void ScratchTicket(Id type) override;
  void TournamentGameStarted() override;
  void WarPirateGameStarted() override;
  void MedievalWarGameStarted() override;
  void FatRaceDonation() override;
  void ZarovAzarNewMission() override;
  void ZarovAzarDig() override;
  void ConsentGranted(bool consent) override;
  void MatchPlayedDay0(int game) override;

 protected:
  struct AudiencePurchase {
    std::string eventName;
    Decimal netPrice;
  };

  /// The parameters are an object of texts and numbers, or null.
  virtual void Log(const std::string& name, const Json& parameters = {}) = 0;

  void LogLevelMilestone(int level, const Json& parameters);
  void LogAdRevenue(Id type, Id precision, Id revenue, Id currency);
  /// Each player's promotion to one of the first leagues is told once, as `sentKey` remembers.
  void LogLeagueChange(int league, int delta, std::string_view sentKey, bool repeatsParameters);
  /// Absent unless the purchase went through and the player is in a configured audience.
  static Optional<AudiencePurchase> AsAudiencePurchase(const List<std::string>& audience,
                                                       bool completed, Product product);
};

/// The adapter of the mobile analytics service. It counts the matches of this installation.
class FirebaseAnalyticsImplementation final : public CommonAnalyticsImplementation {
 public:
  void SetUserProperty(Id name, Id value) override;
  void SetUserId(Id userId) override;
  void CurrenciesChanged(Id reason, const List<data::Currency>& currencies) override;
  void LevelUp(int newLevel) override;
  void AchievementUnlocked(Id achievement) override;
  void DeckSelected(Id deck) override;
  void AccessFlowStep(Id step) override;
  void FTUEStep(Id step) override;
  void NavigatedTo(Id destination) override;
  void GameStarted(Table table, int humans) override;
  void GameEnded(Table table, const rules::TreskEndGame& result, int userTeam, int humans,
                 double secondsDuration) override;
  void GameLeft(Table table, int humans) override;
  void VirtualCurrencyTransaction(Id item, const data::Currency& currency) override;
  void PurchaseStarted(Product product) override;
  void PurchaseFinished(Product product, bool completed, float netPrice) override;
  void JoinSpecialEvent(Id eventId) override;
  void RedeemSpecialEventPrize(Id eventId, int position) override;
  void LeagueChanged(int league, int delta) override;
  void TrophyGained(Id type, Id id) override;
  void WatchRewardedAdValue(Id adv_type, Id admob_precision, double admob_value,
                            Id admob_currency) override;
  void PurchaseForAudience(const List<std::string>& audience, bool completed,
                           Product product) override;

 private:
  void Log(const std::string& name, const Json& parameters = {}) override;
  void CountMatch(std::string_view countKey, std::string_view eventPrefix);
};

/// The adapter of the install-attribution service, to which every parameter is a text. The revenue
/// that it reports is always net.
class AppsFlyerAnalyticsImplementation final : public CommonAnalyticsImplementation {
 public:
  void AccessFlowStep(Id step) override;
  void LevelUp(int newLevel) override;
  void LeagueChanged(int league, int delta) override;
  void TrophyGained(Id type, Id id) override;
  void WatchRewardedAdValue(Id adv_type, Id admob_precision, double admob_value,
                            Id admob_currency) override;
  void PurchaseFinished(Product product, bool completed, float netPrice) override;
  void PurchaseForAudience(const List<std::string>& audience, bool completed,
                           Product product) override;

 private:
  void Log(const std::string& name, const Json& parameters = {}) override;
};

/// The adapter of the social network's app events. The prices that it reports are gross.
class FacebookAnalyticsImplementation final : public RefCounted, public IAnalyticsImplementation {
 public:
  void AccessFlowStep(Id step) override;
  void ConnectedSocial(cloud::SocialNetwork social) override;
  void LevelUp(int newLevel) override;
  void AchievementUnlocked(Id achievement) override;
  void PurchaseStarted(Product product) override;
  void PurchaseFinished(Product product, bool completed, float netPrice) override;
};

/// 0 for the step that ends the tutorial, 1 for the one that skips it; absent for any other.
Optional<int> TutorialSkipped(std::string_view step);

}  // namespace tresk::analytics
