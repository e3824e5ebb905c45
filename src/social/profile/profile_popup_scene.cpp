/*
 * Builds the card of the player popup and connects its widgets to ProfilePopupFiller. The filler
 * is added first, because the action buttons are bound to its methods as they are made and its
 * fields take the nodes one after another. The result is an empty card in the state for a player
 * who is neither friend, asked nor blocked; ProfilePopupFiller::Fill later puts in the data and
 * corrects the buttons. Figure and Action keep the number boxes and the buttons alike.
 */
#include "navigation/screens.h"
#include "social/profile/profile_popup.h"
#include "social/profile/profile_slots.h"
#include "social/trophies/trophy_views.h"
#include "store/currency/currency_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::social {
namespace {

// Returns only the number's text: the title is fixed when the box is built, and the filler changes
// nothing but the value.
Handle<Text> Figure(Node parent, std::string name, const char* title) {
  const auto box = kit::Well(parent, std::move(name), {.gap = 2});
  const auto value = kit::Number(box, "Value");
  kit::Caption(box, "Title", title, {.tone = kit::Tone::Muted, .oneLine = true});
  return value;
}

// The options come by value, so making the button small does not alter the caller's set.
Handle<Button> Action(Node parent, std::string name, kit::ButtonOptions options) {
  options.small = true;
  const auto button = kit::Button(parent, std::move(name), options);
  kit::WaitsOn(button, 44);
  return button;
}

}  // namespace

void BuildProfilePopup(Node popup) {
  auto& filler = navigation::AddFiller<ProfilePopupFiller>(popup);
  // Templates are building functions: the filler instantiates one for each trophy or cup, so no
  // sample cell stands in the tree.
  filler.trophyTemplate = BuildTrophyScrollElement;
  filler.cupTemplate = BuildCupScrollElement;
  const auto card = kit::PopupCard(popup, {.title = "ProfilePopup_Title", .width = 680});

  const auto head = kit::Row(card, "Head", {.gap = 12});
  filler.userInfoPanel = ui::BuildBadge(head, "Badge", 110);
  kit::place::Grow(filler.userInfoPanel->GetNode(), 1);
  const auto coins = kit::Amount(head, "Coins", "coin");
  // The currency panel sits on the amount's own node and is given its text and icon, so
  // SetCurrency in the filler needs no further lookup.
  auto& panel = coins.node.Add<store::CurrencyPanel>();
  panel.value = coins;
  panel.icons.Add(coins.icon);
  filler.coinsPanel = panel;

  const auto club = kit::Row(card, "Club", {.gap = 12});
  filler.teamContainer = club.node;
  // The emblem comes from whatever fills this slot. The filler tests emblemFiller before calling
  // it, so the row still works with the slot empty.
  navigation::FillSlot<ProfilePart>(ProfileSlot::ClubEmblem, club.node, popup);
  filler.teamNameField = kit::Body(club, "TeamName", {}, {.align = kit::Align::Left}).Grow();
  filler.vanityPlace = kit::Area(club, "Vanity", {56, 56}).node;
  // Stays hidden until there is a medal to show; the filler passes this node on only when a vanity
  // service is supplied.
  filler.vanityPlace.SetActive(false);
  // The whole club row is the button, but it leads nowhere yet: Fill connects it, and only where
  // clubs are not locked for the signed-in player.
  filler.teamButton = kit::Tappable(club.node);
  // The counterpart of the club row: Fill shows one of the two, depending on whether the player
  // has a club.
  filler.notInTeamContainer =
      kit::Caption(card, "NoClub", "ProfilePopup_NoClub", {.tone = kit::Tone::Muted}).node;

  const auto figures = kit::Row(card, "Figures", {.gap = 10, .even = true});
  filler.levelText = Figure(figures, "Level", "ProfilePopup_Level");
  filler.badgesText = Figure(figures, "Badges", "ProfilePopup_Badges");
  filler.divisionAWonText = Figure(figures, "DivisionA", "ProfilePopup_DivisionA");
  const auto month = kit::Row(card, "Month", {.gap = 10, .even = true});
  // The fields' names do not tell them apart: the first is the month's win rate in percent, the
  // second the number of games it rests on.
  filler.firstStat = Figure(month, "WinRate", "ProfilePopup_WinRate");
  filler.secondStat = Figure(month, "Games", "ProfilePopup_Games");

  kit::Heading(card, "TrophiesTitle", "ProfilePopup_Trophies");
  filler.trophiesContainer = kit::Row(card, "Trophies", {.gap = 12});
  filler.cupsContainer = kit::Row(card, "Cups", {.gap = 12});
  filler.noCupsContainer = filler.cupsContainer;

  const auto buttons = kit::Column(card, "Buttons", {.gap = 10});
  // Holds both the friendship row and the report button, so hiding this one node takes all actions
  // off the player's own card.
  filler.buttonsContainer = buttons.node;
  const auto friendship = kit::Row(buttons, "Friendship", {.gap = 10, .even = true});
  filler.addButton = Action(friendship, "AddFriend",
                            {.label = "ProfilePopup_AddFriend",
                             .icon = "add_person",
                             .onClick = {filler, &ProfilePopupFiller::AddFriend}});
  filler.removeButton = Action(friendship, "RemoveFriend",
                               {.label = "ProfilePopup_RemoveFriend",
                                .icon = "trash",
                                .hue = kit::Hue::Red,
                                .onClick = {filler, &ProfilePopupFiller::RemoveFriend}});
  // Shares the row with the add and remove buttons and takes their place while a request is
  // pending.
  filler.requestSentContainer =
      kit::Caption(friendship, "RequestSent", "ProfilePopup_RequestSent").node;
  filler.blockButton = Action(friendship, "Block",
                              {.label = "ProfilePopup_Block",
                               .icon = "block",
                               .hue = kit::Hue::Wood,
                               .onClick = {filler, &ProfilePopupFiller::BlockUser}});
  filler.unblockButton = Action(friendship, "Unblock",
                                {.label = "ProfilePopup_Unblock",
                                 .icon = "unlock",
                                 .hue = kit::Hue::Wood,
                                 .onClick = {filler, &ProfilePopupFiller::UnblockUser}});
  filler.reportButton = Action(buttons, "Report",
                               {.label = "ProfilePopup_Report",
                                .icon = "flag",
                                .hue = kit::Hue::Red,
                                .onClick = {filler, &ProfilePopupFiller::ReportUser}});
  // Matches what ShowAdd and ShowBlock would leave, with the report button off as well.
  // EnableButtons returns early for the player's own card, so these starting states must make
  // sense without it.
  for (const auto& hidden : {filler.removeButton, filler.unblockButton, filler.reportButton}) {
    hidden->GetNode().SetActive(false);
  }
  filler.requestSentContainer.SetActive(false);
}

}  // namespace tresk::social
