/*
 * Declares the single entry point through which the game reports to outside analytics services,
 * and a small asset that forwards first-time steps to it. The wrapper is built with its adapters,
 * registered with the service locator and then called from anywhere in the game. Its methods
 * mirror the adapter interface and share one private template that does the forwarding.
 */
#pragma once

#include "analytics/external/i_analytics_implementation.h"
#include "foundation/services/located.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::analytics {

/// Tells the outside analytics services what happens: `ServiceLocator::ExternalAnalytics()`. Each
/// call goes to every adapter in turn, up to the first that throws; nothing reaches the caller.
class AnalyticsWrapper final : public RefCounted {
 public:
  using Adapter = IAnalyticsImplementation;
  using Id = Adapter::Id;
  using Table = Adapter::Table;
  using Product = Adapter::Product;

  // Takes the list by value and moves it into the member, so a caller that passes a temporary pays
  // for no copy.
  explicit AnalyticsWrapper(List<Ref<Adapter>> adapters) : implementations(std::move(adapters)) {}

  void SetUserProperty(Id name, Id value);
  void CurrenciesChanged(Id reason, const List<data::Currency>& currencies);
  void ConnectedSocial(cloud::SocialNetwork social);
  void LevelUp(int newLevel);
  void AchievementUnlocked(Id achievement);
  void DeckSelected(Id deck);
  void AccessFlowStep(Id step);
  void FTUEStep(Id step);
  void NavigatedTo(Id destination);
  void GameStarted(Table table, int humans);
  void GameEnded(Table table, const rules::TreskEndGame& result, int userTeam, int humans,
                 double secondsDuration);
  void GameLeft(Table table, int humans);
  void VirtualCurrencyTransaction(Id item, const data::Currency& currency);
  void PurchaseStarted(Product product);
  void PurchaseFinished(Product product, bool completed, float netPrice);
  void JoinSpecialEvent(Id eventId);
  void RedeemSpecialEventPrize(Id eventId, int position);
  void LeagueChanged(int league, int delta);
  void FoodTruckUnlocked(Id truckId);
  void TrophyGained(Id type, Id id);
  // Calls JoinClub on the adapters; the names differ between the two classes.
  void ClubJoined(Id clubDivision);
  void ClubCreated();
  void SetUserId(Id userId);
  void FoodTruckStartRecipe(Id truckId);
  void WatchRewardedAd();
  void WatchRewardedAdValue(Id adv_type, Id admob_precision, double admob_value, Id admob_currency);
  void PlayTombola(Id type);
  void ScratchTicket(Id type);
  void TournamentGameStarted();
  void WarPirateGameStarted();
  void MedievalWarGameStarted();
  void FatRaceDonation();
  void ZarovAzarNewMission();
  void ZarovAzarDig();
  void ConsentGranted(bool consent);
  void MatchPlayedDay0(int game);
  void PurchaseForAudience(const List<std::string>& audience, bool completed, Product product);

 private:
  // Declared here but defined in the .cpp, which works because the template is private and its
  // uses are all in that file. A use from elsewhere would not link.
  template <class Operation, class... Args>
  void FanOut(Operation operation, const Args&... args) const;

  // Being const, the set of adapters is fixed at construction. Its order matters: adapters are
  // told in list order, and a failure cuts off those further back.
  const List<Ref<Adapter>> implementations;
};

/// Something for a first-time step to be wired to.
class FTUEAnalyticsWrapper final : public SharedAsset {
 public:
  void LogFTUEStep(const std::string& step);
};

}  // namespace tresk::analytics

// Stands outside the namespace block and links the name ExternalAnalytics to the wrapper class.
TRESK_LOCATED(ExternalAnalytics, analytics::AnalyticsWrapper)
