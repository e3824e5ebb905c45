/*
 * Sends game events to Firebase. The overrides shape their arguments into a Json of parameters,
 * mostly with the small helpers at the top, and pass it to Log, which hands it to the mobile
 * analytics SDK. Match starts and ends also advance counters kept in SelectablePrefs, and
 * CountMatch turns certain counts into further events. The match methods log nothing for a null
 * table, and the special-event methods nothing for an empty id.
 */
#include "analytics/external/adapters.h"

#include "data/tables/table_config.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/culture.h"
#include "platform/sdk/analytics_services.h"
#include "platform/sdk/store_product.h"
#include "rules/play/match_sums.h"

namespace tresk::analytics {
namespace {

using data::Currency;
using data::CurrencyType;
using Service = sdk::IMobileAnalytics;

// CountMatch builds the event name from the count, so a number added here creates a new event name
// for both started and ended matches.
constexpr std::array kMatchCountMilestones = {3, 6, 10};

// Flattens one amount into two parameters: name "bet" with 100 Coins gives bet_type "Coins" and
// bet_value 100.
void AddAmount(Json& parameters, const std::string& name, const Currency& amount) {
  parameters.Set(name + "_type", EnumName(amount.type)).Set(name + "_value", amount.value);
}

// The part that start, leave and end events share. GameEnded extends it directly, so a parameter
// added here reaches all three.
Json Stakes(const data::TableConfig& table, int humans) {
  Json parameters = Json::Object({{"humans", humans}});
  AddAmount(parameters, "bet", table.bet);
  AddAmount(parameters, "fee", table.fee);
  return parameters;
}

Json TableParameters(const data::TableConfig& table, int humans) {
  Json parameters = Stakes(table, humans).Set("table", table.id);
  AddAmount(parameters, "jackpot", table.Jackpot());
  return parameters;
}

// Picks an amount and never adds the two: if both are of the wanted type, first wins, and if
// neither is, the result is 0. The argument order is therefore a priority.
int64_t AmountIn(CurrencyType type, const Currency& first, const Currency& second) {
  if (first.type == type) return first.value;
  return second.type == type ? second.value : 0;
}

// The price is a Json because callers differ: the purchase events pass a number,
// PurchaseForAudience passes formatted text.
Json WithProduct(Json parameters, const sdk::StoreProduct& product, Json price) {
  return parameters.Set("sku", product.storeSpecificId)
      .Set("price", std::move(price))
      .Set("currency", product.isoCurrencyCode);
}

}  // namespace

void FirebaseAnalyticsImplementation::SetUserProperty(Id name, Id value) {
  sdk::MobileAnalytics().SetUserProperty(name, value);
}

// The id is set before collection is switched on, so what is collected from here on already has
// its user.
void FirebaseAnalyticsImplementation::SetUserId(Id userId) {
  sdk::MobileAnalytics().SetUserId(userId);
  sdk::MobileAnalytics().EnableCollection();
}

void FirebaseAnalyticsImplementation::CurrenciesChanged(Id reason,
                                                        const List<data::Currency>& currencies) {
  // One event for each currency, with the currency's name as the parameter key. A change of -50
  // Coins is logged as spending with Coins = -50, the sign kept; +50 is logged as earning; 0 is
  // skipped.
  for (const Currency& change : currencies) {
    if (change.value == 0) continue;
    Log(change.value < 0 ? Service::kEventSpendVirtualCurrency : Service::kEventEarnVirtualCurrency,
        Json::Object({{EnumName(change.type), change.value}, {"reason", reason}}));
  }
}

void FirebaseAnalyticsImplementation::LevelUp(int newLevel) {
  Log(Service::kEventLevelUp, Json::Object({{Service::kLevel, newLevel}}));
  LogLevelMilestone(newLevel, {});
}

void FirebaseAnalyticsImplementation::AchievementUnlocked(Id achievement) {
  Log(Service::kEventUnlockAchievement, Json::Object({{"qf_description", achievement}}));
}

void FirebaseAnalyticsImplementation::DeckSelected(Id deck) {
  Log("deck_selected", Json::Object({{Service::kValue, deck}}));
}

void FirebaseAnalyticsImplementation::AccessFlowStep(Id step) {
  Log(Format("firebase_{0}", step));
  // Tests whether there is an answer, not what it is: a step that ends the tutorial without
  // skipping still logs completion, with the value in qf_skipped. Other steps log only the line
  // above.
  if (const auto skipped = TutorialSkipped(step)) {
    Log(Service::kEventTutorialComplete, Json::Object({{"qf_skipped", *skipped}}));
  }
}

void FirebaseAnalyticsImplementation::FTUEStep(Id step) { Log(Format("ftue_{0}", step)); }

void FirebaseAnalyticsImplementation::NavigatedTo(Id destination) {
  Log(Service::kEventSelectContent,
      Json::Object({{Service::kContentType, "Page"},
                    {Service::kItemId, destination},
                    {Service::kScreenName, destination},
                    {Service::kScreenClass, "MotraDefaultViewController"}}));
}

// Logs the start twice in different shapes, and between the two advances the count of started
// matches.
void FirebaseAnalyticsImplementation::GameStarted(Table table, int humans) {
  if (!table) return;
  Log("GameStarted", TableParameters(*table, humans));
  CountMatch("StartMatchCount", "MatchesStarted");
  // The hard amount looks at the fee first, the soft amount at the bet first. A bet of 100 Coins
  // with a fee of 5 Tokens gives hard 5 and soft 100; a bet of 100 Coins with a fee of 10 Coins
  // gives hard 0 and soft 100.
  Log("qf_game_started",
      Json::Object({{"qf_table_name", table->material},
                    {"qf_game_mode", EnumName(table->playMode)},
                    {"qf_game_variant", table->rules.Treskone ? "Treskone" : "Tresk"},
                    {"qf_hard_currency", AmountIn(CurrencyType::Tokens, table->fee, table->bet)},
                    {"qf_soft_currency", AmountIn(CurrencyType::Coins, table->bet, table->fee)}}));
}

void FirebaseAnalyticsImplementation::GameEnded(Table table, const rules::TreskEndGame& result,
                                                int userTeam, int humans, double secondsDuration) {
  // An unfinished match is neither logged nor counted, so the two match counters can drift apart.
  if (!table || result.Result == rules::MatchResult::Unfinished) return;
  const auto points = rules::MatchScoreSums(result);
  const auto treske = rules::MatchTreskeSums(result);
  // Teams are 0 and 1, and userTeam must be one of them, as both values index the sums. With sums
  // of 11 and 7 and userTeam 1, user_points is 7 and opponent_points is 11.
  const int opponents = 1 - userTeam;
  Json parameters = Stakes(*table, humans);
  AddAmount(parameters, "jackpot", table->Jackpot());
  parameters.Set("table", table->id).Set("game_duration", secondsDuration);
  parameters.Set("user_points", points.at(userTeam)).Set("user_treske", treske.at(userTeam));
  parameters.Set("opponent_points", points.at(opponents))
      .Set("opponent_treske", treske.at(opponents));
  Log("GameEnded", parameters);
  Log(Service::kEventPostScore, Json::Object({{Service::kScore, points.at(userTeam)}}));
  CountMatch("EndMatchCount", "MatchesEnded");
}

void FirebaseAnalyticsImplementation::GameLeft(Table table, int humans) {
  if (table) Log("GameLeft", TableParameters(*table, humans));
}

// Uses the same event name as a negative change in CurrenciesChanged, but other parameters: here
// the currency's name is a value, there it is a key.
void FirebaseAnalyticsImplementation::VirtualCurrencyTransaction(Id item,
                                                                 const data::Currency& currency) {
  Log(Service::kEventSpendVirtualCurrency,
      Json::Object({{Service::kItemName, item},
                    {Service::kVirtualCurrencyName, EnumName(currency.type)},
                    {Service::kValue, currency.value}}));
}

void FirebaseAnalyticsImplementation::PurchaseStarted(Product product) {
  if (product)
    Log("PurchaseStarted", WithProduct({}, *product, product->localizedPrice.ToDouble()));
}

// Failed purchases are logged under the same name and differ only by completed = 0. The price is
// the localized one; netPrice is not used.
void FirebaseAnalyticsImplementation::PurchaseFinished(Product product, bool completed,
                                                       float /*netPrice*/) {
  if (!product) return;
  Log("PurchaseFinished", WithProduct(Json::Object({{"completed", completed ? 1 : 0}}), *product,
                                      product->localizedPrice.ToDouble()));
}

void FirebaseAnalyticsImplementation::JoinSpecialEvent(Id eventId) {
  if (!eventId.empty()) Log("JoinSpecialEvent", Json::Object({{"special_event_id", eventId}}));
}

void FirebaseAnalyticsImplementation::RedeemSpecialEventPrize(Id eventId, int position) {
  if (eventId.empty()) return;
  Log("RedeemSpecialEventPrize",
      Json::Object({{"special_event_id", eventId}, {"position", position}}));
}

void FirebaseAnalyticsImplementation::LeagueChanged(int league, int delta) {
  LogLeagueChange(league, delta, "FirebaseAnalytics_{0}_firebase_leaguereached_sent_{1}", false);
}

void FirebaseAnalyticsImplementation::TrophyGained(Id type, Id id) {
  Log("qf_trophy_gained", Json::Object({{Service::kContentType, type}, {"qf_description", id}}));
}

void FirebaseAnalyticsImplementation::WatchRewardedAdValue(Id adv_type, Id admob_precision,
                                                           double admob_value, Id admob_currency) {
  // The value travels as text with six decimals, 0.0123 becoming 0.012300, with the decimal sign
  // of the current culture.
  LogAdRevenue(adv_type, admob_precision, Format(Culture::Current(), "{0:F6}", admob_value),
               admob_currency);
}

void FirebaseAnalyticsImplementation::PurchaseForAudience(const List<std::string>& audience,
                                                          bool completed, Product product) {
  // An empty result means there is nothing to tell. The product is dereferenced below without a
  // test of its own, so a result must imply that a product is present.
  const auto purchase = AsAudiencePurchase(audience, completed, product);
  if (!purchase) return;
  Log(purchase->eventName,
      WithProduct({}, *product, purchase->netPrice.ToString({}, Culture::Current())));
}

void FirebaseAnalyticsImplementation::Log(const std::string& name, const Json& parameters) {
  sdk::MobileAnalytics().LogEvent(name, parameters);
}

// Adds one to the stored count, and logs an event only when the new count is a milestone. If 2 is
// stored under StartMatchCount, the next start stores 3 and logs MatchesStarted3; the one after
// stores 4 and logs nothing. The count is stored before the milestone test, since otherwise it
// would never move past a number that is not in the list.
void FirebaseAnalyticsImplementation::CountMatch(std::string_view countKey,
                                                 std::string_view eventPrefix) {
  ServiceLocator::Log()->Verbose("[FirebaseAnalyticsImplementation] {0}", countKey);
  const int count = SelectablePrefs::GetInt(countKey) + 1;
  SelectablePrefs::SetInt(countKey, count);
  if (std::ranges::count(kMatchCountMilestones, count) == 0) return;
  const std::string name = Format("{0}{1}", eventPrefix, count);
  ServiceLocator::Log()->Verbose("[FirebaseAnalyticsImplementation] logKey: {0}", name);
  Log(name);
}

}  // namespace tresk::analytics
