/*
 * Feeds the game's own analytics from the purchasing service's events. `RegisterAnalyticsEvents`
 * subscribes the static handlers, and each of them looks up the analytics service when its event
 * arrives and sends nothing if there is none. Failures split into cancellations and real failures,
 * which are sent as different events. The small helpers at the top keep short codes, prices and
 * the offer flag worked out the same way wherever they are used.
 */
#include "store/analytics/purchase_analytics_sender.h"

#include "analytics/analytics_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "platform/base/log.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scene/scenes.h"
#include "store/analytics/analytics_iap_manager.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/purchasing/korvex_iap_utils.h"

namespace tresk::store {
namespace {

// Read afresh on each call, so net prices follow whichever user is current when the event is sent.
std::string Country() {
  const auto user = data::CurrentUser();
  return user ? user->Country() : std::string();
}

std::string ShortCode(const sdk::StoreProduct& product,
                      const Optional<PurchasableInstance>& purchasable) {
  // A purchasable with key "gold_pack" is reported as "gold_pack"; with no purchasable, or an
  // empty key, the store's own product id stands in, so the code is not left blank while that id
  // is set.
  return purchasable && !purchasable->key.empty() ? purchasable->key : product.storeSpecificId;
}

bool IsOffer(const Optional<PurchasableInstance>& purchasable) {
  // Either tag is enough. A sale without a purchasable counts as no offer.
  return purchasable &&
         (purchasable->tags.Contains("Offers") || purchasable->tags.Contains("GiftShop"));
}

double Price(const sdk::StoreProduct& product) { return product.localizedPrice.ToDouble(); }
double Net(const sdk::StoreProduct& product) {
  return KorvexIAPUtils::GetNetPrice(product, Country());
}

}  // namespace

std::string ProductExtensions::GetOrderId(const sdk::StoreProduct& product) {
  return AnalyticsIAPManager::GetOrderId(product);
}

Decimal PurchaseFacts::NetPrice(const sdk::StoreProduct& product) const {
  // The net price passes through a double before it becomes a Decimal, so it has a double's
  // precision and not exact decimal arithmetic.
  return Decimal::FromDouble(Net(product));
}

// The purchasing service must exist before this is called: without it the method returns having
// subscribed nothing, and it does not try again later.
void PurchaseAnalyticsSender::RegisterAnalyticsEvents() {
  const auto purchasing = Purchasing();
  if (!purchasing) return;
  purchasing->OnPurchaseBegan.Subscribe(kNoOwner, &OnPurchaseStarted);
  purchasing->OnPurchaseFail.Subscribe(kNoOwner, &OnPurchaseFailed);
  purchasing->OnPurchaseComplete.Subscribe(kNoOwner, &OnPurchaseSucceeded);
  purchasing->OnPurchaseRecoverBegan.Subscribe(kNoOwner, &OnPurchaseRecoverBegan);
  // The purchaser's hook hears the same steps.
  const auto hook = Scenes::Persistent()->GetContainer().TryResolve<IPurchaseAnalytics>();
  // The hook is optional. The analytics handlers are already subscribed by this point, so leaving
  // here costs only the hook's own calls.
  if (!hook) return;
  // The lambdas fit the events to the narrower hook interface, passing on the product and dropping
  // the purchasable and the other trailing arguments. Each holds its own copy of `hook`, since
  // this method has long returned when an event fires.
  purchasing->OnPurchaseBegan.Subscribe(
      kNoOwner, [hook](const sdk::StoreProduct& product, const auto&, const auto&) {
        if (hook) hook->OnPurchaseBegan(product.id, product.storeSpecificId);
      });
  // This step goes to the hook alone; no analytics handler is subscribed to it.
  purchasing->OnProcessPurchase.Subscribe(
      kNoOwner, [hook](const sdk::StoreProduct& product, bool isRecover, const auto&, const auto&) {
        if (hook) hook->OnProcessPurchase(product, isRecover);
      });
  purchasing->OnPurchaseComplete.Subscribe(
      kNoOwner, [hook](const sdk::StoreProduct& product, const auto&, const auto&, const auto&) {
        if (hook) hook->OnPurchaseComplete(product);
      });
}

void PurchaseAnalyticsSender::OnPurchaseStarted(const sdk::StoreProduct& product,
                                                const Optional<PurchasableInstance>& purchasable,
                                                const std::string&) {
  LogDebug("OnPurchaseStarted ({0})", product.storeSpecificId);
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_IapStartpurchase(ShortCode(product, purchasable), product.storeSpecificId,
                                          Price(product), Net(product), product.isoCurrencyCode,
                                          IsOffer(purchasable));
  }
}

void PurchaseAnalyticsSender::OnPurchaseSucceeded(const sdk::StoreProduct& product,
                                                  const CompletePurchaseResponse& response,
                                                  const Optional<PurchasableInstance>& purchasable,
                                                  const std::string&) {
  if (const auto analytics = ServiceLocator::Analytics()) {
    // Besides the prices, a success carries the order id read from the receipt and the user
    // transaction built from the server's response, which the other outcomes do not have.
    analytics->SendEvent_IapEndpurchase_Success(
        ShortCode(product, purchasable), product.storeSpecificId, Price(product), Net(product),
        product.isoCurrencyCode, ProductExtensions::GetOrderId(product), {},
        data::UserTransactionKorvex(response.transactionResult), "", IsOffer(purchasable));
  }
}

void PurchaseAnalyticsSender::OnPurchaseFailed(const sdk::StoreProduct& product,
                                               const IKorvexPurchaser::PurchaseException& exception,
                                               const Optional<PurchasableInstance>& purchasable,
                                               const std::string&) {
  // The service raises one event for both cases, so the reason decides. Cancelling is the player's
  // choice and is kept apart from the failures, which also carry an explanatory text.
  if (exception.Reason == sdk::PurchaseFailureReason::UserCancelled) {
    OnPurchaseCancelled(product);
  } else {
    // The short code is worked out here because the method called receives no purchasable.
    OnPurchaseFailedAnalytics(product, exception, ShortCode(product, purchasable));
  }
}

void PurchaseAnalyticsSender::OnPurchaseCancelled(const sdk::StoreProduct& product) {
  if (const auto analytics = ServiceLocator::Analytics()) {
    // No purchasable reaches this method, so the store's product id fills the short code's place
    // as well as its own.
    analytics->SendEvent_IapEndpurchase_Cancelled(
        product.storeSpecificId, product.storeSpecificId, Price(product), Net(product),
        product.isoCurrencyCode, ProductExtensions::GetOrderId(product), "UserCancelled", false);
  }
}

void PurchaseAnalyticsSender::OnPurchaseFailedAnalytics(
    const sdk::StoreProduct& product, const IKorvexPurchaser::PurchaseException& exception,
    const std::string& offerId) {
  const auto analytics = ServiceLocator::Analytics();
  if (!analytics) return;
  std::string reason = EnumName(exception.Reason);
  // The message is added only when there is one: "timeout" makes the reason end in " - timeout",
  // while an empty message leaves the bare enum name with no dangling dash.
  if (!exception.Message().empty()) reason += " - " + exception.Message();
  analytics->SendEvent_IapEndpurchase_Failed(offerId, product.storeSpecificId, Price(product),
                                             Net(product), product.isoCurrencyCode,
                                             ProductExtensions::GetOrderId(product), reason, false);
}

void PurchaseAnalyticsSender::OnPurchaseRecoverBegan(const sdk::StoreProduct& product) {
  if (const auto analytics = ServiceLocator::Analytics()) {
    // Sent as a debug log event and not as a step of the funnel, with all values joined into one
    // string such as "productId: p1, localizedPrice: 4.99,netPrice: 3.49,currencyCode: USD" after
    // the prefix.
    analytics->SendEvent_LogDebug("OnPurchaseRecoverBegan - productId: " + product.id + ", " +
                                  Format("localizedPrice: {0},", Price(product)) +
                                  Format("netPrice: {0},", Net(product)) +
                                  "currencyCode: " + product.isoCurrencyCode);
  }
}

}  // namespace tresk::store
