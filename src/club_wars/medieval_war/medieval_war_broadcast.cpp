/*
 * Turns the server's broadcast of free war bombs into an inbox row and runs what a tap on it does.
 * The handler converts the raw notification, Populate binds the result to a row of the list and
 * CleanUp undoes that. The positive button opens the scroll with the content, the row and the
 * notification in its context, and then hands over to the base class; the negative one asks for
 * the deletion. A flag keeps two openings of one notification from overlapping.
 */
#include "club_wars/medieval_war/medieval_war_broadcast.h"

#include <utility>

#include "club_wars/medieval_war/medieval_war_store.h"
#include "club_wars/medieval_war/screens/medieval_war_popups.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/text/text.h"
#include "support/inbox/notifications_manager.h"
#include "ui/badge/user_info_panel.h"
#include "ui/controls/button_states.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {

void MedievalWarBroadcastNotification::Populate(support::INotificationListElement& listElement) {
  isDirty = false;
  listElement_ = &listElement;
  listElement.SetRead(read_);
  if (const auto sender = listElement.UserInfo()) {
    // The sender's place stands for the war, not for a person: a bomb as picture, the war's title
    // as name, no level or badges.
    if (sender->userPic) sender->userPic->SetSprite(kit::SpriteNamed(kBombIcon));
    sender->HideLevelAndBadges();
    if (sender->userName) kit::SetWords(*sender->userName, "MedievalWar_Title");
  }
  if (const auto text = listElement.DescriptionText()) {
    if (content.title.empty()) {
      kit::SetWords(*text, "MedievalWar_BroadCast_Title");
    } else {
      // A title from the server is shown as literal text; an empty one gives way to the game's own
      // line, found by its key.
      text->SetText(Text::Literal(content.title));
    }
  }
  const auto& positive = listElement.PositiveButton();
  if (positive.button) {
    if (positive.text) kit::SetWords(*positive.text, "Broadcast_Collect");
    positive.button->onClick.Unsubscribe(*this);  // a row is filled again when it changes
    positive.button->onClick.Subscribe(this, &MedievalWarBroadcastNotification::OnPositive);
  }
  if (const auto negative = listElement.NegativeButton().button) {
    // Without this a row filled twice would ask for the deletion twice on one tap.
    negative->onClick.Unsubscribe(*this);
    negative->onClick.Subscribe(this, &MedievalWarBroadcastNotification::OnNegative);
  }
}

void MedievalWarBroadcastNotification::CleanUp(support::INotificationListElement& listElement) {
  if (const auto button = listElement.PositiveButton().button) button->onClick.Unsubscribe(*this);
  if (const auto button = listElement.NegativeButton().button) button->onClick.Unsubscribe(*this);
  // Cleared only if it still names this row: when the notification has been shown in another row
  // meanwhile, that newer binding stays.
  if (listElement_ == &listElement) listElement_ = nullptr;
}

void MedievalWarBroadcastNotification::OnPositive() { OnReadNotification().Forget(); }

void MedievalWarBroadcastNotification::OnNegative() { OnDeleteNotification().Forget(); }

Promise<> MedievalWarBroadcastNotification::OnReadNotification() {
  // The taps kept while the inbox comes in resume together: the first acts, and another acts
  // again only once that act has ended.
  if (std::exchange(actUnderWay_, true)) co_return;
  // Made after the test above, so a refused tap does not clear the flag of the act that is still
  // running.
  const ScopeGuard acted([this] { actUnderWay_ = false; });
  // A tap as the inbox is being left is refused, as the navigator would refuse its open.
  if (!co_await navigation::WaitUntilIn() || ServiceLocator::Navigator()->IsNavigating()) {
    co_return;
  }
  auto context = MakeRef<MedievalWarBroadcastContext>();
  context->broadcast = content;
  // Read after the wait, so a row cleaned up in the meantime gives null and not a stale pointer.
  context->listElement = listElement_;
  context->notification = Ref<MedievalWarBroadcastNotification>(this);
  co_await ServiceLocator::Navigator()->Open(kMedievalWarBroadcastPopup, context);
  co_await TreskGenericNotification::OnReadNotification();
}

MedievalWarBroadcastHandler::MedievalWarBroadcastHandler()
    : ServerKeptHandler(support::NotificationType::MedievalWarBroadcast, ConvertToNotification,
                        "[MedievalWar]", "broadcast") {}

Ref<MedievalWarBroadcastNotification> MedievalWarBroadcastHandler::ConvertToNotification(
    const net::ApiNotification& raw) {
  auto data = FromJson<MedievalWarBroadcastNotification::Content>(raw.Content, JsonMode::Graph);
  if (data.rewardId.empty()) throw FormatError("A war's broadcast needs its reward id");
  // An unreadable time is tolerated and becomes the default DateTime, while a missing reward id
  // refuses the notification. A time without a zone is taken as UTC.
  const DateTime created =
      DateTime::TryParse(raw.CreateTime, DateStyle::AssumeUniversal).ValueOr(DateTime());
  auto notification = MakeRef<MedievalWarBroadcastNotification>(std::move(data), created);
  notification->id = raw.Id;
  return notification;
}

}  // namespace tresk::club_wars
