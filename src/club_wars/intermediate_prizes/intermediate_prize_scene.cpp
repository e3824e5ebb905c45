#include "club_wars/intermediate_prizes/intermediate_prize_screens.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/price_labels.h"
#include "store/currency/currency_panel.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/building.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {
namespace {

// Two prize tiles, as large as the store's, and their mark: a rung may pay two things at once.
constexpr float kPrizeTile = 140;
constexpr float kMark = 32;
constexpr float kRungWidth = 2 * kPrizeTile + 4 + 4 + kMark;

Node Fixed(Node node) {
  node.GetOrAdd<LayoutElement>().SetMinWidth(kRungWidth);
  node.GetOrAdd<LayoutElement>().SetPreferredWidth(kRungWidth);
  return node;
}

IntermediatePrizeUI BuildPart(Node parent, std::string name, bool paid) {
  const auto row = kit::Row(parent, std::move(name), {.gap = 4});
  IntermediatePrizeUI part;
  part.filler = kit::Row(row, "Prizes", {.gap = 4}).node.Add<store::ExtendedPrizeFiller>();
  part.quantity = kit::Caption(row, "Quantity");
  part.quantity->GetNode().SetActive(false);
  const auto marks = kit::Column(row, "Marks", {.gap = 4});
  part.locked = kit::Glyph(marks, "Locked", "lock",
                           {.size = 32, .tone = paid ? kit::Tone::Bad : kit::Tone::Normal})
                    .node;
  part.unlocked = kit::Glyph(marks, "Unlocked", "check", {.size = 32}).node;
  part.smokeParticle = kit::Rays(row, 60).node;
  part.smokeParticle.SetActive(false);
  return part;
}

}  // namespace

IntermediatePrizeTemplates StockIntermediatePrizeTemplates() {
  return {
      .prizeFillerPrefab =
          [](Node parent) {
            const auto column = kit::Column(parent, "Rung", {.gap = 4});
            Fixed(column.node);
            auto& filler = column.node.Add<IntermediatePrizeFiller>();
            filler.prizeFree = BuildPart(column, "Free", false);
            filler.prizeIAP = BuildPart(column, "Paid", true);
            const auto bar = kit::ProgressBar(column, "Bar", {.hue = kit::Hue::Green});
            filler.slider = bar;
            filler.thresholdInfo = bar.label;
            return Handle<IntermediatePrizeFiller>(filler);
          },
      .centerPrefab =
          [](Node parent) {
            const auto row = kit::Row(parent, "Center", {.gap = 4});
            Fixed(row.node);
            auto& center = row.node.Add<IntermediatePrizeCenterComponent>();
            center.thresholdLocked = kit::Glyph(row, "Locked", "lock", {.size = 32}).node;
            center.thresholdUnlocked = kit::Glyph(row, "Unlocked", "check", {.size = 32}).node;
            return Handle<IntermediatePrizeCenterComponent>(center);
          },
      .balloonsPrefab =
          [](Node parent) {
            const auto row = kit::Row(parent, "Balloons", {.gap = 4});
            Fixed(row.node);
            auto& balloons = row.node.Add<IntermediatePrizeBalloonComponent>();
            const auto free = kit::Button(row, "RedeemFree",
                                          {.label = "IntermediatePrizes_Redeem", .small = true});
            balloons.freeContainer = free.node;
            balloons.redeemFree = free;
            const auto paid = kit::Button(
                row, "RedeemPaid",
                {.label = "IntermediatePrizes_Redeem", .hue = kit::Hue::Gold, .small = true});
            balloons.iapContainer = paid.node;
            balloons.redeemIAP = paid;
            return Handle<IntermediatePrizeBalloonComponent>(balloons);
          },
      .iapPrefab =
          [](Node parent) {
            const auto column = kit::Column(parent, "Rung", {.gap = 4});
            auto& filler = column.node.Add<IntermediateIAPPrizeFiller>();
            // A prize not yet reached lies in the shade, and the lock says the paid track is
            // not bought: two locks side by side did not tell which was which.
            const auto prize = kit::Column(column, "Prize", {.gap = 0});
            filler.filler =
                kit::Row(prize, "Prizes", {.gap = 4}).node.Add<store::ExtendedPrizeFiller>();
            auto& shade = kit::detail::PaintOver(prize, "Shade", "ui/kit/tile");
            shade.color = Color::Hex(0x06100a, 0.55f);
            filler.backLocked = shade.GetNode();
            const auto marks = kit::Row(column, "Marks", {.gap = 4});
            filler.locked =
                kit::Glyph(marks, "Locked", "lock", {.size = 32, .tone = kit::Tone::Bad}).node;
            filler.unlocked = kit::Glyph(marks, "Unlocked", "check", {.size = 32}).node;
            return Handle<IntermediateIAPPrizeFiller>(filler);
          },
  };
}

IntermediatePrizeDrawer& BuildIntermediatePrizeDrawer(Node parent, Action<> restart) {
  const auto card = kit::Card(parent, "IntermediatePrizes", {.gap = kit::kTight});
  auto& drawer = card.node.Add<IntermediatePrizeDrawer>();
  drawer.templates = StockIntermediatePrizeTemplates();
  // As wide as its buttons, so that the badge on its corner stands on the last one shown: the
  // paid track's while it is sold, the drawer's own once it is bought.
  const auto head = kit::detail::CompactRow(card, "Head", {.gap = kit::kTight});
  kit::SecondaryButton(head, "Toggle",
                       {.label = "IntermediatePrizes_Title",
                        .small = true,
                        .onClick = {drawer, &IntermediatePrizeDrawer::ToggleDrawer}});
  // The whole badge comes and goes, not only its count: an empty one would still show a red dot.
  const auto badge = kit::Badge(head, "IapCount");
  drawer.iapNotificationText = badge;
  drawer.iapNotification = badge.node;
  drawer.prizeNotCompleted = kit::Column(card, "NotCompleted", {.gap = 4}).node;
  const auto scroll =
      kit::ScrollList(drawer.prizeNotCompleted, "Ladder", {.horizontal = true, .gap = 0});
  // As tall as its rows: the redeem buttons (72), the marks (32), the rungs' two prizes and their
  // bars (360) and the two gaps. A shorter ladder cut the buttons and the bars in half.
  scroll.node.GetOrAdd<LayoutElement>().SetMinHeight(472);
  drawer.prizesRect = scroll;
  const auto rows = kit::Column(scroll, "Rows", {.gap = 4});
  drawer.contentBalloon = kit::Row(rows, "Balloons", {.gap = 8}).node;
  drawer.contentCenter = kit::Row(rows, "Centers", {.gap = 8}).node;
  drawer.contentMain = kit::Row(rows, "Main", {.gap = 8}).node;
  drawer.prizeCompleted = kit::Column(card, "Completed", {.gap = 4}).node;
  kit::Body(drawer.prizeCompleted, "Done", "IntermediatePrizes_AllRedeemed");
  const auto button = kit::Button(drawer.prizeCompleted, "Restart",
                                  {.label = "IntermediatePrizes_Restart",
                                   .hue = kit::Hue::Gold,
                                   .onClick = std::move(restart)});
  const auto price = kit::Amount(button.node, "Price", "token");
  auto& setter = price.node.Add<store::SingleItemPriceSetter>();
  auto& panel = price.node.Add<store::CurrencyPanel>();
  panel.value = price;
  panel.icons.Add(price.icon);
  setter.currencyPanel = panel;
  drawer.restartButtonPriceSetter = setter;
  drawer.prizeCompleted.SetActive(false);
  // Closed until the player opens it.
  drawer.IsOpened = false;
  drawer.prizeNotCompleted.SetActive(false);
  return drawer;
}

Node BuildPaidTrackButton(IntermediatePrizeDrawer& drawer, Action<> open) {
  const Node button =
      kit::SecondaryButton(
          drawer.GetNode().Find("Head"), "PaidTrack",
          {.label = "IntermediatePrizes_PaidTrack", .small = true, .onClick = std::move(open)})
          .node;
  // Drawn after the button, which would cover it.
  if (drawer.iapNotification) drawer.iapNotification.SetAsLastSibling();
  return button;
}

}  // namespace tresk::club_wars
