/*
 * Wraps the older purchase layer so that outside analytics hear of purchases starting, succeeding
 * and failing. `Purchase` reports the start and passes on to `Reported`, which waits for the base
 * class and reports the outcome; recovered purchases go through `ReportRecovered`, with no start
 * event. Both hand the base layer's result or error on to the caller after reporting it.
 * `GetOrderId` stands apart and digs the order id out of a store receipt.
 */
#include "store/analytics/analytics_iap_manager.h"

#include "analytics/external/analytics_wrapper.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "match/end_game/tresk_transaction_info.h"
#include "platform/base/log.h"
#include "store/purchasing/korvex_iap_utils.h"

namespace tresk::store {
namespace {

// Gives 0 without a product; without a current user the price is still computed, with an empty
// country.
float NetPrice(const Optional<sdk::StoreProduct>& product) {
  const auto user = data::CurrentUser();
  return product ? KorvexIAPUtils::GetNetPrice(*product, user ? user->Country() : "") : 0;
}

}  // namespace

void AnalyticsIAPManager::MotraPurchaseReceipt::Fields(Archive& field) {
  field("Store", Store);
  field("TransactionID", TransactionID);
  field("Payload", Payload);
}

// `json` is itself a string of JSON inside the payload, hence the second parse.
AnalyticsIAPManager::GooglePlayReceiptJson AnalyticsIAPManager::GooglePlayReceipt::Json() const {
  return FromJson<GooglePlayReceiptJson>(json);
}

// Sends two events for one outcome: the general one with the net price, and one for the user's
// audiences, whose list is empty when nobody is signed in.
void AnalyticsIAPManager::Finished(const Optional<sdk::StoreProduct>& product, bool completed) {
  const auto analytics = ServiceLocator::ExternalAnalytics();
  if (!analytics) return;
  analytics->PurchaseFinished(product, completed, NetPrice(product));
  const auto user = data::CurrentUser();
  analytics->PurchaseForAudience(user ? user->audiences : List<std::string>(), completed, product);
}

Promise<cloud::PurchaseResult> AnalyticsIAPManager::Purchase(std::string id,
                                                             std::string analyticsId) {
  // Looked up before the purchase, because a failure brings back no product and `Reported` then
  // needs this one. A success is reported with the product from the result instead.
  const auto product = GetProductData(id);
  if (const auto analytics = ServiceLocator::ExternalAnalytics()) {
    analytics->PurchaseStarted(product);
  }
  return Reported(std::move(id), std::move(analyticsId), product);
}

Promise<cloud::PurchaseResult> AnalyticsIAPManager::Reported(std::string id,
                                                             std::string analyticsId,
                                                             Optional<sdk::StoreProduct> product) {
  // `Settled` turns a failure into a value, so it can be reported here before it is thrown on to
  // the caller. The qualified call reaches the base class rather than this override.
  const auto result = co_await Settled(IAPManager::Purchase(id, analyticsId));
  if (result) {
    Finished(result.Value().purchasedProduct, true);
    co_return result.Value();
  }
  // A failure for an id with no known product is not reported, but the error is still thrown
  // below.
  if (product) Finished(product, false);
  result.Error().Throw();
}

List<Promise<cloud::PurchaseResult>> AnalyticsIAPManager::ConsumeRecoveredPurchases(
    const List<std::string>& ids, const BeforeAction&, const ThenAction&, const CatchAction&) {
  return ConsumeRecoveredPurchases(ids);
}

List<Promise<cloud::PurchaseResult>> AnalyticsIAPManager::ConsumeRecoveredPurchases(
    const List<std::string>& ids) {
  List<Promise<cloud::PurchaseResult>> consumed;
  const auto finishing = IAPManager::ConsumeRecoveredPurchases(ids);
  for (int i = 0; i < finishing.Count(); ++i) {
    // Results are matched to ids by position; a result beyond the end of `ids` gets an empty id.
    consumed.Add(ReportRecovered(i < ids.Count() ? ids[i] : std::string(), finishing[i]));
  }
  return consumed;
}

Promise<cloud::PurchaseResult> AnalyticsIAPManager::ReportRecovered(
    std::string id, Promise<cloud::PurchaseResult> finishing) {
  // A snapshot before each, as the older layer reports only around one.
  const auto user = data::CurrentUser();
  // Decided before the wait and kept through it: if nobody was signed in at the start, neither
  // outcome is reported, even if a user has appeared since.
  const bool snapshot = user != nullptr;
  if (user) (void)match::TreskTransactionInfo::PrepareDelta(*user);
  const auto result = co_await Settled(finishing);
  if (result) {
    if (snapshot) Finished(result.Value().purchasedProduct, true);
    co_return result.Value();
  }
  if (snapshot) Finished(GetProductData(id), false);
  result.Error().Throw();
}

std::string AnalyticsIAPManager::GetOrderId(const sdk::StoreProduct& product) {
  // A purchase that was never paid has no receipt to read.
  if (product.receipt.empty()) return product.transactionID;
  try {
    // The id can sit at two depths. A payload of {"json":"{\"orderId\":\"A1\"}"} has a filled
    // `json`, which is parsed again to give A1. A payload of {"orderId":"A1"} leaves `json` empty,
    // so the same text is read directly as the inner record, again giving A1.
    const std::string text = product.HasReceipt()
                                 ? FromJson<MotraPurchaseReceipt>(product.receipt).Payload
                                 : product.receipt;
    const auto payload = FromJson<GooglePlayReceipt>(text);
    // This store's receipts carry the purchase itself, without the wrapping.
    const std::string orderId = payload.json.empty() ? FromJson<GooglePlayReceiptJson>(text).orderId
                                                     : payload.Json().orderId;
    if (!orderId.empty()) return orderId;
  } catch (const Error& error) {
    // A parsing error is logged and goes no further, so the analytics event that asked for the id
    // can still be sent with the transaction id.
    LogError("{0}", error.Message());
  }
  return product.transactionID;
}

void TreskPurchaseAnalytics::OnPurchaseBegan(const std::string& id,
                                             const std::string& storeSpecificId) {
  ServiceLocator::Log()->Verbose("OnPurchaseBegan ({0}, {1})", id, storeSpecificId);
}

void TreskPurchaseAnalytics::OnProcessPurchase(const sdk::StoreProduct& purchasedProduct,
                                               bool isRecover) {
  ServiceLocator::Log()->Verbose("OnProcessPurchase ({0}, {1})", purchasedProduct.id, isRecover);
}

void TreskPurchaseAnalytics::OnPurchaseComplete(const sdk::StoreProduct& product) {
  ServiceLocator::Log()->Verbose("OnPurchaseComplete ({0})", product.id);
}

std::string VirtualGoodExtensions::ToAnalyticsVirtualGood(VirtualGoodType type) {
  switch (type) {
    case VirtualGoodType::Deck:
      return "deck_back";
    case VirtualGoodType::ChatPack:
      return "chat_pack";
    case VirtualGoodType::Theme:
      return "theme";
    default:
      return "deck_front";
  }
}

}  // namespace tresk::store
