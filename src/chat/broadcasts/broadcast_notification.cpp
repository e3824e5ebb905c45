#include "chat/broadcasts/broadcast_notification.h"

#include <utility>

#include "chat/broadcasts/broadcast_popups.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/log.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "support/inbox/notifications_manager.h"
#include "ui/badge/user_info_panel.h"
#include "ui/controls/button_states.h"
#include "ui/kit/kit.h"
#include "ui/time/scheduler.h"

namespace tresk::chat {
namespace {

constexpr char kWindowEndsTag[] = "BroadcastWindowEnds";

void BuildTheInboxAgain() {
  if (const auto inbox = ServiceLocator::NotificationsManager()) {
    inbox->ForceRefreshContext().Forget();
  }
}

LocalizedNotificationContent ContentOf(const BroadcastMessageNotification& data) {
  return data.content.Get(Localization::LanguageCode());
}

/// A claimed broadcast's open chest shows what it held: tokens, when it held nothing else.
const char* OpenedChestOf(const List<Json>& rewards) {
  const bool tokensAlone = rewards.All([](const Json& reward) {
    return reward["type"].StringOr("") == "Currency" &&
           reward["shortCode"].StringOr("") == "tokens";
  });
  return tokensAlone ? "chest_open_tokens" : "chest_open";
}

}  // namespace

BroadcastNotification::BroadcastNotification(BroadcastMessageNotification data,
                                             Handle<BroadcastNotificationHandler> handler)
    : data(std::move(data)), handler_(std::move(handler)) {
  id = this->data.id;
}

void BroadcastNotification::SetClaimed(bool claimed) {
  if (claimed && !data.redeem && handler_) handler_->Forget();
  Change(data.redeem, claimed);
}

void BroadcastNotification::Refused() {
  if (handler_) handler_->Forget();
  BuildTheInboxAgain();
}

void BroadcastNotification::Populate(support::INotificationListElement& listElement) {
  // The list shows the bin of every read row at each fill: a row whose gift is still to be taken
  // is filled again each time, to hide it.
  isDirty = CanClaim();
  const auto content = ContentOf(data);
  if (const auto sender = listElement.UserInfo()) {
    const char* picture = CanClaim()               ? "gift"
                          : data.rewards.IsEmpty() ? "star"
                                                   : OpenedChestOf(data.rewards);
    if (sender->userPic) sender->userPic->SetSprite(kit::SpriteNamed(picture));
    // The game's own team sends them; the whole text is the popup's.
    if (sender->userName) kit::SetWords(*sender->userName, "Broadcast_Sender");
  }
  if (const auto text = listElement.DescriptionText()) text->SetText(Text::Literal(content.title));

  const auto& positive = listElement.PositiveButton();
  if (positive.button) {
    positive.button->GetNode().SetActive(CanClaim() || !data.read);
    if (positive.text)
      kit::SetWords(*positive.text, CanClaim() ? "Broadcast_Collect" : "Broadcast_Read");
    positive.button->onClick.Unsubscribe(*this);  // a row is filled again when it changes
    positive.button->onClick.Subscribe(this, &BroadcastNotification::OnPositive);
  }
  const auto& negative = listElement.NegativeButton();
  if (negative.button) {
    // Deleted before it is claimed, the gift would be lost: the bin comes once it is taken.
    if (CanClaim()) negative.button->GetNode().SetActive(false);
    negative.button->onClick.Unsubscribe(*this);
    negative.button->onClick.Subscribe(this, &BroadcastNotification::OnNegative);
  }
}

void BroadcastNotification::CleanUp(support::INotificationListElement& listElement) {
  if (const auto button = listElement.PositiveButton().button) button->onClick.Unsubscribe(*this);
  if (const auto button = listElement.NegativeButton().button) button->onClick.Unsubscribe(*this);
}

void BroadcastNotification::OnPositive() { OnReadNotification().Forget(); }

void BroadcastNotification::OnNegative() { OnDeleteNotification().Forget(); }

Promise<> BroadcastNotification::OnReadNotification() {
  // The taps kept while the inbox comes in, and home's own opening of it, resume together: the
  // first acts, and another acts again only once that act has ended.
  if (std::exchange(actUnderWay_, true)) co_return;
  const ScopeGuard acted([this] { actUnderWay_ = false; });
  // A tap as the inbox is being left is refused, as the navigator would refuse its open.
  if (!co_await navigation::WaitUntilIn() || ServiceLocator::Navigator()->IsNavigating()) {
    co_return;
  }
  // A row left open past the end of its window: the list is built again without it.
  if (data.Closed()) {
    Refused();
    co_return;
  }
  const auto content = ContentOf(data);
  const auto& openers = Registry<BroadcastRewardPopup>::All();
  if (!data.rewards.IsEmpty() && !openers.empty() && openers.front().open) {
    co_await openers.front().open(this, content);
  } else {
    auto context = MakeRef<BroadcastNotificationPopupContext>();
    context->Title = content.title;
    context->Content = content.text;
    co_await ServiceLocator::Navigator()->Open(kBroadcastNotificationPopup, context);
  }
  co_await TreskGenericNotification::OnReadNotification();
}

Promise<> BroadcastNotification::OnDeleteNotification() {
  if (CanClaim()) co_return;
  if (std::exchange(actUnderWay_, true)) co_return;
  const ScopeGuard acted([this] { actUnderWay_ = false; });
  const auto inbox = ServiceLocator::NotificationsManager();
  if (!inbox) co_return;
  // Refused, or done with an answer that did not come: the list is built again from what the
  // server lists, rather than offer a bin that it refuses.
  if (!co_await inbox->OnNotificationDeleted(id)) Refused();
}

Promise<List<Ref<support::INotification>>> BroadcastNotificationHandler::LoadNotifications(
    List<net::ApiNotification>) {
  const auto loaded = co_await manager_->LoadNotifications();
  RebuildAtTheNextEnd(loaded);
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

void BroadcastNotificationHandler::RebuildAtTheNextEnd(
    const List<BroadcastMessageNotification>& listed) {
  const auto scheduler = ServiceLocator::Scheduler();
  if (!scheduler) return;
  scheduler->Unschedule(kWindowEndsTag);
  Optional<DateTime> next;
  for (const auto& each : listed) {
    if (each.to && (!next || *each.to < *next)) next = each.to;
  }
  if (!next) return;
  scheduler->At(*next, Action<>(this, &BroadcastNotificationHandler::OnWindowClosed),
                kWindowEndsTag, true);
}

void BroadcastNotificationHandler::OnWindowClosed() { BuildTheInboxAgain(); }

}  // namespace tresk::chat
