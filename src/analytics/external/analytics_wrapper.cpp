/*
 * Passes each analytics call of the game on to the outside adapters. The public methods hold no
 * logic: they hand a pointer to the matching interface method, with their arguments, to FanOut,
 * which walks the adapter list and contains failures. What an event is called, and whether it is
 * sent at all, is decided in the adapters. A new event therefore needs a method in the interface
 * and a forwarder here.
 */
#include "analytics/external/analytics_wrapper.h"

#include "foundation/services/service_locator.h"

namespace tresk::analytics {

// Operation is a pointer to a member of the interface. The arguments are taken by const reference
// and never moved, because the same values have to serve the next adapter too.
template <class Operation, class... Args>
void AnalyticsWrapper::FanOut(Operation operation, const Args&... args) const {
  // The try encloses the whole loop, not one turn of it. With three adapters and a throw in the
  // second, the first has been told, the third is skipped, and the game goes on. An adapter that
  // wants the later ones to be told must catch its own errors.
  try {
    for (const auto& adapter : implementations) {
      // An empty entry in the list is passed over. The call through the member pointer is still
      // virtual, so it lands in the adapter's own override.
      if (adapter) ((*adapter).*operation)(args...);
    }
  } catch (const std::exception&) {
    // An outside service that fails is no concern of the game's.
  }
}

// A call through a member pointer fills in no default arguments, so a forwarder has to pass the
// full list that the interface method takes.
void AnalyticsWrapper::SetUserProperty(Id name, Id value) {
  FanOut(&Adapter::SetUserProperty, name, value);
}
void AnalyticsWrapper::CurrenciesChanged(Id reason, const List<data::Currency>& currencies) {
  FanOut(&Adapter::CurrenciesChanged, reason, currencies);
}
void AnalyticsWrapper::ConnectedSocial(cloud::SocialNetwork social) {
  FanOut(&Adapter::ConnectedSocial, social);
}
void AnalyticsWrapper::LevelUp(int newLevel) { FanOut(&Adapter::LevelUp, newLevel); }
void AnalyticsWrapper::AchievementUnlocked(Id achievement) {
  FanOut(&Adapter::AchievementUnlocked, achievement);
}
void AnalyticsWrapper::DeckSelected(Id deck) { FanOut(&Adapter::DeckSelected, deck); }
void AnalyticsWrapper::AccessFlowStep(Id step) { FanOut(&Adapter::AccessFlowStep, step); }
void AnalyticsWrapper::FTUEStep(Id step) { FanOut(&Adapter::FTUEStep, step); }
void AnalyticsWrapper::NavigatedTo(Id destination) { FanOut(&Adapter::NavigatedTo, destination); }
void AnalyticsWrapper::GameStarted(Table table, int humans) {
  FanOut(&Adapter::GameStarted, table, humans);
}
void AnalyticsWrapper::GameEnded(Table table, const rules::TreskEndGame& result, int userTeam,
                                 int humans, double secondsDuration) {
  FanOut(&Adapter::GameEnded, table, result, userTeam, humans, secondsDuration);
}
void AnalyticsWrapper::GameLeft(Table table, int humans) {
  FanOut(&Adapter::GameLeft, table, humans);
}
void AnalyticsWrapper::VirtualCurrencyTransaction(Id item, const data::Currency& currency) {
  FanOut(&Adapter::VirtualCurrencyTransaction, item, currency);
}
void AnalyticsWrapper::PurchaseStarted(Product product) {
  FanOut(&Adapter::PurchaseStarted, product);
}
// All adapters get the same net price; one that reports gross prices has to take them from the
// product.
void AnalyticsWrapper::PurchaseFinished(Product product, bool completed, float netPrice) {
  FanOut(&Adapter::PurchaseFinished, product, completed, netPrice);
}
void AnalyticsWrapper::JoinSpecialEvent(Id eventId) { FanOut(&Adapter::JoinSpecialEvent, eventId); }
void AnalyticsWrapper::RedeemSpecialEventPrize(Id eventId, int position) {
  FanOut(&Adapter::RedeemSpecialEventPrize, eventId, position);
}
void AnalyticsWrapper::LeagueChanged(int league, int delta) {
  FanOut(&Adapter::LeagueChanged, league, delta);
}
void AnalyticsWrapper::FoodTruckUnlocked(Id truckId) {
  FanOut(&Adapter::FoodTruckUnlocked, truckId);
}
void AnalyticsWrapper::TrophyGained(Id type, Id id) { FanOut(&Adapter::TrophyGained, type, id); }
// The interface uses other names for some events: this one is JoinClub there, ClubCreated is
// CreateClub, and FoodTruckStartRecipe is FoodTruckRecipeStarted.
void AnalyticsWrapper::ClubJoined(Id clubDivision) { FanOut(&Adapter::JoinClub, clubDivision); }
void AnalyticsWrapper::ClubCreated() { FanOut(&Adapter::CreateClub); }
void AnalyticsWrapper::SetUserId(Id userId) { FanOut(&Adapter::SetUserId, userId); }
void AnalyticsWrapper::FoodTruckStartRecipe(Id truckId) {
  FanOut(&Adapter::FoodTruckRecipeStarted, truckId);
}
void AnalyticsWrapper::WatchRewardedAd() { FanOut(&Adapter::WatchRewardedAd); }
// The value stays a double up to the adapter, which chooses its own format.
void AnalyticsWrapper::WatchRewardedAdValue(Id adv_type, Id admob_precision, double admob_value,
                                            Id admob_currency) {
  FanOut(&Adapter::WatchRewardedAdValue, adv_type, admob_precision, admob_value, admob_currency);
}
void AnalyticsWrapper::PlayTombola(Id type) { FanOut(&Adapter::PlayTombola, type); }
void AnalyticsWrapper::ScratchTicket(Id type) { FanOut(&Adapter::ScratchTicket, type); }
void AnalyticsWrapper::TournamentGameStarted() { FanOut(&Adapter::TournamentGameStarted); }
void AnalyticsWrapper::WarPirateGameStarted() { FanOut(&Adapter::WarPirateGameStarted); }
void AnalyticsWrapper::MedievalWarGameStarted() { FanOut(&Adapter::MedievalWarGameStarted); }
void AnalyticsWrapper::FatRaceDonation() { FanOut(&Adapter::FatRaceDonation); }
void AnalyticsWrapper::ZarovAzarNewMission() { FanOut(&Adapter::ZarovAzarNewMission); }
void AnalyticsWrapper::ZarovAzarDig() { FanOut(&Adapter::ZarovAzarDig); }
void AnalyticsWrapper::ConsentGranted(bool consent) { FanOut(&Adapter::ConsentGranted, consent); }
void AnalyticsWrapper::MatchPlayedDay0(int game) { FanOut(&Adapter::MatchPlayedDay0, game); }
// The audience list goes out unfiltered; whether the player belongs to a configured audience is
// for the adapter to work out.
void AnalyticsWrapper::PurchaseForAudience(const List<std::string>& audience, bool completed,
                                           Product product) {
  FanOut(&Adapter::PurchaseForAudience, audience, completed, product);
}

// Looks up the shared wrapper at the time of the call, so this asset keeps no adapters and the
// step takes the same route as other events.
void FTUEAnalyticsWrapper::LogFTUEStep(const std::string& step) {
  ServiceLocator::ExternalAnalytics()->FTUEStep(step);
}

}  // namespace tresk::analytics
