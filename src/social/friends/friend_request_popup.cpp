/*
 * Carries a friend request from its row in the inbox to its answer. The notification fills the row
 * and, when read, opens a popup with a context that holds the notification, the user and the
 * request id. The popup's filler sends the answer through the friends manager, deletes the
 * notification once that has succeeded, and closes. Populate and CleanUp belong together, as one
 * adds the button handlers that the other removes.
 */
#include "social/friends/friend_request_popup.h"

#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "social/friends/friend_list_controller.h"
#include "social/friends/friends_manager.h"
#include "social/friends/friends_panel.h"
#include "social/friends/friends_service.h"
#include "support/inbox/notifications_manager.h"
#include "ui/badge/user_info_panel.h"
#include "ui/controls/button_states.h"
#include "ui/kit/labels.h"

namespace tresk::social {

DateTime TreskFriendRequestNotification::Created() const {
  // A date that cannot be parsed becomes the earliest one, so such a notification counts as the
  // oldest instead of failing.
  return DateTime::TryParse(dateTime).ValueOr(DateTime::MinValue());
}

void TreskFriendRequestNotification::Populate(support::INotificationListElement& row) {
  row.SetRead(Read());
  // The user in receiver is the one put on the badge, here and in the popup, and the one whose id
  // is sent on acceptance.
  if (const auto badge = row.UserInfo()) badge->Fill(receiver);
  if (const auto text = row.DescriptionText()) {
    text->SetText(Text::Literal(Localization::TextOr("FriendRequest", "RICHIESTA DI AMICIZIA")));
  }
  const auto& positive = row.PositiveButton();
  if (positive.text) {
    positive.text->SetText(Text::Literal(Localization::TextOr("Accept", "ACCETTA")));
  }
  if (positive.button) {
    // CleanUp has to undo this before the row shows another notification, or one tap would answer
    // for both.
    positive.button->onClick.Subscribe(this, &TreskFriendRequestNotification::NotificationPositive);
  }
  if (const auto button = row.NegativeButton().button) {
    button->onClick.Subscribe(this, &TreskFriendRequestNotification::NotificationNegative);
  }
}

void TreskFriendRequestNotification::CleanUp(support::INotificationListElement& row) {
  // Buttons are looked up and tested as in Populate, since a row may lack either of them.
  if (const auto button = row.PositiveButton().button) button->onClick.Unsubscribe(*this);
  if (const auto button = row.NegativeButton().button) button->onClick.Unsubscribe(*this);
}

Promise<> TreskFriendRequestNotification::OnReadNotification() {
  const auto context = MakeRef<TreskFriendRequestPopupContext>();
  // The context holds a reference, so the notification stays alive for as long as the popup may
  // need to delete it.
  context->notification = this;
  context->user = receiver;
  context->requestId = id;
  // Not awaited: the notification is marked as read at once, whatever the player then does in the
  // popup.
  ServiceLocator::Navigator()->Open(kFriendRequestPopup, context).Forget();
  SetRead(true);
  co_return;
}

Promise<> TreskFriendRequestNotification::OnDeleteNotification() {
  SetDeleted(true);
  co_await ServiceLocator::NotificationsManager()->OnNotificationDeleted(id);
}

void TreskFriendRequestPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto request = context.As<TreskFriendRequestPopupContext>();
  // A context of another type is ignored, and the request filled in before stays current.
  if (!request) return;
  _currentContext = request;
  if (userInfoPanel) userInfoPanel->Fill(request->user);
}

void TreskFriendRequestPopupFiller::AcceptFriendRequest() {
  // Tests both flags, so that a request being accepted cannot be declined meanwhile, nor accepted
  // twice. Before Fill there is no request to answer.
  if (_isAccepting || _isDeclining || !_currentContext) return;
  Accept(_currentContext).Forget();
}

void TreskFriendRequestPopupFiller::DeclineFriendRequest() {
  if (_isAccepting || _isDeclining || !_currentContext) return;
  Decline(_currentContext).Forget();
}

Promise<> TreskFriendRequestPopupFiller::Accept(Ref<TreskFriendRequestPopupContext> context) {
  _isAccepting = true;
  {
    // The inner block ends the cover's life before the panel is closed below.
    const auto cover = LoadingCover::On(acceptButton);
    const auto friends = ServiceLocator::FriendsManager();
    try {
      // Accepting goes by the user's id, whereas declining goes by the id of the request.
      co_await friends->AcceptFriendRequest(context->user->UserId);
      // Marks the known friends as out of date, since the list has just gained one.
      friends->InvalidateFriends();
      kit::ShowToast("FriendRequestAccepted", "RICHIESTA ACCETTATA");
      // Comes after the answer has gone through: a request that could not be accepted keeps its
      // notification and can be tried again.
      if (context->notification) co_await context->notification->OnDeleteNotification();
    } catch (const TooManyFriendsException&) {
      kit::ShowToast("TooManyFriendsException", "ERRORE: LIMITE NUMERO AMICI RAGGIUNTO");
    } catch (...) {
      LogException(ErrorPtr::Current());
      kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE");
    }
  }
  // Reached after a failure too, as the handlers above let no exception from the request pass.
  _isAccepting = false;
  co_await navigation::CloseItsPanel(*this);
}

Promise<> TreskFriendRequestPopupFiller::Decline(Ref<TreskFriendRequestPopupContext> context) {
  _isDeclining = true;
  {
    const auto cover = LoadingCover::On(declineButton);
    try {
      co_await ServiceLocator::FriendsManager()->DeclineFriendRequest(context->requestId);
      kit::ShowToast("FriendRequestDeclined", "RICHIESTA RIFIUTATA");
      if (context->notification) co_await context->notification->OnDeleteNotification();
    } catch (...) {
      LogException(ErrorPtr::Current());
      kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE");
    }
  }
  // Cleared outside the block for the same reason as in Accept: success and failure both come
  // through here.
  _isDeclining = false;
  co_await navigation::CloseItsPanel(*this);
}

}  // namespace tresk::social
