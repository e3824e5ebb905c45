/*
 * Carries a received gift from its inbox row to the opened chest. `Populate` fills the row and
 * subscribes its buttons, `CleanUp` undoes that, and reading the gift opens the popup with the
 * notification as its context. The popup's filler picks headers and buttons by the gift's type;
 * for a friend or team gift it opens the chest panel with a `GiftShopRedeem`, which asks the
 * server for the prizes. Popup and redeem work on the same notification object, so a claim set by
 * one is seen by the other. The read and claimed marks also go to the preferences.
 */
#include "monetization/gifts/gift_shop_notification.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "cloud/users/notification_status_calls.h"
#include "data/currency/graphics.h"
#include "data/user/tresk_user.h"
#include "foundation/async/promise_timer.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "monetization/gifts/gift_shop_controller.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "support/inbox/notifications_manager.h"
#include "ui/badge/user_info_panel.h"
#include "ui/controls/button_states.h"

namespace tresk::monetization {
namespace {

// The longest wait for the redeem's answer. When it runs out, `RedeemChest` goes on to ask for the
// gift's status.
constexpr float kRedeemTimeout = 15;

}  // namespace

// The strings are the keys of the gift's JSON and must keep its spelling: `shortcode` here is all
// lower case, unlike the `shortCode` parameters of the controller.
void GiftShopNotification::Content::Fields(Archive& field) {
  field("purchaseId", purchaseId);
  field("senderId", senderId);
  field("senderName", senderName);
  field("message", message);
  field("giftType", giftType);
  field("rewardId", rewardId);
  field("shortcode", shortcode);
  field("sentTime", sentTime);
}

// --- The marks ---

std::string GiftShopNotification::PrefsKey() const {
  // One key for each purchase, shared by its marks: purchase "42" is kept under "giftShopMsg-42".
  return Format("giftShopMsg-{0}", content.purchaseId);
}

bool GiftShopNotification::Flag(const Optional<bool>& flag, Mark mark) const {
  // A flag set on this object wins over the preferences. The stored number holds one mark at a
  // time, so it is compared for equality and answers true for that mark alone.
  if (flag) return *flag;
  return SelectablePrefs::GetInt(PrefsKey(), static_cast<int>(Mark::none)) ==
         static_cast<int>(mark);
}

void GiftShopNotification::SetFlag(Optional<bool>& flag, Mark mark, bool value) {
  // The flag answers from now on in this object, the preference for one built later from the same
  // gift. `isDirty` stays set until the next `Populate`.
  flag = value;
  SelectablePrefs::SetInt(PrefsKey(), static_cast<int>(value ? mark : Mark::none));
  isDirty = true;
}

DateTime GiftShopNotification::Created() const {
  if (!created_) {
    // Parsed on the first call and kept. A time without a zone is read as UTC, and a text that
    // cannot be parsed gives the default date instead of an error.
    created_ = DateTime::TryParse(content.sentTime, DateStyle::AssumeUniversal).ValueOr(DateTime());
  }
  return *created_;
}

// --- The row ---

void GiftShopNotification::Populate(support::INotificationListElement& listElement) {
  // The row is held by plain pointer and its buttons call back into this object, so each
  // `Populate` needs its `CleanUp` before the row goes or shows another notification.
  listElement_ = &listElement;
  listElement.SetRead(Read());
  if (const auto text = listElement.DescriptionText()) {
    text->SetText(Text::Literal(
        Localization::TextOr("GiftShop_Notification_Message", "Ti ha fatto un regalo!")));
  }
  if (const auto badge = listElement.UserInfo()) {
    if (badge->userPic) {
      const auto graphics = ServiceLocator::Graphics();
      badge->userPic->SetSprite(graphics ? graphics->broadcastNotificationUserPic
                                         : std::string("app/icon"));
    }
    badge->HideLevelAndBadges();
    if (badge->userName)
      badge->userName->SetText(Text::Literal(data::TreskUser::FormatUserName(content.senderName)));
  }
  const auto& positive = listElement.PositiveButton();
  if (positive.text) {
    positive.text->SetText(Text::Literal(Localization::TextOr("Broadcast_Read", "LEGGI")));
  }
  if (positive.button) {
    positive.button->onClick.Subscribe(this, &GiftShopNotification::NotificationPositive);
  }
  if (const auto negative = listElement.NegativeButton().button) {
    negative->onClick.Subscribe(this, &GiftShopNotification::NotificationNegative);
  }
  isDirty = false;
}

void GiftShopNotification::CleanUp(support::INotificationListElement& listElement) {
  if (const auto button = listElement.PositiveButton().button) button->onClick.Unsubscribe(*this);
  if (const auto button = listElement.NegativeButton().button) button->onClick.Unsubscribe(*this);
  // Forgets the row only if it is still the current one: when the gift has already been populated
  // into row B, cleaning up row A must not clear the pointer to B.
  if (listElement_ == &listElement) listElement_ = nullptr;
}

Promise<> GiftShopNotification::OnReadNotification() {
  // A tap as the inbox is being left is refused, as the navigator would refuse its open.
  if (!co_await navigation::WaitUntilIn() || ServiceLocator::Navigator()->IsNavigating()) {
    co_return;
  }
  // The context takes a reference to this gift, which keeps it alive for the popup even if the
  // inbox drops its list. Neither the opening nor the cloud call below is awaited, so a failure of
  // one does not hold up the base class's handling.
  ServiceLocator::Navigator()
      ->Open(kGiftShopNotificationPopup, MakeRef<GiftShopNotificationContext>(Ref(this)))
      .Forget();
  const auto now = ServiceLocator::NowProvider()->UtcNow();
  // A gift read on the 1st is given the 8th as its expiry.
  cloud::Notification_Read(Id(), now.AddDays(7)).Forget();
  co_await TreskGenericNotification::OnReadNotification();
}

// --- The redeem ---

Promise<List<Ref<data::IExtendedPrize>>> GiftShopRedeem::RedeemChest() {
  const auto& gift = gift_->content;
  // The error is carried out of the handler because C++ allows no `co_await` inside a `catch`, and
  // the status has to be fetched before the failure can be judged.
  ErrorPtr failure;
  try {
    const auto answer =
        co_await ServiceLocator::UserManager()
            ->GiftShopRewardRedeem(gift.purchaseId, gift_->Id(),
                                   support::NotificationsManager::DefaultExpireTime())
            .Timeout(ServiceLocator::PromiseTimer()->WaitFor(kRedeemTimeout));
    // An answer that did not open it is no success: the chest stays ready for another try.
    if (!answer.Redeemed) throw InvalidOperationError("not redeemed");
    // Reached only with a redeemed answer, so a gift found claimed by the status check further
    // down sends no second event.
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_PrizeRedeem(gift.shortcode, "gift_" + gift.giftType,
                                       answer.userTransaction,
                                       analytics::FeatureCtxType::gift_shop);
    }
    // Set before the prizes are handed back, so the gift already counts as claimed when the caller
    // shows them.
    gift_->SetClaimed(true);
    co_return answer.Data;
  } catch (const Error&) {
    // Say the server paid but the answer took longer than the timeout: the error is kept here, the
    // status then says claimed, the mark is set and `ChestNotRedeemedError` is thrown. Had the
    // status not said so, the kept error would be thrown and the gift would stay unclaimed.
    failure = ErrorPtr::Current();
  }
  // Refused, or paid with an answer that did not come: the server's word on the gift tells the
  // chest whether it stands opened. A list that did not come claims nothing.
  const auto statuses = co_await cloud::GetNotificationsStatus();
  const auto status = statuses.Of(gift_->Id());
  if (status && status->claimed) {
    // Paid by an earlier redeem whose answer was lost: no fault, and the chest stands opened.
    gift_->SetClaimed(true);
    throw store::ChestNotRedeemedError();
  }
  // The chest's panel, the only one to redeem a gift, tells the player and logs the failure.
  failure.Throw();
}

// --- The popup ---

void GiftShopNotificationPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto gift = context.As<GiftShopNotificationContext>();
  // A context of another kind, or one without a gift, leaves the popup and its `ctx` as they were.
  if (!gift || !gift->notification) return;
  ctx = gift;
  const auto& content = ctx->notification->content;
  // Emptied first, since the profile comes later and the badge would show the previous sender
  // until then. The name below comes with the gift itself and needs no profile.
  if (senderBadge) senderBadge->ClearUI();
  if (message) message->SetText(Text::Literal(GiftShopController::MessageToRead(content.message)));
  if (userName) {
    userName->SetText(Text::Literal(data::TreskUser::FormatUserName(content.senderName)));
  }
  LoadSender(content.senderId).Forget();

  const auto type = ParseGiftShopOfferType(content.giftType);
  const bool claimed = ctx->notification->Claimed();
  if (friendsHeader) friendsHeader.SetActive(type == GiftShopOfferType::friend_);
  if (teamHeader) teamHeader.SetActive(type == GiftShopOfferType::team);
  if (seasonPassHeader) seasonPassHeader.SetActive(type == GiftShopOfferType::seasonpass);
  // A claimed friend gift keeps its header, loses its buttons and shows `alreadyRedeemed`. A
  // season pass keeps its buttons claimed or not, because they lead to the season's panel rather
  // than to a chest, and so it does not show `alreadyRedeemed`.
  if (friendsButtons) friendsButtons.SetActive(!claimed && type == GiftShopOfferType::friend_);
  if (teamButtons) teamButtons.SetActive(!claimed && type == GiftShopOfferType::team);
  if (seasonButtons) seasonButtons.SetActive(type == GiftShopOfferType::seasonpass);
  if (alreadyRedeemed) {
    alreadyRedeemed.SetActive(claimed && type != GiftShopOfferType::seasonpass);
  }
  // A pass has no chest to open, so it is asked for as the popup is filled, without waiting for a
  // tap or for the answer.
  if (type == GiftShopOfferType::seasonpass && !claimed) {
    ServiceLocator::UserManager()
        ->GiftShopRewardRedeem(content.purchaseId, ctx->notification->Id(),
                               support::NotificationsManager::DefaultExpireTime())
        .Forget();
  }
}

// The id is taken by value: the coroutine outlives the call in `Fill`, and a reference could
// dangle after the first wait.
Promise<> GiftShopNotificationPopupFiller::LoadSender(std::string senderId) {
  try {
    const auto sender = co_await ServiceLocator::UserManager()->LoadUserProfile(senderId);
    if (senderBadge && sender) senderBadge->Fill(sender);
  } catch (const Error& error) {
    ServiceLocator::Log()->Error("[GiftShopNotificationPopupFiller] {0}", error.Message());
  }
}

void GiftShopNotificationPopupFiller::OnClick_Redeem() {
  if (!ctx) return;
  if (ParseGiftShopOfferType(ctx->notification->content.giftType) ==
      GiftShopOfferType::seasonpass) {
    // The pass is granted with the gift; the season's panel shows it.
    ServiceLocator::Navigator()->Open("SeasonPassPanel").Forget();
    return;
  }
  DoRedeem();
}

void GiftShopNotificationPopupFiller::DoRedeem() {
  // While a navigation is running the tap is dropped, so a quick second tap does not open a second
  // chest panel.
  if (!ctx || ServiceLocator::Navigator()->IsNavigating()) return;
  const auto type = ParseGiftShopOfferType(ctx->notification->content.giftType);
  // Types other than friend and team get an empty template, and the check below then ends the
  // redeem. A new type with a chest needs its branch here as well as its header and buttons in
  // `Fill`.
  const Template chest = type == GiftShopOfferType::friend_ ? friendChestPrefab
                         : type == GiftShopOfferType::team  ? teamChestPrefab
                                                            : Template();
  if (!chest) return;
  // The panel gets the chest to show and the object that redeems it. Nothing is claimed yet at
  // this point; that waits until the panel calls `RedeemChest`.
  ServiceLocator::Navigator()
      ->Open(store::kChestRedeemPanel,
             MakeRef<store::ChestPanelContext>(chest, MakeRef<GiftShopRedeem>(ctx->notification)))
      .Forget();
}

}  // namespace tresk::monetization
