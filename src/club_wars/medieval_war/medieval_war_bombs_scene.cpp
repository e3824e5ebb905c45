/*
 * Builds the nodes behind the bombs' top bar item, prize tile and gain flight, and registers the
 * builders with the app. A builder adds its component to the node and fills the public fields that
 * the component's own code reads later. MakeBombsTarget stands apart from them, so that a balance
 * elsewhere can receive the flying bombs in the same way as the top bar's chip.
 */
#include "club_wars/medieval_war/medieval_war_bombs.h"
#include "club_wars/medieval_war/medieval_war_store.h"
#include "navigation/navigator.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/material.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/prizes/prize_tiles.h"
#include "store/top_bar/top_bar.h"
#include "ui/currency_gain/gain_flight.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {
namespace {

constexpr char kBombsItemId[] = "extraItemBombs";
constexpr float kItemWidth = 220;

// Under the balances at the top right of home, where the string of lights leaves room.
void BuildBombsTopBarItem(Node node) {
  auto& item = node.Add<BombsExtraItem>();
  item.extraItemId = kBombsItemId;
  // Bombs count in the two highest divisions.
  item.coloredForDivisions = {"division3", "division4"};
  item.AddPanel({navigation::kHomePanel});
  const Node row =
      store::FurnishTopBarItem(item, anchor::kTopRight, kItemWidth, kit::kTopBarHeight);
  const auto chip = kit::CurrencyChip(row, "TopBarBombs", {.icon = kBombIcon, .width = 148});
  item.bombsText = chip;
  // The picture and the item share this one material, so Fill recolours the picture by changing a
  // single value. It starts at 1, grey, and stays so until a fill finds a config and a division
  // that counts.
  item.bombGrayscale = Material::Greyscale(1);
  chip.icon->material = item.bombGrayscale;
  MakeBombsTarget(chip.node, chip);
  item.infoBalloonButton = kit::IconButton(
      row, "BombsInfo",
      {.icon = "info", .size = 56, .onClick = {item, &BombsExtraItem::ToggleBalloon}});

  // Measured from the top right corner: one gap to the left and two bar heights down.
  const auto balloon = kit::Balloon(node, "BombsBalloon", 400)
                           .At(anchor::kTopRight, {-kit::kGap, -(2 * kit::kTopBarHeight)});
  balloon.tail.SetActive(false);  // it hangs below the item, not above a point
  item.balloonText = kit::Body(balloon, "BombsBalloonText");
  item.balloon = balloon.node;
}

void BuildBombsPrizeTile(Node node) {
  auto& element = store::AddPrizeTile<BombsPrizeElement>(node, kBombIcon).element;
  element.registerCGASource = true;
}

void BuildBombsGain(Node gain) {
  ui::CoverForGain(gain);
  auto& animation = gain.Add<BombsCurrencyGainAnimation>();
  animation.content = gain.AddChild("Content");
  // The flight has five icons whatever the amount gained.
  for (int i = 0; i < 5; ++i) {
    const Node icon = animation.content.AddChild("Bomb");
    // With both anchors on one corner the icon keeps its size and moves by its position, instead
    // of stretching with Content.
    icon.SetAnchors({0, 0}, {0, 0});
    kit::Icon(icon, "BombIcon", {.sprite = kBombIcon, .size = 64});
    // The same list goes to the flight below and to SetIcons when the animation is set up, so an
    // icon missing from it would reach neither.
    animation.images.Add(icon);
  }
  ui::BuildGainFlight(gain, animation, animation.images);
}

}  // namespace

void MakeBombsTarget(Node chip, Handle<Text> label) {
  // The chip is both what the gain animates and its container, while the label is what the
  // counting figure is written to.
  auto& target = chip.Add<BombCurrencyAnimationTarget>();
  target.animationTarget = chip;
  target.container = chip;
  target.label = label;
  // The balance swells a little while the bombs land.
  chip.Add<Animator>(AnimatorController().Switch("Visible", {anim::Scale(1).To(1.12f, 0.15f)},
                                                 {anim::Scale(1.12f).To(1, 0.15f)}));
}

void InstallBombs(AppBuilder& app) {
  store::AddTopBarItem(app, {"WarBombs", BuildBombsTopBarItem});
  store::AddPrizeTemplate(app, "WarBomb", BuildBombsPrizeTile);
  app.Add(store::CurrencyGainTemplate{ui::CurrencyType::Bombs, BuildBombsGain,
                                      store::CurrencyGainTemplate::Place::OutsideMatch});
}

}  // namespace tresk::club_wars
