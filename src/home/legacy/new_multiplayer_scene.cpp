/*
 * Builds the screen on which the kind of an online match is chosen: a title, a friend's row, a
 * carousel with one card per kind, and a connection layer on top. Each card adds its nodes to the
 * panel's parallel lists, which the panel later indexes by `Kind`. Visibility is only given a
 * starting state here; the panel switches it as the invite, the events and the connection change.
 */
#include "home/legacy/new_multiplayer_panel.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/snap/snap_scroll.h"

namespace tresk::home {
namespace {

using Panel = NewMultiplayerPanel;

// The name is both the node's name and the end of its label key: "InviteAsFoe" gives
// "Multiplayer_InviteAsFoe".
struct InviteButton {
  const char* name;
  void (Panel::*choose)();
};

/// A kind of match: a plain button, and the buttons that bring the invited friend along.
void AddKind(Panel& panel, const Node& carousel, const std::string& name, const std::string& icon,
             void (Panel::*play)(), std::initializer_list<InviteButton> invites) {
  // The name also forms the text keys, so "TwoPlayers" needs "Multiplayer_TwoPlayers" and
  // "Multiplayer_TwoPlayersAbout".
  const auto card = kit::Card(carousel, name).Size(380, 440);
  kit::Icon(card, "Emblem", {.sprite = icon, .size = 130});
  kit::Heading(card, "Name", "Multiplayer_" + name, {.oneLine = true});
  kit::Caption(card, "About", "Multiplayer_" + name + "About").Height(70);
  // The play button and the invite column share this area, as the panel shows one or the other and
  // not both.
  const auto buttons = kit::Area(card, "Buttons", {340, 170});
  panel.playButtons.Add(
      kit::Button(buttons, "Start", {.label = "Home_Play", .onClick = {panel, play}}).node);
  const auto invite = kit::Column(buttons, "Invite", {.gap = kit::kTight}).Fill().Hidden();
  for (const auto& [label, choose] : invites) {
    kit::Button(
        invite, label,
        {.label = std::string("Multiplayer_") + label, .small = true, .onClick = {panel, choose}});
  }
  // Every list gets exactly one entry per call, even if a kind has few invite buttons; a skipped
  // one would shift the later kinds to the wrong index.
  panel.inviteButtons.Add(invite.node);
  // The name has to equal the trigger that the panel's `Bounce` sets. The card grows to 1.05 in
  // 0.12 seconds and settles back in 0.2.
  card.Add<Animator>(AnimatorController().OneShot(
      "Bounce", Clip{anim::Scale(1).To(1.05f, 0.12f).To(1, 0.2f, Ease::OutBack).Of(card.node)}));
  panel.cards.Add(card.node);
  panel.eventBadges.Add(kit::Tag(card, "Event", "EventActive", kit::Hue::Gold)
                            .Width(150)
                            .At(anchor::kTop, {0, 18})
                            .Hidden()
                            .node);
}

}  // namespace

void BuildNewMultiplayerPanel(Node node) {
  auto& panel = node.Add<NewMultiplayerPanel>();
  const auto frame = kit::PanelFrame(node, {.title = "MultiplayerTitle"});
  panel.title = frame.title;

  const auto invited = kit::Row(frame, "Invited", {.gap = kit::kTight}).Hidden();
  panel.currentInviteUser = invited.node;
  kit::Body(invited, "With", "Multiplayer_InviteWith", {.oneLine = true});
  panel.inviteBadge = ui::BuildBadge(invited, "Badge", 72);
  kit::IconButton(invited, "CancelInvite",
                  {"close", kit::Hue::Red, 60, {panel, &Panel::CancelInvite}});

  panel.sendInviteButton = kit::SecondaryButton(frame, "SendInvite",
                                                {.label = "ChooseTable_InviteFriend",
                                                 .icon = "add_person",
                                                 .small = true,
                                                 .onClick = navigation::Opens("FriendsPanel")})
                               .node;
  kit::Spacer(frame);
  const auto carousel = kit::ScrollList(frame, "Kinds", {.horizontal = true, .gap = 0}).Height(480);
  auto& snap = carousel.Add<ui::AutoCenterSnapScroll>();
  panel.snapScroll = snap;
  // The calls follow the order of `Kind`, two players, four, Treskone, because the position in the
  // lists is the kind. Two seats leave no place for a partner, so this card offers the friend as
  // foe only.
  AddKind(panel, carousel, "TwoPlayers", "cards", &Panel::TwoPlayers,
          {{"InviteAsFoe", &Panel::TwoPlayersInviteAsFoe}});
  AddKind(panel, carousel, "FourPlayers", "friends", &Panel::FourPlayers,
          {{"InviteAsFriend", &Panel::FourPlayersInviteAsFriend},
           {"InviteAsFoe", &Panel::FourPlayersInviteAsFoe}});
  AddKind(panel, carousel, "Treskone", "gold_seven", &Panel::Treskone,
          {{"InviteAsFriend", &Panel::TreskoneInviteAsFriend},
           {"InviteAsFoe", &Panel::TreskoneInviteAsFoe}});
  // Read after the cards are added, since before that the carousel has no first child to centre.
  snap.autoCenterOnEnable = carousel.node.Child(0);
  snap.autoCenterOnEnableInstant = true;
  snap.enableScaling = true;
  kit::Spacer(frame);

  // Placed on the screen and not in the frame's column, so that it can cover the whole panel.
  panel.connectionSpinner = kit::Layer(frame.screen, "Connecting").Hidden().node;
  kit::Dimmer(panel.connectionSpinner);
  const auto column = kit::Column(panel.connectionSpinner, "Column", {.gap = kit::kWide});
  kit::Spinner(column);
  kit::SecondaryButton(
      column, "Cancel",
      {.label = "Modal_Cancel", .onClick = {panel, &NewMultiplayerPanel::CancelConnection}});
}

}  // namespace tresk::home
