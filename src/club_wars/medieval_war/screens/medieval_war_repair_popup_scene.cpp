/*
 * Lays out the two repair popups and hands their nodes to the fillers. The donation popup stacks
 * the stone's price and the player's stock, the repair's time and health, the bar, the own stones
 * and two versions of the donate button. Over them lie a flying stone and a blocker, both out of
 * sight until a donation. Numbers, prices and the ingredient's icon are left blank here and come
 * with the filler's Fill. The second popup is a countdown that closes itself when it ends.
 */
#include "club_wars/medieval_war/screens/medieval_war_repair_popup.h"
#include "navigation/screens.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {
namespace {

// An empty row that carries the prize filler. The popup has three, and Fill gives them the same
// stone cost.
Handle<store::ExtendedPrizeFiller> Price(Node parent, std::string name) {
  return kit::Row(parent, std::move(name), {.gap = 4}).node.Add<store::ExtendedPrizeFiller>();
}

}  // namespace

void BuildMedievalWarRepairPopup(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarRepairPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "MedievalWar_Repair_Title"});
  const auto scroll = kit::Column(card, "Scroll", {.gap = kit::kTight});
  // The animator moves the column inside the card, and ToggleScroll drives it through its bool.
  filler.animator = kit::ShowHide(scroll.node, {.entrance = kit::Entrance::FromTop});

  const auto stone = kit::Row(scroll, "Stone", {.gap = kit::kTight});
  // Kept as the place where the flight begins: ResetRock copies its position to the flying stone.
  filler.startingPoint =
      kit::Icon(stone, "Rock", {.sprite = "club_wars/medieval_war/stone", .size = 120}).node;
  const auto cost = kit::Column(stone, "Cost", {.gap = 4});
  kit::Caption(cost, "CostLabel", "MedievalWar_Repair_StoneCost");
  filler.rockCostFiller = Price(cost, "RockCost");
  const auto stock = kit::Row(cost, "Stock", {.gap = 4});
  // Made without a sprite: LoadIcon sets it when the ingredients bundle has loaded.
  filler.ingredientImage = kit::Icon(stock, "Ingredient", {.size = 48});
  filler.ingredientText = kit::Body(stock, "Quantity");

  const auto info = kit::Row(scroll, "Info", {.gap = kit::kTight});
  kit::Glyph(info, "AnvilIcon", "clock");
  filler.anvilTimer = kit::Body(info, "Anvil");
  kit::Glyph(info, "HealthIcon", "heart");
  filler.healthFiller = kit::Body(info, "Health");

  const auto progress = kit::Row(scroll, "Progress", {.gap = kit::kTight});
  filler.rockSlider =
      kit::Icon(progress, "SliderRock", {.sprite = "club_wars/medieval_war/stone", .size = 64})
          .node;
  const auto bar = kit::ProgressBar(progress, "Slider", {.hue = kit::Hue::Green});
  bar.Grow();
  filler.donationSlider = bar;
  // The bar's own label shows the club's count, such as "4/20".
  filler.donationValue = bar.label;
  // The flight ends at the stone beside the bar, the same node that is punched on landing and set
  // back to scale 1 afterwards.
  filler.endPoint = filler.rockSlider;

  const auto mine = kit::Row(scroll, "Mine", {.gap = kit::kTight});
  kit::Caption(mine, "MineLabel", "MedievalWar_Repair_YourStones");
  filler.donationsText = kit::Body(mine, "Donations");

  // Both versions share this column, and Fill shows one and hides the other.
  const auto buttons = kit::Column(scroll, "Buttons", {.gap = 0});
  const auto enabled = kit::Row(buttons, "Enabled", {.gap = kit::kTight});
  kit::Button(enabled, "Donate",
              {.label = "MedievalWar_Repair_Donate",
               .onClick = {filler, &MedievalWarRepairPopupFiller::ButtonOnClick}});
  filler.buttonPriceFiller = Price(enabled, "Price");
  // The handle is the whole row, not the button, so the price next to it is shown and hidden with
  // it.
  filler.donateButton = enabled.node;
  const auto disabled = kit::Row(buttons, "Disabled", {.gap = kit::kTight});
  kit::Button(disabled, "Donate",
              {.label = "MedievalWar_Repair_Donate",
               .hue = kit::Hue::Wood,
               .onClick = {filler, &MedievalWarRepairPopupFiller::DisabledButtonOnClick}});
  filler.buttonPriceDisabledFiller = Price(disabled, "Price");
  filler.donateButtonDisabled = disabled.node;
  // Hidden from the start, so the two buttons don't show together before the first Fill.
  disabled.node.SetActive(false);

  // The stone that flies into the bar, over everything else of the card.
  filler.rockToAnimate =
      kit::Icon(card.screen, "FlyingRock", {.sprite = "club_wars/medieval_war/stone", .size = 120})
          .node;
  // Scale 0 keeps the stone invisible until the first flight, as ResetRock does between flights.
  filler.rockToAnimate.SetLocalScale(0);
  // Added to the popup after the card. The filler turns it on while a donation is sent and its
  // stone flies, and off again on failure or at the end.
  filler.blocker = kit::Dimmer(popup).node;
  filler.blocker.SetActive(false);
}

void BuildMedievalWarRepairInProgressPopup(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarRepairProgressFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "MedievalWar_RepairInProgress_Title"});
  kit::Picture(card, "Art", "club_wars/medieval_war/castle", 200);
  kit::Body(card, "Message", "MedievalWar_RepairInProgress_Message");
  filler.timer = kit::Countdown(card, "Timer");
  // Subscribed once, at build time, so a Fill that sets the timer again doesn't add a second call
  // to Ended.
  filler.timer->OnEndTimer.Subscribe(filler, &MedievalWarRepairProgressFiller::Ended);
}

}  // namespace tresk::club_wars
