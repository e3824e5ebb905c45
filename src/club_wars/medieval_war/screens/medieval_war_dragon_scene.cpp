/*
 * Builds the node trees of the choice, target, feed and attack popups and hands their parts to the
 * fillers. Each builder adds its filler first, then a card with the dragon's head and a countdown,
 * and stores the handles that the filler's Fill later writes to. Button and toggle callbacks are
 * bound to filler methods here, so what a tap does is decided in those methods. The order in which
 * options and rows are added matters, because the fillers address them by index.
 */
#include "club_wars/medieval_war/screens/medieval_war_dragon.h"
#include "club_wars/medieval_war/screens/medieval_war_match_start.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "navigation/screens.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {
namespace {

// The picture shown until MedievalWarDragonPopupCustomization puts the present dragon's own
// sprites in its place.
constexpr char kDragon[] = "\U0001F409";

/// The dragon's picture at the head of its popups, with its corners.
MedievalWarDragonPopupCustomization& Head(Node popup, Node card) {
  auto& looks = popup.Add<MedievalWarDragonPopupCustomization>();
  const auto row = kit::Row(card, "Looks", {.gap = kit::kTight});
  looks.cornerImages.Add(kit::Icon(row, "CornerLeft", {.sprite = kDragon, .size = 48}));
  looks.dragonIcon = kit::Icon(row, "Dragon", {.sprite = kDragon, .size = 140});
  looks.cornerImages.Add(kit::Icon(row, "CornerRight", {.sprite = kDragon, .size = 48}));
  return looks;
}

/// A label and its value, on one line.
Handle<Text> Figure(Node parent, std::string name, const char* label,
                    Handle<Image>* icon = nullptr) {
  // Returns only the value's text, since the label is fixed. A caller that passes icon receives a
  // picture without a sprite, which the filler's LoadIcons supplies.
  const auto row = kit::Row(parent, std::move(name), {.gap = kit::kTight});
  kit::Caption(row, "Label", label);
  if (icon) *icon = kit::Icon(row, "Icon", {.size = 44});
  return kit::Heading(row, "Value");
}

Handle<ui::TimerController> Timer(Node parent) { return kit::Countdown(parent, "Timer"); }

// Stacks a disc, the ring and the dragon in one area, in that order. Only the ring is returned,
// because its fill amount is the bar; the whole picture can be reached as the ring's parent.
Handle<Image> Ring(Node parent, std::string name) {
  const auto area = kit::Area(parent, std::move(name), {150, 150});
  kit::Icon(area, "Back", {.sprite = "ui/shapes/circle", .size = 150})->color =
      Color::Hex(0xe9dcc3);
  const auto ring = kit::Icon(area, "Ring", {.sprite = "ui/shapes/ring", .size = 150});
  ring->SetFillMethod(FillMethod::Clockwise);
  kit::Icon(area, "Dragon", {.sprite = kDragon, .size = 100});
  return ring;
}

}  // namespace

void BuildMedievalWarDragonChoicePopup(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarDragonChoicePopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "MedievalWar_DragonChoice_Title"});
  navigation::ConnectFiller(popup, Head(popup, card));
  filler.timer = Timer(card);
  const auto high = kit::Column(card, "HighRank", {.gap = 4});
  filler.highRankChoiceSection = high.node;
  // Fight or feed: one of the two, never both nor none.
  auto& oneChoice = high.Add<ToggleGroup>();
  // Attack comes first, and Fill ticks the first entry of choices, so attack is the option
  // preselected for a player who may choose. Swapping the two would change that default.
  for (const auto& [choice, label, name] :
       {std::tuple{MedievalWarDragonChoice::attack, "MedievalWar_DragonChoice_Attack", "Attack"},
        {MedievalWarDragonChoice::feed, "MedievalWar_DragonChoice_Feed", "Feed"}}) {
    const auto option = kit::Card(high, name, {.gap = 2});
    auto& single = option.node.Add<MedievalWarDragonSingleChoiceFiller>();
    single.choice = choice;
    single.toggleReference = kit::Toggle(
        option, "Toggle",
        {.label = label,
         .onChange = {single, &MedievalWarDragonSingleChoiceFiller::OnToggleValueChanged}});
    // The group does the unticking. The filler learns of a change only through the toggle that was
    // switched on.
    single.toggleReference->SetGroup(&oneChoice);
    filler.choices.Add(single);
    if (choice == MedievalWarDragonChoice::attack) {
      filler.dragonLifeHighRankValue = Figure(option, "Life", "MedievalWar_DragonChoice_Life");
      filler.lifeRewardHighRankValue = Figure(option, "Reward", "MedievalWar_DragonChoice_Reward");
    } else {
      filler.tributeHighRankValue = Figure(option, "Tribute", "MedievalWar_DragonChoice_Tribute",
                                           &filler.tributeHighRankIcon);
    }
  }
  const auto highFooter = kit::Column(card, "HighRankFooter", {.gap = 4});
  // The only confirm button sits in the high rank footer, which Fill hides from members whose
  // grade does not allow the choice.
  kit::Button(highFooter, "Confirm",
              {.label = "MedievalWar_DragonChoice_Confirm",
               .onClick = {filler, &MedievalWarDragonChoicePopupFiller::OnChoiceButtonClick}});
  filler.highRankFooterSection = highFooter.node;
  // The same three figures without toggles. They need handles of their own, because Fill writes to
  // only one of the two sides.
  const auto low = kit::Column(card, "LowRank", {.gap = 4});
  filler.lowRankChoiceSection = low.node;
  filler.dragonLifeLowRankValue = Figure(low, "Life", "MedievalWar_DragonChoice_Life");
  filler.lifeRewardLowRankValue = Figure(low, "Reward", "MedievalWar_DragonChoice_Reward");
  filler.tributeLowRankValue =
      Figure(low, "Tribute", "MedievalWar_DragonChoice_Tribute", &filler.tributeLowRankIcon);
  filler.lowRankFooterSection =
      kit::Caption(card, "LowRankFooter", "MedievalWar_DragonChoice_LowRank").node;
}

void BuildMedievalWarDragonChooseTargetPopup(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarDragonChoseTargetPopupFiller>(popup);
  // Closing does not simply dismiss this popup: OnBackClicked leads to the tribute or to the
  // choice, depending on whether a target is set.
  const auto card = kit::PopupCard(
      popup, {.title = "MedievalWar_DragonTarget_Title",
              .onClose = {filler, &MedievalWarDragonChoseTargetPopupFiller::OnBackClicked}});
  navigation::ConnectFiller(popup, Head(popup, card));
  filler.eventTimer = Timer(card);
  kit::Caption(card, "Choose", "MedievalWar_DragonTarget_Choose");
  // The dragon goes to one rival: ticking another unticks the first.
  auto& oneRival = card.Add<ToggleGroup>();
  // Three rows are the most rivals this popup can show; Fill hides those left over. Rows join
  // fillers in screen order, and the first is the default target while the club has set none.
  for (int i = 0; i < 3; ++i) {
    const auto row = kit::ListRow(card, "Rival_" + std::to_string(i));
    auto& element = row.node.Add<MedievalWarDragonChoseTargetSingleElementFiller>();
    element.emblem = clubs::BuildEmblem(row, "Emblem", 56);
    const auto names = kit::Column(row, "Names", {.gap = 2});
    element.teamName = kit::Heading(names, "Name").Width(320);
    element.teamLife = kit::Caption(names, "Life");
    kit::Spacer(row);
    element.toggleReference = kit::Checkbox(
        row, "Toggle",
        {.onChange = {element,
                      &MedievalWarDragonChoseTargetSingleElementFiller::OnToggleValueChanged}});
    element.toggleReference->SetGroup(&oneRival);
    filler.fillers.Add(element);
  }
  kit::Button(card, "Confirm",
              {.label = "MedievalWar_DragonTarget_Confirm",
               .onClick = {filler, &MedievalWarDragonChoseTargetPopupFiller::OnChoiceButtonClick}});
}

void BuildMedievalWarDragonFeedPopup(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarDragonFeedPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "MedievalWar_DragonFeed_Title"});
  navigation::ConnectFiller(popup, Head(popup, card));
  filler.eventTimer = Timer(card);
  const auto stage = kit::Row(card, "Stage", {.gap = kit::kTight});
  const auto ring = Ring(stage, "Tribute");
  filler.feedDragonFillImage = ring;
  // The ring's parent is the whole picture, so the punch moves disc, ring and dragon together. The
  // same node is where the flying ingredient lands.
  filler.dragonContainer = ring->GetNode().Parent();
  filler.endPoint = filler.dragonContainer;
  filler.donationCounter = kit::Display(stage, "Counter");
  const auto own = kit::Row(card, "Owned", {.gap = 4});
  kit::Caption(own, "Label", "MedievalWar_DragonFeed_Owned");
  // Both this icon and the one beside the button go into ingredientIcons, so one load gives them
  // the same ingredient sprite.
  filler.ingredientIcons.Add(kit::Icon(own, "Icon", {.size = 48}));
  filler.ingredientsOwnedValue = kit::Heading(own, "Value");
  const auto high = kit::Row(card, "HighRank", {.gap = kit::kTight});
  // Fill shows this row only to members with enough grade; the others still see the counter and
  // what they own.
  filler.highRankArea = high.node;
  const auto give =
      kit::Button(high, "Feed",
                  {.label = "MedievalWar_DragonFeed_Give",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &MedievalWarDragonFeedPopupFiller::ButtonOnClick}});
  filler.ingredientIcons.Add(kit::Icon(high, "Icon", {.size = 48}));
  filler.ingredientsDonationValue = kit::Heading(high, "Amount");
  // The ingredient takes off from the give button, the place the player has just tapped.
  filler.startingPoint = give.node;
  // Placed on the screen node and left out of the layout, so that the tweens can move it freely
  // without a layout pulling it back. It starts at scale 0 and alpha 0, the same resting state
  // that Settle restores.
  const auto flying = kit::Icon(card.screen, "Flying", {.size = 96});
  flying.node.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  flying.node.SetLocalScale(0);
  flying.node.GetOrAdd<CanvasGroup>().alpha = 0;
  filler.ingredientToAnimate = flying;
  // Added to the popup after the card and inactive at first. Donate and Animate raise it; Settle
  // or a failed donation lowers it.
  filler.blocker = kit::Dimmer(popup).node;
  filler.blocker.SetActive(false);
}

void BuildMedievalWarDragonAttackPopup(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarDragonAttackPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "MedievalWar_DragonAttack_Title"});
  navigation::ConnectFiller(popup, Head(popup, card));
  filler.eventTimer = Timer(card);
  const auto stage = kit::Row(card, "Stage", {.gap = kit::kTight});
  // The same ring as the tribute's, but here it shows the health left and empties as the dragon is
  // hit.
  filler.attackDragonFillImage = Ring(stage, "Health");
  filler.life = kit::Display(stage, "Life");
  // Receives the filler's two cost handles. It has to run before the first Fill, which
  // dereferences bombCost without testing it.
  BuildMedievalWarMatchCost(card, filler.bombCost, filler.tokenCost);
  kit::Button(card, "Play",
              {.label = "MedievalWar_DragonAttack_Play",
               .hue = kit::Hue::Red,
               .onClick = {filler, &MedievalWarDragonAttackPopupFiller::StartMatch}});
}

}  // namespace tresk::club_wars
