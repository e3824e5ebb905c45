/*
 * Drives the popups around joining a club: the question before a request, the note that it went,
 * the club's answer and an invitation. Where a popup here needs data, Fill casts the general
 * context to the popup's own type, and a context of another type changes nothing. On entering
 * home, TeamJoinResponseAuthority checks for a waiting answer and has the notifications controller
 * show it. Coroutines that touch their filler after a wait hold a Handle to it and test it first,
 * as the popup may be gone by then.
 */
#include "clubs/screens/join_request_popups.h"

#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/team_controller.h"
#include "clubs/notifications/team_invitations.h"
#include "clubs/notifications/team_notifications_controller.h"
#include "clubs/screens/club_screens.h"
#include "clubs/screens/team_info_panel.h"
#include "clubs/service/team_operations.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {

void TeamSendJoinRequestPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto request = context.As<TeamSendJoinRequestPopupContext>();
  if (!request) return;
  context_ = request;
  if (infoMessage)
    infoMessage->SetText(Localization::Text("TeamInfo_Popup_RequestMessage", request->teamName));
}

void TeamSendJoinRequestPopupFiller::SendJoinRequest() {
  // Taken before Back, which may tear down this popup and its context. The handle is tested again
  // afterwards because the club's panel can have gone too.
  const auto filler = context_ ? context_->filler : Handle<TeamInfoFiller>();
  if (NavigationBusy()) return;
  Quietly(ServiceLocator::Navigator()->Back());
  if (filler) filler->SendJoin();
}

void TeamSendJoinRequestSuccessPopupFiller::Fill(Ref<navigation::IPanelContext>) {
  CloseLater().Forget();
}

Promise<> TeamSendJoinRequestSuccessPopupFiller::CloseLater() {
  // The player may close the popup before the wait is over; the handle is then empty and nothing
  // more is closed.
  const Handle<TeamSendJoinRequestSuccessPopupFiller> self(this);
  co_await Delay(duration);
  if (self) Quietly(navigation::CloseItsPanel(*self));
}

void TeamNotificationJoinResponsePopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto answer = context.As<TeamNotificationJoinResponsePopupContext>();
  if (!answer) return;
  context_ = answer;
  // Without a club there is no name to fetch, and the default words from the builder stay.
  if (answer->clubId.empty()) return;
  Load(answer).Forget();
}

Promise<> TeamNotificationJoinResponsePopupFiller::Load(
    Ref<TeamNotificationJoinResponsePopupContext> context) {
  const Handle<TeamNotificationJoinResponsePopupFiller> self(this);
  const auto club = co_await Settled(GetTeamInfo(context->clubId, false, true));
  // Settled hands back a failure as a value instead of throwing. A popup gone, a failed request
  // and a null club all end here, and the order matters: Value is read only once the result is
  // known to be good.
  if (!self || !club || !club.Value()) co_return;
  const std::string name = club.Value()->displayName;
  if (message) {
    message->SetText(Localization::Text(context->accepted
                                            ? "TeamNotificationJoinResponseAccepted_Message"
                                            : "TeamNotificationJoinResponseRejected_Message",
                                        name));
  }
  if (buttonText) {
    kit::SetWords(*buttonText, context->accepted ? "TeamNotificationJoinResponseAccepted_Button"
                                                 : "TeamNotificationJoinResponseRejected_Button");
  }
}

void TeamNotificationJoinResponsePopupFiller::Go() {
  if (!NavigationBusy()) GoToClub().Forget();
}

Promise<> TeamNotificationJoinResponsePopupFiller::GoToClub() {
  // The club panel opens once the popup has gone.
  const auto navigator = ServiceLocator::Navigator();
  // A failed close is absorbed by Settled, so the panel still opens. Nothing of this filler is
  // used after the wait, so it may be destroyed with its popup.
  co_await Settled(navigator->BackFrom("TeamNotificationJoinResponse_Popup"));
  Quietly(navigator->Open(kTeamMainPanel));
}

navigation::AuthorityDirective TeamJoinResponseAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  auto& requests = Shared<TeamNotificationsController>();
  // With no answer waiting, Continue leaves the entry to other authorities; Break after showing
  // one ends the run here.
  if (!requests.GetJoinRequestResponse()) return navigation::AuthorityDirective::Continue;
  requests.ShowRequestAccepted();
  return navigation::AuthorityDirective::Break;
}

void BuildTeamNotificationJoinResponsePopup(Node popup) {
  auto& filler = navigation::AddFiller<TeamNotificationJoinResponsePopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "TeamNotificationJoinResponse_Title"});
  kit::Glyph(card, "Icon", "people", {.size = 120});
  // These words show until Load has the club's name, and remain if it fails. The button likewise
  // starts with its accepted label.
  filler.message = kit::Body(card, "Message", "TeamNotificationJoinResponse_Default");
  const auto go = kit::Button(card, "Go",
                              {.label = "TeamNotificationJoinResponseAccepted_Button",
                               .onClick = {filler, &TeamNotificationJoinResponsePopupFiller::Go}});
  filler.buttonText = go.label;
}

void BuildTeamInvitePopup(Node popup) {
  auto& filler = navigation::AddFiller<TeamInvitePopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Teams_InviteTitle"});
  filler.emblemFiller = BuildEmblem(card, "Emblem", 150);
  filler.teamName = kit::Title(card, "Name");
  filler.description = kit::Body(card, "Description");
  // One above the other: side by side, "Join the club" would not fit its half of the card.
  const auto buttons = kit::Column(card, "Buttons", {.gap = 10});
  const auto accept = kit::Button(
      buttons, "Accept",
      {.label = "Teams_InviteSee", .onClick = {filler, &TeamInvitePopupFiller::Accept}});
  kit::WaitsOn(accept);
  filler.acceptButton = accept.node;
  kit::SecondaryButton(buttons, "Decline",
                       {.label = "Teams_InviteDecline",
                        .hue = kit::Hue::Red,
                        .onClick = {filler, &TeamInvitePopupFiller::Decline}});
}

}  // namespace tresk::clubs
