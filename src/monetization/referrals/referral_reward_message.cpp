/*
 * Takes a referral reward from the raw inbox notification to the redeemed prize. The handler reads
 * the content into a message, which fills its inbox row and opens the popup of its side with
 * itself and the number of friends as context. The popup works out amount and text from that
 * context, and its button calls back into the message to redeem. Success marks the message deleted
 * and closes the popup; failure leaves it open and the message locked.
 */
#include "monetization/referrals/referral_reward_message.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "cloud/operations.h"
#include "cloud/users/notification_status_calls.h"
#include "data/currency/graphics.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "monetization/referrals/referral_records.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"
#include "support/inbox/notifications_manager.h"
#include "support/notifications/notification_service.h"
#include "ui/badge/user_info_panel.h"
#include "ui/controls/button_states.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {
namespace {

/// Slower redemptions are covered by the loading screen.
constexpr float kCoverAfterSeconds = 2;

}  // namespace

// Only the content of the reward is listed. Flags such as deleted and redeeming belong to the
// running game and start afresh with each message.
void ReferralRewardMessage::Fields(Archive& field) {
  field("isReferrer", isReferrer);
  field("rewardId", rewardId);
  field("referredBy", referredBy);
  field("referrals", referrals);
  field("referrerUser", referrerUser);
}

DateTime ReferralRewardMessage::Created() const { return DateTime::Now(); }

void ReferralRewardMessage::Populate(support::INotificationListElement& row) {
  listElement = &row;
  row.SetRead(false);
  if (const auto sender = row.UserInfo()) {
    // A referrer's reward can stand for several friends, so the row shows a general heading and
    // the default picture instead of one player. The other side shows the friend who sent the
    // invitation, if the content included that user.
    if (isReferrer) {
      if (sender->userPic) {
        sender->userPic->SetSprite(kit::SpriteNamed(Shared<data::Graphics>().defaultUserPic));
      }
      if (sender->userName) {
        sender->userName->SetText(
            Localization::TextOr("FriendsRAF_FriendAccepted_Username", "INVITI ACCETTATI"));
      }
      sender->HideLevelAndBadges();
    } else if (referrerUser) {
      sender->Fill(referrerUser);
    }
  }
  if (const auto description = row.DescriptionText()) {
    description->SetText(isReferrer ? Localization::TextOr("FriendsRAF_FriendAccepted_Notification",
                                                           "RITIRA IL TUO PREMIO")
                                    : Localization::TextOr("FriendsRAF_YouAccepted_Notification",
                                                           "HAI ACCETTATO IL SUO INVITO"));
  }
  const auto& positive = row.PositiveButton();
  if (positive.text) {
    positive.text->SetText(Localization::TextOr("FriendsRAF_RedeemReward", "RITIRA PREMIO"));
  }
  // CleanUp has to undo this subscription before the row is given to another message, or a tap
  // there would open this popup too.
  if (positive.button) positive.button->onClick.Subscribe(this, &ReferralRewardMessage::OpenPopup);
  isDirty = false;
}

void ReferralRewardMessage::CleanUp(support::INotificationListElement& row) {
  if (const auto button = row.PositiveButton().button) button->onClick.Unsubscribe(*this);
  // Only the row in use is forgotten; cleaning up an earlier row leaves a newer one in place.
  if (listElement == &row) listElement = nullptr;
}

Promise<> ReferralRewardMessage::OnReadNotification() {
  OpenPopup();
  return Promise<>::Fulfilled();
}

const ReferAFriendPopupForm* ReferralRewardMessage::Popup() {
  if (!popup_) {
    for (const auto& form : popups) {
      // The result points into the popups list, so that list must not change after the first
      // successful lookup.
      if (form.isReferrer == isReferrer) popup_ = &form;
    }
  }
  return popup_;
}

void ReferralRewardMessage::OpenPopup() {
  const auto* form = Popup();
  if (!form) return;
  auto context = MakeRef<ReferAFriendContext>();
  // The context holds a counted reference, so the message lives on while the popup needs it, even
  // if the inbox drops it.
  context->message = Ref<ReferralRewardMessage>(this);
  // Three referrals give a multiplier of 3. An empty list keeps the default of 1, so the reward
  // never shows as zero.
  if (!referrals.IsEmpty()) context->multiplier = referrals.Count();
  ServiceLocator::Navigator()->Open(form->panel, context).Forget();
}

Promise<> ReferralRewardMessage::Redeem() {
  // Set before the first wait, the flag turns a second tap during the call into no action, so one
  // message does not send two redemptions.
  if (redeeming) co_return;
  redeeming = true;
  const LoadingCover cover(kCoverAfterSeconds);
  const auto users = ServiceLocator::UserManager();
  // Both branches collect their failure here instead of throwing, so the cover is lifted and the
  // player told in one place.
  ErrorPtr failure;
  if (isReferrer) {
    RedeemReferralData data;
    data.referrees = referrals;
    const auto answer = co_await Settled(cloud::RedeemRewardNew(rewardId, data));
    if (!answer) {
      failure = answer.Error();
    } else if (!answer.Value().Redeemed) {
      // A call can succeed and still grant nothing; that is handled like an error.
      failure = InvalidOperationError("The referral reward was not redeemed");
    }
  } else {
    const auto answer = co_await Settled(users->RedeemRewardKorvex(rewardId));
    if (!answer) {
      failure = answer.Error();
    } else if (!answer.Value().Redeemed) {
      failure = InvalidOperationError("The referral reward was not redeemed");
    } else if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_SocialReferred(referredBy, answer.Value().userTransaction);
    }
  }
  // Lifted by hand, since the cover would otherwise stay until the end of the coroutine, over the
  // toast.
  cover.Lift();
  if (failure) {
    // Stays set: this message takes no further taps.
    kit::ShowToast("FriendsRAF_CannotRedeem");
    ServiceLocator::Log()->LogException(failure);
    co_return;
  }
  SetDeleted(true);
  redeeming = false;
  if (const auto* form = Popup()) ServiceLocator::Navigator()->BackFrom(form->panel).Forget();
}

ReferralNotificationHandler::ReferralNotificationHandler()
    : ServerKeptHandler(support::NotificationType::Referral, ConvertToNotification, "[Referrals]",
                        "reward") {}

Ref<ReferralRewardMessage> ReferralNotificationHandler::ConvertToNotification(
    const net::ApiNotification& raw) {
  auto message = MakeRef<ReferralRewardMessage>();
  FromJsonInto(raw.Content, *message, JsonMode::Graph);
  // Redeem has nothing to name to the server without this id, so such content is refused before it
  // becomes an inbox row.
  if (message->rewardId.empty()) throw FormatError("A referral reward needs its reward id");
  message->id = raw.Id;
  return message;
}

void ReferAFriendPopup::Fill(Ref<navigation::IPanelContext> context) {
  const auto referral = context.As<ReferAFriendContext>();
  // A context of another kind leaves the popup as it was.
  if (!referral) return;
  message_ = referral->message;
  // Must come before EnterPanel, which reads the multiplier for both the amount and the wording.
  SetRewardMultiplier(referral->multiplier);
  EnterPanel();
}

void ReferAFriendPopup::EnterPanel() {
  if (rewardQtyText) {
    // Widened to 64 bits before multiplying. Three friends at a base of 2000 give 6000, with
    // digits grouped as the player's culture does.
    rewardQtyText->SetText(
        Format(Culture::Current(), "{0:n0}", int64_t{rewardMultiplier_} * baseReward));
  }
  if (!dynamicText) return;
  const auto& key =
      rewardMultiplier_ == 1 ? dynamicTextLeanKey_singular : dynamicTextLeanKey_plural;
  const auto found = Localization::Find(key);
  // Without a translation the text set earlier stays.
  if (!found) return;
  std::string text = *found;
  // A singular text may do without the placeholder and is then shown as it is.
  if (text.find("{0}") != std::string::npos) text = Replace(text, "{0}", ToText(rewardMultiplier_));
  dynamicText->SetText(text);
}

void ReferAFriendPopup::ExitPanel() { SetRewardMultiplier(1); }

void ReferAFriendPopup::RewardButton() {
  // Nobody waits for the result here: Redeem reports a refused or failed call itself.
  if (message_) message_->Redeem().Forget();
}

}  // namespace tresk::monetization
