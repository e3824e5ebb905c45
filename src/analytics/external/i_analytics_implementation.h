#pragma once

#include <string>

#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ref.h"

namespace tresk::cloud {
enum class SocialNetwork;
}
namespace tresk::data {
struct Currency;
class TableConfig;
}  // namespace tresk::data
namespace tresk::rules {
struct TreskEndGame;
}
namespace tresk::sdk {
struct StoreProduct;
}

namespace tresk::analytics {

/// Turns what happens in the game into the events of one outside service. An adapter overrides
/// only the operations that its service hears of.
class IAnalyticsImplementation {
 public:
  using Id = const std::string&;
  using Table = const Ref<data::TableConfig>&;
  using Product = const Optional<sdk::StoreProduct>&;

  virtual ~IAnalyticsImplementation() = default;

  virtual void SetUserProperty(Id /*name*/, Id /*value*/) {}
  virtual void CurrenciesChanged(Id /*reason*/, const List<data::Currency>& /*currencies*/) {}
  virtual void ConnectedSocial(cloud::SocialNetwork /*social*/) {}
  virtual void LevelUp(int /*newLevel*/) {}
  virtual void AchievementUnlocked(Id /*achievement*/) {}
  virtual void DeckSelected(Id /*deck*/) {}
  virtual void AccessFlowStep(Id /*step*/) {}
  virtual void FTUEStep(Id /*step*/) {}
  virtual void NavigatedTo(Id /*destination*/) {}
  virtual void GameStarted(Table /*table*/, int /*humans*/) {}
  virtual void GameEnded(Table /*table*/, const rules::TreskEndGame& /*result*/, int /*userTeam*/,
                         int /*humans*/, double /*secondsDuration*/) {}
  virtual void GameLeft(Table /*table*/, int /*humans*/) {}
  virtual void VirtualCurrencyTransaction(Id /*item*/, const data::Currency& /*currency*/) {}
  virtual void PurchaseStarted(Product /*product*/) {}
  virtual void PurchaseFinished(Product /*product*/, bool /*completed*/, float /*netPrice*/) {}
  virtual void JoinSpecialEvent(Id /*eventId*/) {}
  virtual void RedeemSpecialEventPrize(Id /*eventId*/, int /*position*/) {}
  virtual void LeagueChanged(int /*league*/, int /*delta*/) {}
  virtual void FoodTruckUnlocked(Id /*truckId*/) {}
  virtual void TrophyGained(Id /*type*/, Id /*id*/) {}
  virtual void JoinClub(Id /*clubDivision*/) {}
  virtual void CreateClub() {}
  virtual void SetUserId(Id /*userId*/) {}
  virtual void FoodTruckRecipeStarted(Id /*truckId*/) {}
  virtual void WatchRewardedAd() {}
  virtual void WatchRewardedAdValue(Id /*adv_type*/, Id /*admob_precision*/, double /*admob_value*/,
                                    Id /*admob_currency*/) {}
  virtual void PlayTombola(Id /*type*/) {}
  virtual void ScratchTicket(Id /*type*/) {}
  virtual void TournamentGameStarted() {}
  virtual void WarPirateGameStarted() {}
  virtual void MedievalWarGameStarted() {}
  virtual void FatRaceDonation() {}
  virtual void ZarovAzarNewMission() {}
  virtual void ZarovAzarDig() {}
  virtual void ConsentGranted(bool /*consent*/) {}
  virtual void MatchPlayedDay0(int /*game*/) {}
  virtual void PurchaseForAudience(const List<std::string>& /*audience*/, bool /*completed*/,
                                   Product /*product*/) {}
};

}  // namespace tresk::analytics
