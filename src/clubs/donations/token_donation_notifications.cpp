/*
 * Turns raw inbox records of donated tokens into entries the inbox can show, and carries out the
 * taps on them. The handler picks out the records of its own type, asks the donations service for
 * the donation's current state and builds an entry from the answer. Populate binds an entry to a
 * list element's two buttons and CleanUp releases them, so the two calls belong in pairs. A
 * positive tap opens the donation popup and then runs the base class's reading step; a negative
 * tap runs its deletion.
 */
#include "clubs/donations/token_donation_notifications.h"

#include "cloud/i_user_manager.h"
#include "clubs/donations/donation_popups.h"
#include "clubs/donations/donations_service.h"
#include "clubs/notifications/inbox_entries.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/net/api_records.h"
#include "support/inbox/notifications_manager.h"
#include "ui/badge/user_info_panel.h"
#include "ui/controls/button_states.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {

// --- One entry ---

TreskNotificationDonationDirect::TreskNotificationDonationDirect(DonationData donation)
    : data(std::move(donation)) {
  // The donation's id serves only until ConvertToNotification gives the entry the id of its inbox
  // record.
  id = data.id;
}

DateTime TreskNotificationDonationDirect::Created() const {
  // A time written without an offset is read as UTC, and one that cannot be parsed gives a default
  // DateTime instead of an error.
  return DateTime::TryParse(data.createTime, DateStyle::AssumeUniversal).ValueOr(DateTime());
}

void TreskNotificationDonationDirect::Populate(support::INotificationListElement& listElement) {
  listElement_ = &listElement;
  isDirty = false;
  listElement.SetRead(read);
  if (const auto text = listElement.DescriptionText()) {
    kit::SetWords(*text, "DonationRedeemNoptification_Title");
  }
  if (const auto badge = listElement.UserInfo()) {
    if (badge->userPic) badge->userPic->SetSprite(kit::SpriteNamed("token"));
    if (badge->levelContainer) badge->levelContainer.SetActive(false);
    if (badge->userName) {
      // The title is already looked up here, so it is passed on as literal text and not as a key.
      badge->userName->SetText(Text::Literal(Localization::Text("DonationNotificationTitle")));
    }
  }
  const auto& positive = listElement.PositiveButton();
  if (positive.text) kit::SetWords(*positive.text, "Redeem");
  if (positive.button) {
    // Both subscriptions hold until CleanUp is called with the same element.
    positive.button->onClick.Subscribe(this,
                                       &TreskNotificationDonationDirect::NotificationPositive);
  }
  if (const auto negative = listElement.NegativeButton().button) {
    negative->onClick.Subscribe(this, &TreskNotificationDonationDirect::NotificationNegative);
  }
}

void TreskNotificationDonationDirect::CleanUp(support::INotificationListElement& listElement) {
  if (const auto button = listElement.PositiveButton().button) button->onClick.Unsubscribe(*this);
  if (const auto button = listElement.NegativeButton().button) button->onClick.Unsubscribe(*this);
  // The pointer is cleared only for the element it names: if the entry was populated into B before
  // A is cleaned up, B stays recorded.
  if (listElement_ == &listElement) listElement_ = nullptr;
}

// A button callback cannot await, so the promise is started here and let go.
void TreskNotificationDonationDirect::NotificationPositive() { OnReadNotification().Forget(); }

void TreskNotificationDonationDirect::NotificationNegative() { DeleteNotification().Forget(); }

Promise<> TreskNotificationDonationDirect::DeleteNotification() { co_await OnDeleteNotification(); }

Promise<> TreskNotificationDonationDirect::OnReadNotification() {
  // A false answer ends the tap before anything is loaded or opened.
  if (!co_await navigation::WaitUntilIn()) co_return;
  auto context = MakeRef<DonationReceivedPopupContext>();
  context->Notification = this;
  if (!data.donations.IsEmpty()) {
    // The sender is the donor of the first donation; without a donation or a profile the context
    // keeps its default name.
    const auto sender =
        co_await ServiceLocator::UserManager()->LoadUserProfile(data.donations[0].donatorId);
    if (sender) context->SenderDisplayName = data::TreskUser::FormatUserName(sender->DisplayName());
  }
  const auto& rewards = data.rewardTransaction.rewards;
  if (!rewards.IsEmpty()) context->DonationValue = static_cast<int>(rewards[0].amount);
  // A tap as the inbox is being left is refused, as the navigator would refuse its open.
  if (ServiceLocator::Navigator()->IsNavigating()) co_return;
  co_await ServiceLocator::Navigator()->Open("DonationReceivedPopup", context);
  // This runs after Open has finished, so the early returns above skip it and the entry can be
  // tapped again.
  co_await TreskGenericNotification::OnReadNotification();
}

// --- The handler ---

Promise<List<Ref<support::INotification>>> TokenDonationNotificationManager::LoadNotifications(
    List<net::ApiNotification> rawNotification) {
  List<Promise<Ref<support::INotification>>> conversions;
  for (const auto& raw : rawNotification) {
    if (support::GetNotificationType(raw) == NotificationType) {
      conversions.Add(ConvertToNotification(raw));
    }
  }
  // An element of the answer may be null, as ConvertToNotification gives no entry for a donation
  // the service does not know.
  co_return co_await Promise<Ref<support::INotification>>::All(conversions);
}

Promise<Ref<support::INotification>> TokenDonationNotificationManager::ElaborateNewNotification(
    net::ApiNotification rawNotification) {
  if (support::GetNotificationType(rawNotification) != NotificationType) co_return {};
  co_return co_await ConvertToNotification(std::move(rawNotification));
}

// The record is taken by value because the coroutine still reads it after its first wait.
Promise<Ref<support::INotification>> TokenDonationNotificationManager::ConvertToNotification(
    net::ApiNotification rawNotification) {
  auto content = FromJson<DonationNotificationData>(rawNotification.Content, JsonMode::Fields);
  content.notificationId = rawNotification.Id;
  const auto donation =
      co_await Services::Get<IKorvexDonations>()->GetInfo(content.donationType, content.donationId);
  const auto notification = MakeRef<TreskNotificationDonationDirect>(donation);
  // The inbox id must be set before either deletion below, since DeleteNotification finds the
  // record by the entry's Id.
  notification->SetId(rawNotification.Id);
  if (donation.id.empty()) {
    // The server no longer knows it.
    co_await DeleteNotification(notification);
    co_return {};
  }
  // A redeemed donation loses its inbox record, yet its entry is still returned to the caller.
  if (donation.rewardRedeemed) co_await DeleteNotification(notification);
  co_return notification;
}

Promise<bool> TokenDonationNotificationManager::ReadNotification(
    Ref<support::INotification> notification) {
  return ReadInboxEntry(notification->Id(), DeviceReminder::Kept);
}

Promise<bool> TokenDonationNotificationManager::DeleteNotification(
    Ref<support::INotification> notification) {
  // Unlike reading, which keeps the device's reminder, deleting removes it too.
  return DeleteInboxEntry(notification->Id(), DeviceReminder::Removed);
}

}  // namespace tresk::clubs
