/*
 * Sells gifts and handles the ones received in the inbox. The offers travel in a cached context:
 * `DoGetContext` builds it from the store's containers, and `Refresh` and `Purchase` drop the
 * cache, fetch again and raise `OnContextUpdated`. `BuyGift` wraps `Purchase` with the cover, the
 * default message and the logging. On the inbox side, raw notifications of the gift type become
 * `GiftShopNotification` objects, and reading or deleting one goes to the cloud. Visibility comes
 * from the remote configuration and also decides about the first-time step and other hints.
 */
#include "monetization/gifts/gift_shop_controller.h"

#include "cloud/i_user_manager.h"
#include "cloud/users/notification_status_calls.h"
#include "data/config/tresk_config.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "ftue/steps/ftue_controller.h"
#include "monetization/gifts/gift_shop_notification.h"
#include "navigation/legacy/page.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "support/inbox/notifications_manager.h"
#include "support/notifications/notification_service.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {
namespace {

/// The server's refusal of a gift, which the player has been shown in a toast.
class ApprovalRefusedError : public Error {
 public:
  // A type of its own lets `BuyGift` tell a refusal from every other error and log it as a
  // warning.
  ApprovalRefusedError() : Error("GiftShop - ApproveGift result false") {}
};

// Null while there is no remote configuration or it holds no gift shop part. Callers must test it;
// they answer false and 0 then.
Ref<GiftShopConfig> Config() {
  const auto config = data::RemoteConfig();
  return config ? config->SyncGiftShopConfig() : nullptr;
}

}  // namespace

void GiftShopController::Inject(Container&) {
  purchaser = Shared<store::ProductOrVirtualGoodPurchaserSO>();
}

bool GiftShopController::VisibleForUser() const {
  const auto config = Config();
  return config && config->enabled;
}

int GiftShopController::MaxMessageLength() const {
  const auto config = Config();
  return config ? config->maxMessageLength : 0;
}

Promise<Ref<GiftShopContext>> GiftShopController::DoGetContext(Ref<navigation::NoArgs>) {
  auto context = MakeRef<GiftShopContext>();
  try {
    const auto purchasing = store::Purchasing();
    if (!purchasing) throw InvalidOperationError("There is no purchasing service");
    const auto containers = co_await purchasing->GetActiveContainers({"GiftShop"}, false, "24h");
    List<store::PurchasableInstance> purchasables;
    // The offers of all containers are joined before the status is worked out, so it does not
    // matter which container an offer came in.
    for (const auto& container : containers) purchasables.AddRange(container.purchasables);
    context->status = GiftShopStatus::From(purchasables);
  } catch (const Error&) {
    LogException(ErrorPtr::Current());
    // Rethrown after logging, so that a failed fetch is not taken for a shop without offers.
    throw;
  }
  co_return context;
}

// Returns before the fetch has ended; a caller learns of the new offers through the event.
void GiftShopController::ForceRefreshContext() { Refresh().Forget(); }

Promise<> GiftShopController::Refresh() {
  // The cache must go first, or `GetContext` could answer with the offers it already holds.
  InvalidateCachedContext();
  const auto context = co_await GetContext();
  OnContextUpdated.Raise(context);
}

std::string GiftShopController::ErrorText(int errorCode) {
  switch (errorCode) {
    case 50:
      return Localization::TextOr(
          "GiftShop_Errors_MaxPurchases",
          "Hai già raggiunto il numero massimo di acquisti per questo elemento");
    case 80:
      return Localization::TextOr("GiftShop_Errors_AlreadyHasPass",
                                  "Questo utente ha già il Pass Oro!");
    case 98:
      return Localization::TextOr("GiftShop_Errors_NoTeam", "Non sei in un team!");
    case 99:
      return Localization::TextOr("GiftShop_Errors_NoFriend", "Questo utente non è tuo amico");
    // Codes without a case of their own are shown as a connection error, so a new refusal code
    // needs a case here to get its own text.
    default:
      return Localization::TextOr("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
  }
}

namespace {
constexpr char kDefaultMessageKey[] = "GiftShop_DefaultMessage";
constexpr char kDefaultMessage[] = "Ecco un regalo per te!";
}  // namespace

std::string GiftShopController::DefaultMessage() {
  return Localization::TextOr(kDefaultMessageKey, kDefaultMessage);
}

std::string GiftShopController::MessageToRead(const std::string& sent) {
  // A default is recognised by its text, as nothing else marks it: empty, the built-in Italian
  // text, or the translation in some language. So "Ecco un regalo per te!" is read in English by a
  // receiver who plays in English. The same words typed by hand are treated alike.
  const bool defaulted = sent.empty() || sent == kDefaultMessage ||
                         Localization::InEveryLanguage(kDefaultMessageKey).Contains(sent);
  return defaulted ? DefaultMessage() : sent;
}

Promise<bool> GiftShopController::BuyGift(std::string message, std::string targetUser,
                                          std::string shortCode) {
  // A local of the coroutine, the cover lasts until the purchase has ended, be it by the return or
  // by a throw.
  const LoadingCover cover;
  // The default is still sent written out, as the gifts kept and the games that read them show
  // the message as it comes; the receiver's game reads it in its own language.
  if (message.empty()) message = DefaultMessage();
  try {
    co_await Purchase(std::move(message), std::move(targetUser), std::move(shortCode));
  } catch (const Error& error) {
    // A refusal that the player has been shown is no fault of the game.
    if (dynamic_cast<const ApprovalRefusedError*>(&error)) {
      ServiceLocator::Log()->Warning("{0}", error.Message());
    } else {
      store::LogPurchaseFailure(ErrorPtr::Current());
    }
    // Each failure reaches the caller as a rejected promise; the result is never false.
    throw;
  }
  co_return true;
}

Promise<> GiftShopController::Purchase(std::string message, std::string targetUser,
                                       std::string shortCode) {
  // Approval has to come before the store is called, since a refusal must stop the purchase. It is
  // also the one call that carries the recipient and the message: the purchase below passes the
  // short code alone.
  const auto answer =
      co_await ServiceLocator::UserManager()->GiftShop_ApproveGift(targetUser, shortCode, message);
  if (!answer.result) {
    kit::ShowToast(kit::Literal(ErrorText(answer.errorCode)));
    throw ApprovalRefusedError();
  }
  co_await purchaser->PurchaseAsync(shortCode, true, "");
  // A purchase can change what is still on offer, as a gift may have a maximum number of
  // purchases, so listeners get a context fetched after it.
  InvalidateCachedContext();
  const auto context = co_await GetContext();
  OnContextUpdated.Raise(context);
}

// --- The received gifts ---

Ref<GiftShopNotification> GiftShopController::ConvertToNotification(
    const net::ApiNotification& notification) {
  auto gift = MakeRef<GiftShopNotification>(
      FromJson<GiftShopNotification::Content>(notification.Content, JsonMode::Fields));
  // The id comes from the notification around the content, not from the JSON. Reading, deleting
  // and redeeming the gift all name it by this id.
  gift->SetId(notification.Id);
  return gift;
}

Promise<List<Ref<support::INotification>>> GiftShopController::LoadNotifications(
    List<net::ApiNotification> rawNotification) {
  List<Ref<support::INotification>> gifts;
  for (const auto& raw : rawNotification) {
    // The list may mix all kinds of notification; other types are passed over here and left to
    // their own handlers, and the gifts keep their order.
    if (support::GetNotificationType(raw) == NotificationType) {
      gifts.Add(ConvertToNotification(raw));
    }
  }
  co_return gifts;
}

Promise<Ref<support::INotification>> GiftShopController::ElaborateNewNotification(
    net::ApiNotification newNotification) {
  // An empty reference tells the caller that the notification is not a gift.
  if (support::GetNotificationType(newNotification) != NotificationType) co_return {};
  co_return ConvertToNotification(newNotification);
}

// A failure is logged and answered with false rather than thrown, so the caller has to look at the
// result.
Promise<bool> GiftShopController::ReadNotification(Ref<support::INotification> notification) {
  try {
    co_await cloud::Notification_Read(notification->Id(),
                                      support::NotificationsManager::NeverExpireTime());
    co_return true;
  } catch (const Error&) {
    LogException(ErrorPtr::Current());
  }
  co_return false;
}

Promise<bool> GiftShopController::DeleteNotification(Ref<support::INotification> notification) {
  try {
    co_await cloud::Notification_Delete(notification->Id(),
                                        support::NotificationsManager::DefaultExpireTime());
    // The permanent notification goes only after the cloud has accepted the deletion. Without the
    // service there is nothing more to do and the answer is still true; a throw from either call
    // makes it false.
    if (const auto service = Services::GetIfExists<support::ITreskNotificationService>()) {
      co_await service->DeletePermanentNotification(notification->Id());
    }
    co_return true;
  } catch (const Error&) {
    LogException(ErrorPtr::Current());
  }
  co_return false;
}

bool GiftShopFTUECondition::Evaluate() {
  const auto controller = ServiceLocator::GiftShopController();
  return controller && controller->VisibleForUser();
}

bool GiftShopAllowsOtherHints() {
  const auto controller = ServiceLocator::GiftShopController();
  if (!controller || !controller->VisibleForUser()) return true;
  const auto ftue = ServiceLocator::FTUEController();
  // Without a first-time controller the step counts as not seen, and the other hints wait.
  return ftue && ftue->CheckStep(ftue::FTUEController::GiftShopFtue);
}

}  // namespace tresk::monetization
