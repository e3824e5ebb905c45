/*
 * Builds the node tree of one table's card and hands its pieces to a ChooseTableButtonLocked2,
 * whose Fill later writes texts and chooses what shows. BuildChooseTableButton lays out the
 * picture, title and tags, then calls a builder each for the prize, the unlocked and locked looks,
 * the closing time and the unlock progress. Slots are filled last, and the event's mark is
 * collected from them. CreateTableButton runs all this before its first Fill, so the handles which
 * Fill uses unchecked must be set here.
 */
#include "home/choose_table/choose_table_button.h"
#include "home/choose_table/choose_table_info.h"
#include "home/choose_table/jackpot_spin_controller.h"
#include "home/choose_table/table_row.h"
#include "match/reel/spin_background_mono.h"
#include "match/reel/tresk_spin_prize.h"
#include "navigation/slots.h"
#include "progression/super_mission/super_mission_stars.h"
#include "ui/kit/building.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"

namespace tresk::home {
namespace {

using TableButton = ChooseTableButtonLocked2;

// The blank cards of TableButtons::Show have this same size, so the row does not shift when a real
// card replaces one.
constexpr Vector2 kCardSize = TableRow::kCardSize;
/// The lower part of a table's card is plain felt.
constexpr Insets kFelt{.left = 36, .right = 36, .top = 340, .bottom = 40};
// Applies to both the reel and the window around it; the two must shrink alike to fit.
constexpr float kReelScale = 0.56f;

ChooseTableButton::Cost AddCost(const Node& parent, std::string name) {
  const auto amount = kit::Amount(parent, std::move(name));
  // Initialised by position: row, icon, then the text, which the amount converts to.
  return {amount.node, amount.icon, amount};
}

UnlockBar AddBar(const Node& parent) {
  // The bar itself converts to the slider, while its label is passed separately, in the order
  // UnlockBar declares them.
  const auto bar = kit::ProgressBar(parent, "Progress", {.hue = kit::Hue::Gold});
  return {bar.node, bar, bar.label};
}

/// A weighted table's reel is its prize, and says so above it, as the fixed amount does beside it.
/// A locked table's is grey as its picture, under the lock, and hides its amounts.
Handle<ChooseTableJackpotSpinController> BuildReel(const Node& felt, std::string name,
                                                   bool locked) {
  // Hidden until FillJackpots picks one of the two reels. The area takes the reduced size, since
  // the reel inside is built at full size and then scaled.
  const auto window = kit::Area(felt, std::move(name), match::kSpinPrizeSize * kReelScale).Hidden();
  const auto label = kit::Row(window, "Label", {.gap = 4}).At(anchor::kTop, {0, 26});
  if (locked) kit::Glyph(label, "Lock", "lock", {.size = 26});
  kit::Caption(label, "Text", "ChooseTable_Prize");
  const Node reel = window.node.AddChild("Reel");
  reel.SetLocalScale(Vector2{kReelScale, kReelScale});
  auto& controller = window.Add<ChooseTableJackpotSpinController>();
  auto& spin = match::BuildSpinPrize(reel);
  controller.spin = spin;
  controller.showSpinDelay = 0;
  if (locked) {
    // Its tiles stay grey, as nothing is won there yet.
    spin.spinBackgroundPrefab = [tile = spin.spinBackgroundPrefab](Node node) {
      // The former tile builder, copied into the capture before this closure replaces it, still
      // makes the tile; the lines below only repaint it.
      tile(node);
      auto& looks = *node.Get<match::SpinBackgroundMono>();
      // Blue and gold get one grey sprite, and below it one shadow, so the two kinds of tile look
      // alike.
      looks.blue = looks.gold = Sprite::Load(kit::SpriteOf("ui/kit/button", kit::Hue::Grey));
      looks.goldShadow = looks.blueShadow;
      looks.SetBlue(0);
    };
  }
  return controller;
}

// Makes four displays of the prize, the fixed amount, two reels and the super table's lines,
// between which FillJackpots chooses.
void BuildPrize(TableButton& table, const Node& felt) {
  const auto prize = kit::Row(felt, "Prize", {.gap = kit::kTight});
  kit::Caption(prize, "Label", "ChooseTable_Prize");
  // The coin is only a start: Show sets the icon of the jackpot's currency at each Fill.
  const auto icon = kit::Icon(prize, "Icon", {.sprite = "coin", .size = 56});
  table.jackpot = {prize.node, icon, kit::Title(prize, "Jackpot", {}, {.tone = kit::Tone::Gold})};

  table.jackpotSpin = BuildReel(felt, "Jackpots", false);
  table.lockedJackpotSpin = BuildReel(felt, "LockedJackpots", true);
  const Node lines = kit::Area(felt, "SuperJackpot", {160, 100}).Hidden().node;
  table.superJackpot = progression::BuildSuperMissionJackpotLines(lines, 3, 6);
}

void BuildUnlockedLook(TableButton& table, const Node& felt) {
  const auto look = kit::Column(felt, "Unlocked", {.gap = 12});
  // SetLocked switches this column as a whole, so whatever is added to it disappears while the
  // table is locked.
  table.unlockedLook = look.node;
  const auto costs = kit::Row(look, "Costs", {.gap = kit::kTight});
  kit::Caption(costs, "Label", "ChooseTable_Entry");
  table.bet = AddCost(costs, "Bet");
  table.fee = AddCost(costs, "Fee");
  table.goldenPassTableTicket = AddCost(costs, "GoldenTicket");
  // A line through the ticket's amount, while the extra pass lets the season's tables in free.
  table.goldenPassBarred =
      kit::detail::PaintOver(table.goldenPassTableTicket.row, "Barred", "ui/shapes/rounded_small",
                             Insets{.top = 26, .bottom = 26})
          .GetNode();
  // Stays off until FillSeasonPass finds both a ticket to pay and an extra pass.
  table.goldenPassBarred.SetActive(false);
  const auto end = kit::Row(look, "SeasonEnd", {.gap = kit::kTight}).Hidden();
  table.seasonEnd = end.node;
  kit::Icon(end, "Clock", {"clock", 32});
  table.timerText = kit::Caption(end, "Text", {}, {.oneLine = true});
  // Shares the row with the bet and the fee, in whose stead Fill shows it.
  table.freeIndicator = kit::Tag(costs, "Free", "ChooseTable_Free", kit::Hue::Blue).node;

  // Tap reads the stored table when pressed, so this wiring holds through every later Fill.
  const auto play = kit::Button(
      look, "PlayNow",
      {.label = "PlayNowBounce", .small = true, .onClick = {table, &ChooseTableButton::Tap}});
  table.playNowLabel = play.Width(280).label;
  table.playNowButton = play;
}

void BuildLockedLook(TableButton& table, const Node& card, const Node& corner, const Node& felt) {
  const auto lock = kit::Icon(card, "Lock", {"lock", 130}).At(anchor::kTop, {0, -96});
  const auto look = kit::Column(felt, "Locked", {.gap = kit::kTight});
  // The lock hangs on the card and the text in the felt, so the locked look takes two nodes. Any
  // further piece that follows the lock alone belongs in this list.
  table.lockedLooks = {lock.node, look.node};
  table.unlockText = kit::Body(look, "UnlockText");
  // Sits inside the locked look but is switched on its own too, as a table without an unlock
  // action has no progress to show.
  table.bar = AddBar(look);
  // Left out of lockedLooks on purpose of its narrower rule: it needs a pending date and an unlock
  // action besides the lock.
  table.unlockPreviewRibbon =
      kit::Tag(corner, "Preview", "ChooseTable_Preview", kit::Hue::Gold).node;

  // Also outside lockedLooks, because it follows the date and the snapping of the row; SetLocked
  // would otherwise show it on every locked card.
  const auto calendar = kit::Card(card, "Calendar", {.gap = 0}).Width(230).Hidden();
  table.calendar = calendar.At(anchor::kTop, {0, -84}).node;
  table.calendarMonth =
      kit::Heading(calendar, "Month", {}, {.tone = kit::Tone::Bad, .oneLine = true});
  table.calendarDay = kit::Title(calendar, "Day");
  kit::Appear(calendar);
}

void BuildExpiration(TableButton& table, const Node& card) {
  // The component and its timer go on the table's own node, while the row that they show hangs on
  // the card.
  auto& info = table.GetNode().Add<ChooseTableInfoMono>();
  const auto row = kit::Row(card, "Expiration", {.gap = kit::kTight}).At(anchor::kTop, {0, 48});
  kit::Icon(row, "Clock", {"clock", 40});
  kit::Caption(row, "Label", "ChooseTable_ClosesIn", {.oneLine = true});
  info.expirationObj = row.node;
  info.expirationText = kit::Number(row, "Time");
  info.internalTimer = table.GetNode().Add<ui::TimerController>();
  // Needed on every card, even for tables that never close, since Fill calls it without a check.
  table.chooseInfo = info;
}

void BuildUnlockAction(TableButton& table, const Node& card) {
  const auto box = kit::Column(card, "NextTable", {.gap = 4}).Width(kCardSize.x).Hidden();
  // Hangs below the card's bottom edge, outside its picture, and shows once FillUnlockAction finds
  // wins missing.
  table.unlockActionContainer = box.At(anchor::kBottom, {0, -84}).node;
  table.unlockActionTitle = kit::Caption(box, "Title", {}, {.oneLine = true});
  table.unlockActionBar = AddBar(box);
}

}  // namespace

void BuildChooseTableButton(Node node, const match::NewTableGraphic& graphic) {
  // Comes first, because the taps and handles below are bound to this component.
  auto& table = node.Add<TableButton>();
  kit::Box(node).Size(kCardSize.x, kCardSize.y);

  const auto card = kit::Layer(node, "Card");
  table.picture = card.Add<Image>(graphic.SpriteOf("card"));
  table.button = kit::Tappable(card, {table, &ChooseTableButton::Tap});
  table.title = kit::Ribbon(card, "Name").Width(330).At(anchor::kTop, {0, -TableRow::kNameTop});
  constexpr float kInset = TableRow::kTagsInset;
  const auto mode =
      kit::Tag(card, "Length", {}, kit::Hue::Wood).At(anchor::kTopLeft, {kInset, -kInset});
  table.modeTag = mode.node;
  table.labelMode = mode;
  // Takes the same spot as the length tag; Fill shows exactly one of the two.
  table.quickMatch =
      kit::Tag(card, "Quick", "ChooseTable_Quick").At(anchor::kTopLeft, {kInset, -kInset}).node;

  // The same places have tables for two players and for Treskone.
  const auto corner = kit::Column(card, "Corner", {.gap = kit::kTight, .align = anchor::kRight})
                          .At(anchor::kTopRight, {-kInset, -kInset});
  // Its column is named "Corner", which ShowVideoMultiplierBadge looks up to hang its badge there,
  // so a new name has to be changed in both.
  const auto players = kit::Tag(corner, "Players", {}, kit::Hue::Blue);
  table.playersTag = players.node;
  table.players = players;

  const auto felt = kit::Column(card, "Felt", {.gap = kit::kTight}).Fill(kFelt);
  // The calls set the order down the felt: the prize first, then the unlocked and locked looks, of
  // which SetLocked shows one.
  BuildPrize(table, felt);
  BuildUnlockedLook(table, felt);
  BuildLockedLook(table, card, corner, felt);
  BuildExpiration(table, card);
  BuildUnlockAction(table, card);
  using navigation::TableCardPart;
  // Filled after the players tag, so whatever the slot adds comes below it in the column.
  navigation::FillSlot<TableCardPart>(navigation::TableCardSlot::Corner, corner, node);
  // Read only after the slot is filled, when the parts may have been added. Without them the
  // cockade stays empty, which Fill allows for.
  if (const auto parts = node.Get<navigation::TableCardParts>()) {
    table.specialEventCockade = parts->eventMark;
  }
}

}  // namespace tresk::home
