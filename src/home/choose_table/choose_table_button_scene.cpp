#include "home/choose_table/choose_table_button.h"
#include "home/choose_table/choose_table_controller.h"
#include "ui/kit/kit.h"

namespace tresk::home {
namespace {

constexpr Vector2 kCardSize{ChooseTableController::scrollElementWidthP, 624};
/// The lower part of a table's card is plain felt.
constexpr Insets kFelt{30, 30, 340, 40};

ChooseTableButton::Cost AddCost(const Node& parent, std::string name) {
  const auto amount = kit::Amount(parent, std::move(name));
  return {amount.node, amount.icon, amount};
}

void BuildUnlockedLook(ChooseTableButtonLocked2& table, const Node& card) {
  const auto look = kit::Column(card, "Unlocked", {.gap = 4}).Fill(kFelt);
  table.unlockedLook = look.node;
  table.labelMode = kit::Caption(look, "PrizeLabel");
  const auto prize = kit::Row(look, "Prize", {.gap = kit::kTight});
  const auto icon = kit::Icon(prize, "Icon", {.sprite = "coin", .size = 56});
  table.jackpot = {prize.node, icon, kit::Title(prize, "Jackpot", {}, {.tone = kit::Tone::Gold})};

  const auto costs = kit::Row(look, "Costs", {.gap = kit::kTight});
  kit::Caption(costs, "Label", "ChooseTable_Entry");
  table.bet = AddCost(costs, "Bet");
  table.fee = AddCost(costs, "Fee");
  table.freeIndicator = kit::Tag(costs, "Free", "ChooseTable_Free", kit::Hue::Blue).node;
  table.expirationText = kit::Caption(look, "Expiration");

  kit::Space(look, kit::kTight);
  const auto play = kit::Button(look, "PlayNow", {.label = "PlayNowBounce", .small = true});
  table.playNowLabel = play.label;
  play->onClick.Subscribe(table, [&table] { table.button->onClick.Raise(); });
}

void BuildLockedLook(ChooseTableButtonLocked2& table, const Node& card) {
  const auto look = kit::Column(card, "Locked", {.gap = kit::kTight}).Fill(kFelt);
  table.lockedLook = look.node;
  kit::Icon(look, "Lock", {.sprite = "lock", .size = 76});
  table.unlockText = kit::Body(look, "UnlockText");
  const auto bar = kit::ProgressBar(look, "Progress", {.hue = kit::Hue::Gold});
  table.barObject = bar.node;
  table.slider = bar;
  table.sliderText = bar.label;
  table.calendar = kit::Caption(look, "Calendar");
}

}  // namespace

void BuildChooseTableButton(Node node, const NewTableGraphic& graphic) {
  auto& table = node.Add<ChooseTableButtonLocked2>();
  kit::Box(node).Size(kCardSize.x, kCardSize.y);

  const auto card = kit::Layer(node, "Card");
  table.picture = card.Add<Image>(graphic.SpriteOf("card"));
  table.button = kit::Tappable(card);
  table.title = kit::Ribbon(card, "Name").Width(330).At(anchor::kTop, {0, -262});
  table.quickMatch =
      kit::Tag(card, "Quick", "ChooseTable_Quick").At(anchor::kTopRight, {-24, -24}).node;
  BuildUnlockedLook(table, card);
  BuildLockedLook(table, card);
}

}  // namespace tresk::home
