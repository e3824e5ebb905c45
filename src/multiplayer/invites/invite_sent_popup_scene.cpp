/*
 * Builds the scene of the invite popup. It ties the panel's enter event to the shared join
 * controller, then lays out the card and hands the filler the widgets that it works with. The
 * cancel button leads back into that filler, so the filler has to be added before the button is
 * built.
 */
#include "match/join/join_room_spinner_popup.h"
#include "multiplayer/invites/invite_sent_popup.h"
#include "navigation/panels/panel.h"
#include "navigation/screens.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::multiplayer {

void BuildInviteSentPopup(Node popup) {
  // The popup runs the join of its context, as the join spinner does.
  auto& joins = Shared<match::JoinRoomSpinnerPopupController>();
  navigation::PanelOf(popup).OnEnter.Subscribe(joins,
                                               &match::JoinRoomSpinnerPopupController::OnEnter);
  auto& filler = navigation::AddFiller<InviteSentPopupFiller>(popup);
  // The card is not closable, so the cancel button below is the way out that this layout gives the
  // player.
  const auto card = kit::PopupCard(popup, {.title = "InviteSent_Title", .closable = false});

  filler.friendBadge = ui::BuildBadge(kit::Well(card, "Friend"), "Badge", 110);
  const auto role = kit::Row(card, "Role", {.gap = kit::kTight});
  filler.roleRow = role.node;
  kit::Caption(role, "Label", "InviteSent_As");
  filler.roleText = kit::Heading(role, "Value", {}, {.tone = kit::Tone::Gold, .oneLine = true});
  filler.tablePlaceholder = kit::Area(card, "Table", {420, 300}).node;

  kit::Body(card, "Message", "InviteSent_Message");
  // The bar starts full, as Exit leaves it again.
  filler.timerBar = kit::ProgressBar(card, "Timer", {.hue = kit::Hue::Gold, .value = 1});
  filler.cancelButton =
      kit::SecondaryButton(card, "Cancel",
                           {.label = "InviteSent_Cancel",
                            .hue = kit::Hue::Red,
                            .onClick = {filler, &InviteSentPopupFiller::CancelByPlayer}})
          .node;
}

}  // namespace tresk::multiplayer
