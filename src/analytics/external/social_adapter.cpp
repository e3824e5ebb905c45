/*
 * Reports tutorial completion, sign-up, levels, achievements and purchases to Facebook as app
 * events. Simple events go through LogAppEvent with a single parameter, while the purchase events
 * share the product fields that WithPurchase adds and carry the price as the event's value.
 */
#include "analytics/external/adapters.h"

#include "analytics/client/endpoints.h"
#include "analytics/suppliers.h"
#include "cloud/records/account_records.h"
#include "platform/sdk/analytics_services.h"
#include "platform/sdk/store_product.h"

namespace tresk::analytics {
namespace {

void LogAppEvent(const std::string& name, std::string_view key, Json value) {
  // The empty second argument is where the purchase events put their price; these events have no
  // amount.
  sdk::AppEvents().LogAppEvent(name, {}, Json::Object({{key, std::move(value)}}));
}

float GrossPrice(const sdk::StoreProduct& product) {
  return static_cast<float>(product.localizedPrice.ToDouble());
}

// Adds the product's fields to whatever the caller has already set. The date is the moment at
// which the event is built, not one taken from the store.
Json WithPurchase(Json parameters, const sdk::StoreProduct& product) {
  return parameters.Set("fb_iap_product_type", "iapp")
      .Set("fb_transaction_date", TrustedNow().utcNow.ToString("u"))
      .Set("fb_num_items", 1)
      .Set("fb_currency", product.isoCurrencyCode)
      .Set("fb_description", product.localizedDescription)
      .Set("fb_content_id", product.storeSpecificId)
      .Set("fb_content_title", product.localizedTitle);
}

}  // namespace

void FacebookAnalyticsImplementation::AccessFlowStep(Id step) {
  // Only a step for which TutorialSkipped has an answer is logged; all others are ignored here.
  if (const auto skipped = TutorialSkipped(step)) {
    LogAppEvent("fb_mobile_tutorial_completion", "qf_skipped", *skipped);
  }
}

void FacebookAnalyticsImplementation::ConnectedSocial(cloud::SocialNetwork social) {
  LogAppEvent("fb_mobile_complete_registration", "fb_registration_method", EnumName(social));
}

void FacebookAnalyticsImplementation::LevelUp(int newLevel) {
  LogAppEvent("fb_mobile_level_achieved", "fb_level", newLevel);
}

void FacebookAnalyticsImplementation::AchievementUnlocked(Id achievement) {
  LogAppEvent("fb_mobile_achievement_unlocked", "fb_description", achievement);
}

void FacebookAnalyticsImplementation::PurchaseStarted(Product product) {
  if (!product) return;
  sdk::AppEvents().LogAppEvent("fb_mobile_initiated_checkout", GrossPrice(*product),
                               WithPurchase({}, *product));
}

void FacebookAnalyticsImplementation::PurchaseFinished(Product product, bool completed,
                                                       float /*netPrice*/) {
  if (!product) return;
  const auto store = Supplied<IPurchaseFacts>();
  // The order id comes from the supplied purchase facts if there are any, otherwise from the
  // transaction id on the product itself.
  const std::string orderId = store ? store->GetOrderId(*product) : product->transactionID;
  const Json parameters = WithPurchase(Json::Object({{"fb_transaction_id", orderId}}), *product);
  // Both outcomes carry the same parameters and the gross price. Only a completed purchase may go
  // to LogPurchase, because Facebook counts that call as revenue.
  if (completed) {
    sdk::AppEvents().LogPurchase(GrossPrice(*product), product->isoCurrencyCode, parameters);
  } else {
    sdk::AppEvents().LogAppEvent("fb_mobile_purchase_failed", GrossPrice(*product), parameters);
  }
}

}  // namespace tresk::analytics
