#include "chat/broadcasts/broadcast_notification.h"

#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/badge/user_info_panel.h"
#include "ui/controls/button_states.h"
#include "ui/kit/kit.h"

namespace tresk::chat {
namespace {

/// In the player's language, else the first there is.
LocalizedNotificationContent ContentOf(const BroadcastMessageNotification& data) {
  const auto language = Localization::LanguageCode();
  if (const auto found = data.content.Find(
          [&](const LocalizedNotificationContent& each) { return each.language == language; })) {
    return *found;
  }
  return data.content.IsEmpty() ? LocalizedNotificationContent{} : data.content[0];
}

}  // namespace

BroadcastNotification::BroadcastNotification(BroadcastMessageNotification data,
                                             Handle<BroadcastNotificationHandler> handler)
    : data(std::move(data)), handler_(std::move(handler)) {
  id = this->data.id;
}

void BroadcastNotification::Change(bool& field, bool value) {
  if (field == value) return;
  field = value;
  isDirty = true;
}

void BroadcastNotification::Populate(support::INotificationListElement& listElement) {
  isDirty = false;
  const auto content = ContentOf(data);
  if (const auto sender = listElement.UserInfo()) {
    const char* picture = CanClaim() ? "gift" : data.rewards.IsEmpty() ? "star" : "chest_open";
    if (sender->userPic) sender->userPic->SetSprite(kit::SpriteNamed(picture));
    if (sender->userName) sender->userName->SetText(Text::Literal(content.title));
  }
  if (const auto text = listElement.DescriptionText()) text->SetText(Text::Literal(content.text));

  const auto& positive = listElement.PositiveButton();
  if (positive.button) {
    positive.button->GetNode().SetActive(CanClaim() || !data.read);
    if (positive.text)
      kit::SetWords(*positive.text, CanClaim() ? "Broadcast_Collect" : "Broadcast_Read");
    positive.button->onClick.Subscribe(this, &BroadcastNotification::OnPositive);
  }
  const auto& negative = listElement.NegativeButton();
  if (negative.button) negative.button->onClick.Subscribe(this, &BroadcastNotification::OnNegative);
}

void BroadcastNotification::CleanUp(support::INotificationListElement& listElement) {
  if (const auto button = listElement.PositiveButton().button) button->onClick.Unsubscribe(*this);
  if (const auto button = listElement.NegativeButton().button) button->onClick.Unsubscribe(*this);
}

void BroadcastNotification::OnPositive() {
  if (CanClaim()) {
    Claim().Forget();
  } else {
    OnReadNotification().Forget();
  }
}

void BroadcastNotification::OnNegative() { OnDeleteNotification().Forget(); }

Task<> BroadcastNotification::Claim() {
  if (!handler_) co_return;
  if (!co_await handler_->ClaimNotification(id)) kit::ShowToast("Broadcast_ClaimFailed");
}

Promise<List<Ref<support::INotification>>> BroadcastNotificationHandler::LoadNotifications(
    List<net::ApiNotification>) {
  const auto loaded = co_await manager_->LoadNotifications();
  co_return loaded.Select([this](const BroadcastMessageNotification& each) {
    return Ref<support::INotification>(MakeRef<BroadcastNotification>(each, this));
  });
}

Promise<Ref<support::INotification>> BroadcastNotificationHandler::ElaborateNewNotification(
    net::ApiNotification) {
  manager_->ElaborateNewNotification(Json());
  co_return Ref<support::INotification>();
}

Promise<bool> BroadcastNotificationHandler::ReadNotification(
    Ref<support::INotification> notification) {
  return manager_->ReadNotification({.id = notification->Id()});
}

Promise<bool> BroadcastNotificationHandler::DeleteNotification(
    Ref<support::INotification> notification) {
  return manager_->DeleteNotification({.id = notification->Id()});
}

Promise<bool> BroadcastNotificationHandler::ClaimNotification(std::string id) {
  const bool claimed = co_await ClaimBroadcastNotification(id);
  // What was loaded no longer holds: the next build asks the server again.
  manager_ = MakeRef<BroadcastManager>();
  co_return claimed;
}

}  // namespace tresk::chat
