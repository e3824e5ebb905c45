/*
 * Lays out the received invite's popup and hands its changing parts to InviteReceivedFiller, which
 * later fills them for each invite and answers the two buttons. The filler uses these handles
 * without checking them, so each one has to be assigned while the popup is built.
 */
#include "multiplayer/challenges/challenge_context.h"
#include "multiplayer/invites/invite_received_popup.h"
#include "navigation/screens.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::multiplayer {
namespace {

// The filler hides the whole row when its amount is zero: a bet of 0 with a fee of 50 leaves only
// the fee visible.
InviteReceivedFiller::Cost AddCost(const Node& parent, std::string name) {
  const auto amount = kit::Amount(parent, std::move(name));
  return {amount.node, amount.icon, amount};
}

}  // namespace

void BuildInviteReceivedPopup(Node popup) {
  auto& filler = navigation::AddFiller<InviteReceivedFiller>(popup);
  // With no close button the player leaves through Accept or Decline, and Decline also sends the
  // refusal, which merely leaving the popup does not.
  const auto card = kit::PopupCard(popup, {.title = "Invite_Title", .closable = false});

  const auto from = kit::Well(card, "Inviter");
  filler.inviterBadge = ui::BuildBadge(from, "Badge", 110);
  kit::Body(card, "Message", "Invite_Message");
  const auto role = kit::Row(card, "Role", {.gap = kit::kTight});
  // The row holds both label and value, so hiding it leaves no caption without a role.
  filler.roleRow = role.node;
  kit::Caption(role, "Label", "Invite_As");
  filler.roleText = kit::Heading(role, "Value", {}, {.tone = kit::Tone::Gold, .oneLine = true});

  filler.tablePlaceholder = kit::Area(card, "Table", {420, 300}).node;
  const auto costs = kit::Row(card, "Costs", {.gap = kit::kTight});
  kit::Caption(costs, "Label", "Invite_Entry");
  filler.bet = AddCost(costs, "Bet");
  filler.fee = AddCost(costs, "Fee");
  filler.freeMarker = kit::Tag(costs, "Free", "Invite_Free", kit::Hue::Blue).node;

  // Spinner and buttons take turns: a fill shows the buttons, and an accept swaps them for the
  // spinner, which prevents a second tap.
  filler.spinner = kit::Spinner(card).node;
  const auto buttons = kit::Row(card, "Buttons", {.even = true});
  filler.buttons = buttons.node;
  kit::SecondaryButton(buttons, "Decline",
                       {.label = "Invite_Decline",
                        .hue = kit::Hue::Red,
                        .onClick = {filler, &InviteReceivedFiller::DeclineCurrent}});
  kit::Button(
      buttons, "Accept",
      {.label = "Invite_Accept", .onClick = {filler, &InviteReceivedFiller::AcceptCurrent}});
}

}  // namespace tresk::multiplayer
