/*
 * Turns game events into the calls of the install-attribution service. The overrides here build
 * the parameters as JSON, partly through helpers of the common base class, and all of them end in
 * Log, which flattens the values to texts and hands them to the service if one is registered.
 */
#include "analytics/external/adapters.h"

#include "analytics/external/i_apps_flyer_service.h"
#include "foundation/services/services.h"
#include "platform/sdk/store_product.h"

namespace tresk::analytics {
namespace {

// Gives both kinds of purchase event the same four parameters. An empty currency code is reported
// as EUR, and the quantity is always 1. The price comes in as text because the callers hold it in
// different types.
Json Revenue(const sdk::StoreProduct& product, const std::string& netPrice) {
  return Json::Object(
      {{"af_sku", product.storeSpecificId},
       {"af_currency", product.isoCurrencyCode.empty() ? "EUR" : product.isoCurrencyCode},
       {"af_revenue", netPrice},
       {"af_quantity", "1"}});
}

}  // namespace

void AppsFlyerAnalyticsImplementation::AccessFlowStep(Id step) {
  // The condition tests whether a value is present, not the value itself, so the 0 of a completed
  // tutorial is sent just like the 1 of a skipped one.
  if (const auto skipped = TutorialSkipped(step)) {
    Log("af_tutorial_completion", Json::Object({{"qf_skipped", *skipped}}));
  }
}

// Level 5 gives two events with the same parameters, af_level_achieved and Level_reached_5; level
// 6 gives just the first.
void AppsFlyerAnalyticsImplementation::LevelUp(int newLevel) {
  const Json level = Json::Object({{"af_level", newLevel}});
  Log("af_level_achieved", level);
  LogLevelMilestone(newLevel, level);
}

void AppsFlyerAnalyticsImplementation::LeagueChanged(int league, int delta) {
  // Without the service, the once-only event would be marked as sent.
  if (!Services::IsRegistered<analytics::IAppsFlyerService>()) return;
  // The key's {0} becomes the user and {1} the league. Its prefix keeps this adapter's marks apart
  // from those of others, and true repeats the league and direction in the once-only event.
  LogLeagueChange(league, delta, "AppsflyerAnalytics_{0}_appsflyer_leaguereached_sent_{1}", true);
}

void AppsFlyerAnalyticsImplementation::TrophyGained(Id type, Id id) {
  Log("qf_trophy_gained", Json::Object({{"af_content_type", type}, {"af_description", id}}));
}

void AppsFlyerAnalyticsImplementation::WatchRewardedAdValue(Id adv_type, Id admob_precision,
                                                            double admob_value, Id admob_currency) {
  // Six decimals keep the tiny revenue of a single ad: 0.00125 becomes 0.001250.
  LogAdRevenue(adv_type, admob_precision, Format("{0:F6}", admob_value), admob_currency);
}

void AppsFlyerAnalyticsImplementation::PurchaseFinished(Product product, bool completed,
                                                        float netPrice) {
  if (!product || !completed) return;
  try {
    Log("af_purchase", Revenue(*product, ToText(netPrice)));
  } catch (const Error&) {
    // The next adapter must hear of the purchase all the same.
  }
}

void AppsFlyerAnalyticsImplementation::PurchaseForAudience(const List<std::string>& audience,
                                                           bool completed, Product product) {
  const auto purchase = AsAudiencePurchase(audience, completed, product);
  // A result is present only when the product is, so the product can be dereferenced here.
  if (purchase) Log(purchase->eventName, Revenue(*product, purchase->netPrice.ToString()));
}

void AppsFlyerAnalyticsImplementation::Log(const std::string& name, const Json& parameters) {
  const auto service = Services::GetIfRegistered<analytics::IAppsFlyerService>();
  if (!service) return;
  OrderedMap<std::string, std::string> data;
  // A text keeps its value as it is, while a number falls back to its JSON form: level 5 is sent
  // as the text 5.
  for (const auto& [key, value] : parameters.Members())
    data.Set(key, value.StringOr(value.ToString()));
  service->SendEvent(name, data);
}

}  // namespace tresk::analytics
