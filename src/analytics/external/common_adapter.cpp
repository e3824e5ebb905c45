/*
 * Holds the event names and rules that the mobile analytics and attribution adapters have in
 * common. A method picks a name, adds parameters where there are any, and calls the virtual Log,
 * which the derived adapter implements for its service. Facts about the player, the divisions and
 * the store come from the configuration and from suppliers; when one that is needed is absent, no
 * event is sent.
 */
#include "analytics/external/adapters.h"

#include "analytics/suppliers.h"
#include "data/config/records/analytics_config.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/better_prefs.h"
#include "platform/sdk/store_product.h"

namespace tresk::analytics {

// The truck is part of the event name instead of a parameter, so each truck gives an event of its
// own.
void CommonAnalyticsImplementation::FoodTruckUnlocked(Id truckId) {
  Log("FoodTruck_unlocked_" + truckId);
}

void CommonAnalyticsImplementation::FoodTruckRecipeStarted(Id truckId) {
  Log("FoodTruck_recipe_start_" + truckId);
}

void CommonAnalyticsImplementation::JoinClub(Id clubDivision) {
  const auto divisions = Supplied<IDivisionFacts>();
  // The rank is absent if there is no supplier or it knows no rank for the division. Joining is
  // then not reported at all.
  const auto rank = divisions ? divisions->Rank(clubDivision) : std::nullopt;
  if (rank) Log("qf_join_group", Json::Object({{"qf_group_level", *rank}}));
}

void CommonAnalyticsImplementation::CreateClub() { Log("qf_create_group"); }

void CommonAnalyticsImplementation::WatchRewardedAd() { Log("adv_rv_start"); }

void CommonAnalyticsImplementation::PlayTombola(Id type) {
  // The general event goes out for any type, and a known type adds a second one: tombola_tokenCard
  // gives qf_tombola_start and then Tombola_Start_mega.
  Log("qf_tombola_start");
  if (type == "tombola_freeCard") Log("Tombola_Start_tombola");
  if (type == "tombola_tokenCard") Log("Tombola_Start_mega");
  if (type == "tombola_paidCard") Log("Tombola_start_exclusive");
}

void CommonAnalyticsImplementation::ScratchTicket(Id type) {
  Log("qf_tickets_start");
  if (type == "game") Log("ticket_Start_Dureduvizader");
  if (type == "extra") Log("ticket_Start_DureduvizaderExtra");
}

void CommonAnalyticsImplementation::TournamentGameStarted() { Log("qf_tournament_gamestarted"); }

void CommonAnalyticsImplementation::WarPirateGameStarted() { Log("qf_piratewar_gamestarted"); }

void CommonAnalyticsImplementation::MedievalWarGameStarted() { Log("qf_medievalwar_gamestarted"); }

void CommonAnalyticsImplementation::FatRaceDonation() { Log("qf_race_donation"); }

void CommonAnalyticsImplementation::ZarovAzarNewMission() { Log("zarov_azar_startmission"); }

void CommonAnalyticsImplementation::ZarovAzarDig() { Log("zarov_azar_dig"); }

void CommonAnalyticsImplementation::ConsentGranted(bool consent) {
  // Says that the question was answered, whichever way; a refusal gives this event alone, consent
  // gives both.
  Log("qf_Google_consent_first");
  if (consent) Log("Google_consent_yes_first");
}

void CommonAnalyticsImplementation::MatchPlayedDay0(int game) {
  const auto config = CurrentConfig();
  // The configuration decides which game numbers count. The number becomes part of the name, so
  // game 3 is sent as match_gamestarted_3.
  if (config && config->ShouldSendGame0Analytic(game)) Log(Format("match_gamestarted_{0}", game));
}

void CommonAnalyticsImplementation::LogLevelMilestone(int level, const Json& parameters) {
  if (level == 5 || level == 10) Log(Format("Level_reached_{0}", level), parameters);
}

void CommonAnalyticsImplementation::LogAdRevenue(Id type, Id precision, Id revenue, Id currency) {
  Log("adv_revenues", Json::Object({{"af_precision", precision},
                                    {"af_content_type", type},
                                    {"af_revenue", revenue},
                                    {"af_currency", currency}}));
}

// A promotion to league 2 logs qf_league_changed and, the first time for this user,
// League_reached_2. A later return to league 2 logs just the change.
void CommonAnalyticsImplementation::LogLeagueChange(int league, int delta, std::string_view sentKey,
                                                    bool repeatsParameters) {
  if (delta == 0) return;
  const Json change = Json::Object({{"qf_new_league", league}, {"qf_direction", delta}});
  Log("qf_league_changed", change);

  // A fall into leagues 1 to 3 is no achievement, so it ends here without using up the mark.
  if (delta < 0 || league < 1 || league > 3) return;
  // User and league are both in the key, so two players on one device are tracked separately, and
  // so are the three leagues.
  const std::string key = Format(sentKey, data::CurrentUserId(), league);
  if (BetterPrefs::GetBool(key, false)) return;
  Log(Format("League_reached_{0}", league), repeatsParameters ? change : Json());
  // Set after Log, so that if Log throws, the event is not marked as sent and can go out next
  // time.
  BetterPrefs::SetBool(key, true);
}

auto CommonAnalyticsImplementation::AsAudiencePurchase(const List<std::string>& audience,
                                                       bool completed, Product product)
    -> Optional<AudiencePurchase> {
  const auto config = CurrentConfig();
  const auto store = Supplied<IPurchaseFacts>();
  // The later steps dereference the product, the configuration and the store, so all three are
  // checked first, together with the completed flag.
  if (!product || !completed || !config || !store) return {};
  const auto segment = config->GetFirstValidAudience(audience);
  if (!segment) return {};
  // The segment's name becomes the end of the event name, and the price is the store's net price.
  return AudiencePurchase{"purchase_" + segment->name, store->NetPrice(*product)};
}

// The caller must tell 0 from absent: 0 means that the tutorial was played to its end, while
// absent means that the step says nothing about it.
Optional<int> TutorialSkipped(std::string_view step) {
  if (step == "end_tutorial_match") return 0;
  if (step == "home") return 1;
  return {};
}

}  // namespace tresk::analytics
