/*
 * Builds the node trees of the season pass: the panel with its list of tiers, the prize tiles, two
 * forms of the tour, the popups, the overlays for prizes won and the home button. A builder
 * typically adds a filler component to its root, makes the widgets with `kit` and stores handles
 * to them in the filler, which later shows data through those handles and receives the taps. No
 * season data is read here, so texts and pictures that depend on it start blank or with a
 * placeholder, and parts shown on occasion start inactive. Tier cells and prize tiles are handed
 * over as templates, to be run when one is needed. Some nodes are found again by name, so their
 * names matter as much as their place.
 */
#include <functional>

#include "chat/emoji/emoji_picker.h"
#include "clubs/screens/team_maintenance_view.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/text/text.h"
#include "progression/season_pass/event_conditions.h"
#include "progression/season_pass/season_pass_ftue.h"
#include "progression/season_pass/season_pass_linear_ftue.h"
#include "progression/season_pass/season_pass_scenes.h"
#include "progression/season_pass/season_pass_screens.h"
#include "progression/season_pass/season_pass_tiers.h"
#include "store/catalogue/price_labels.h"
#include "store/currency/currency_panel.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/top_bar/top_bar.h"
#include "ui/animation/animator_proxy.h"
#include "ui/animation/state_handler.h"
#include "ui/counters/slider_value_animator.h"
#include "ui/currency_gain/gain_flight.h"
#include "ui/kit/kit.h"
#include "ui/stock/stock.h"
#include "ui/time/timer_controller.h"
#include "ui/time/timer_views.h"

namespace tresk::progression {
namespace {

// A cell has to hold a lane: the 150 of the tile, the 10 added by `BuildLane` and twice the card's
// padding of 6 make 172, within 190. Raising `kLaneSize` by more than 18 calls for a higher cell.
constexpr float kCellHeight = 190;
constexpr float kLaneSize = 150;

// An empty row for prizes, filled later through the returned component. The tour's slider page and
// the chest preview balloon share it.
Handle<store::ExtendedPrizeFiller> Prizes(Node parent, std::string name) {
  return kit::Row(parent, std::move(name), {.gap = kit::kTight})
      .node.Add<store::ExtendedPrizeFiller>();
}

/// A canvas of its own, so that the tour can lift what it holds above its shade.
Handle<Canvas> OwnCanvas(Node node) {
  auto& canvas = node.Add<Canvas>(Sorting{"BasePanel", 0});
  // With the override off, what the canvas holds keeps its ordinary place in the panel's drawing
  // order until something turns the override on.
  canvas.overrideSorting = false;
  return canvas;
}

// The prize elements of a lane.

void BuildPrizeFrame(Node node, SeasonPassPrizeBase& prize) {
  // The node may come with a layout element, as one made by a `kit` box can, so an existing one is
  // reused. The callers add the prize's own picture after this frame, which leaves the background
  // behind it.
  auto& size = node.GetOrAdd<LayoutElement>();
  size.SetMinWidth(kLaneSize);
  size.SetMinHeight(kLaneSize);
  prize.behindChestBg = kit::Picture(node, "Background", "ui/kit/well").Fill().node.Get<Image>();
}

void BuildChestElement(Node node, bool final) {
  // The final chest derives from the plain one, so one reference serves both and the rest of the
  // tile is built alike. The component has to be chosen here, as it decides what happens after a
  // redeem.
  SeasonPassPrizeChest& prize =
      final ? node.Add<SeasonPassPrizeFinalChest>() : node.Add<SeasonPassPrizeChest>();
  BuildPrizeFrame(node, prize);
  // The picture and the chest's layer are both made, since whether the prize is a chest is known
  // only from the data of the fill.
  prize.chestPreview = kit::Icon(node, "Preview", {.size = 96});
  // The chest fits the tile by itself, its glow within it and its picture the preview's size.
  prize.chestContainer = kit::Layer(node, "Chest").node;
}

void BuildEmojiElement(Node node) {
  auto& prize = node.Add<SeasonPassPrizeEmoji>();
  BuildPrizeFrame(node, prize);
  prize.emojiFiller = chat::BuildEmojiPickerCell(node, "Emoji", 110, {});
  // The emoji comes at half its size, as in a picker's deck: here it stands as large as the other
  // prizes' icons.
  prize.emojiFiller->emojiContainer.SetLocalScale(2);
}

void BuildTreskAnimationElement(Node node) {
  auto& prize = node.Add<SeasonPassPrizeTreskAnimation>();
  BuildPrizeFrame(node, prize);
  prize.treskAnimationPreview = kit::Icon(node, "Preview", {.size = 110});
}

/// A lane of a tier: its prize, the marks of its status, and the tap on it.
Node BuildLane(Node row, SeasonPassScrollElement& cell, const char* lane,
               SeasonPassScrollElement::LaneMarks& marks) {
  // The tap area is 170 by 160, a little larger than the 150 tile, which leaves the marks some
  // room at its edges.
  const auto area = kit::Area(row, lane, {kLaneSize + 20, kLaneSize + 10});
  // Left empty here and returned, for the tier's prize element to be placed in it later. It is
  // made before the marks so that they lie over the prize.
  const Node prize = kit::Layer(area, "Prize").node;
  // The tap keeps the `lane` pointer itself and not a copy of the text, so a caller must pass a
  // string that outlives the cell. Both calls pass literals, and the same text names the area and
  // tells `ChestClicked` which track was tapped.
  kit::Tappable(area.node, {cell, [&cell, lane] { cell.ChestClicked(lane); }});
  marks.redeemable = kit::Tag(area, "Redeem", "SeasonPass_Redeem", kit::Hue::Green)
                         .At(anchor::kBottom, {0, 4})
                         .node;
  // The check and the lock share the top right corner, as a chest has one status at a time and is
  // not both redeemed and locked.
  marks.redeemed = kit::Glyph(area, "Redeemed", "check", {.size = 48, .tone = kit::Tone::Good})
                       .At(anchor::kTopRight, {-6, -6})
                       .node;
  marks.locked = kit::Glyph(area, "Locked", "lock", {.size = 40, .tone = kit::Tone::Muted})
                     .At(anchor::kTopRight, {-6, -6})
                     .node;
  return prize;
}

// Builds one row of the list: the tier's number on the left, then the standard lane and the extra
// lane. `look` names the card and is the one thing in which the first, middle and last cells
// differ here.
void BuildTierCell(Node node, const char* look) {
  node.GetOrAdd<LayoutElement>().SetMinHeight(kCellHeight);
  auto& cell = node.Add<SeasonPassScrollElement>();
  // The height is given twice, to the layout just above and to the element itself, and the two
  // must agree.
  cell.height = kCellHeight;
  const auto card = kit::Card(node, look, {.gap = 0, .padding = Insets::All(6)});
  // Made before the row, so the gold lies behind the tier's number and its prizes.
  cell.highlight = kit::Picture(card, "Highlight", "ui/kit/row_gold").Fill().node;
  const auto row = kit::Row(card, "Row", {.gap = kit::kTight});
  const auto number = kit::Column(row, "Tier", {.gap = 0});
  number.node.GetOrAdd<LayoutElement>().SetMinWidth(110);
  // The number's column has a tap of its own, apart from the taps of the two lanes beside it.
  kit::Tappable(number.node, {cell, &SeasonPassScrollElement::TierClicked});
  kit::Caption(number, "Label", "SeasonPass_Tier");
  cell.tierNumber = kit::Display(number, "Number");
  cell.timer = kit::Countdown(number, "Unlock");
  // The next tier to open shows its lock beside its caption, out of the column's flow, which its
  // countdown fills.
  cell.topLock =
      kit::Glyph(number, "Lock", "lock", {.size = 40}).At(anchor::kTopRight, {-4, -4}).node;
  cell.topLockCanvas = OwnCanvas(cell.topLock);
  // `BuildLane` fills in the marks and returns the prize's layer, whose parent is the lane's tap
  // area. The canvas below is put on that parent, so a node inserted between the two would leave
  // the tap and the marks out of the lift.
  cell.standardChestContainer = BuildLane(row, cell, "Standard", cell.standardMarks);
  // A lane's redeem button is the whole lane: its tap, its prize and its marks lift together.
  cell.redeemButtonCanvas = OwnCanvas(cell.standardChestContainer.Parent());
  cell.extraChestContainer = BuildLane(row, cell, "Extra", cell.extraMarks);
  cell.extraRedeemButtonCanvas = OwnCanvas(cell.extraChestContainer.Parent());
  // The tier in progress glows; the golden prize pulses while it unlocks.
  auto& animator = card.node.Add<Animator>(
      AnimatorController()
          .Switch("Highlighted", {anim::Active(false).Set(true, 0).Of(cell.highlight)},
                  {anim::Active(true).Set(false, 0).Of(cell.highlight)})
          .Layer()
          .Switch("extraChestUnlocking",
                  {anim::Scale(1, 1)
                       .To({1.15F, 1.15F}, 0.4F)
                       .To({1, 1}, 0.4F)
                       .Of(cell.extraChestContainer)},
                  {anim::Scale(1, 1).Of(cell.extraChestContainer)})
          .Int("FreeChest")
          .Int("ExtraChest")
          .Int("Tier"));
  // The cell holds this proxy rather than the animator and reaches the animator through it. The
  // two sit together on the card, beside the parameters named above, whose names are the contract
  // with whatever sets them.
  auto& states = card.node.Add<ui::AnimatorProxy>();
  states.animator = animator;
  cell.animator = states;
}

// The panel.

void BuildHeader(Node column, SeasonPassFiller& filler) {
  const auto header = kit::Area(column, "Header", {720, 300});
  filler.backgroundImage =
      kit::Picture(header, "Background", "ui/backdrop").Fill().node.Get<Image>();
  const auto over = kit::Glass(header, "Over", {.gap = 4, .padding = Insets::Symmetric(20, 8)})
                        .At(anchor::kCenter, {0, 30});
  filler.title = kit::Title(over, "Title", {}, {.tone = kit::Tone::Gold});
  const auto ends = kit::Row(over, "Ends", {.gap = kit::kTight});
  filler.titleTimerLabel = kit::Caption(ends, "Label", "SeasonPass_EndsIn");
  const auto countdown = kit::Countdown(ends, "Countdown");
  filler.eventEndTimer = countdown;
  // The countdown to the next unlock has no face: it only has to run, so that its end refreshes
  // the panel.
  filler.hiddenTimer = header.node.AddChild("NextUnlock").Add<ui::TimerController>();
  const auto bar =
      kit::Row(column, "Pass", {.gap = kit::kTight, .padding = Insets::Symmetric(16, 4)});
  // The tier, the bar and its end marks share one container, so the whole progress can be shown or
  // hidden in one step, and the trophies beside it separately.
  filler.sliderContainer = kit::Row(bar, "Progress", {.gap = kit::kTight}).node;
  filler.currentTier = kit::Display(filler.sliderContainer, "Tier");
  const auto progress = kit::ProgressBar(filler.sliderContainer, "Bar", {.hue = kit::Hue::Gold});
  progress.Width(260);
  filler.progressSlider = progress;
  // Moves the bar's value over time instead of letting it jump. It needs the slider set before it
  // can run, so both are linked here and the filler gets the slider as well as its animator.
  auto& animator = progress.node.Add<ui::SliderValueAnimator>();
  animator.slider = progress;
  animator.animationDuration = 1;
  filler.sliderAnimator = animator;
  // The star and the lock are two marks for the end of the bar. Both are built visible, and which
  // one stays is left to the filler.
  filler.sliderValue = kit::Glyph(filler.sliderContainer, "Open", "star", {.size = 40}).node;
  filler.sliderLock = kit::Glyph(filler.sliderContainer, "Locked", "lock", {.size = 40}).node;
  // Both trophies start hidden: whether a track has one, and its picture, depends on the season's
  // last tier, which is not known while building.
  filler.silverTrophyContainer = kit::Row(bar, "Silver", {.gap = kit::kTight}).Hidden().node;
  filler.silverTrophy = kit::Icon(filler.silverTrophyContainer, "Trophy", {.size = 80});
  filler.goldTrophyContainer = kit::Row(bar, "Gold", {.gap = kit::kTight}).Hidden().node;
  filler.goldTrophy = kit::Icon(filler.goldTrophyContainer, "Trophy", {.size = 80});
  kit::Spacer(bar);
  // This button and the next call the same method. They are kept as two nodes so that the filler
  // can switch between the offer and the one that carries the pass's expiration.
  filler.buyPassButton = kit::Button(bar, "BuyPass",
                                     {.label = "SeasonPass_BuyPass",
                                      .hue = kit::Hue::Gold,
                                      .small = true,
                                      .onClick = {filler, &SeasonPassFiller::OpenBuyPopup}})
                             .node;
  const auto info = kit::Button(bar, "PassInfo",
                                {.label = "SeasonPass_GoldenPass",
                                 .hue = kit::Hue::Gold,
                                 .small = true,
                                 .onClick = {filler, &SeasonPassFiller::OpenBuyPopup}});
  filler.passInfoButton = info.node;
  filler.passInfoExpirationText = kit::Caption(info, "Expiration");
}

}  // namespace

// Puts together the frame, the header, the lane captions and the list, then the layers that appear
// over them. The order counts, since what is added to the screen later lies above what was added
// earlier.
void BuildSeasonPassPanel(Node panel) {
  auto& filler = navigation::AddFiller<SeasonPassFiller>(panel);
  // The bar's title is short: beside the balances the season's full name would be cut, and the
  // season's own title stands just below it.
  const auto frame = kit::PanelFrame(panel, {.title = "SeasonPass_BarTitle"});
  // Keeps free the part of the bar where the balances stand, so the title does not run under them.
  kit::Space(frame.bar, store::kBalancesWidth);
  BuildHeader(frame, filler);
  const auto lanes = kit::Row(frame, "Lanes", {.gap = kit::kTight});
  // The first caption is the wider one because it spans the tier number's column, at least 110, as
  // well as the free lane of 170. The golden caption then starts about where the second lane does.
  kit::Caption(lanes, "Free", "SeasonPass_FreeLane").Width(340);
  kit::Caption(lanes, "Golden", "SeasonPass_GoldenLane", {.tone = kit::Tone::Gold}).Width(190);
  const auto list =
      kit::ScrollList(frame, "Tiers", {.gap = 8, .padding = Insets::Symmetric(12, 8)});
  auto& scroller = list.node.Add<SeasonPassScroller>();
  scroller.scrollRect = list;
  scroller.cellContainer = list->content;
  // The scroller is given functions rather than finished cells, and makes its cells from them
  // inside `cellContainer`. The container and the three functions are set before the filler is
  // handed the scroller.
  scroller.firstCell = [](Node node) { BuildTierCell(node, "First"); };
  scroller.middleCell = [](Node node) { BuildTierCell(node, "Tier"); };
  scroller.lastCell = [](Node node) { BuildTierCell(node, "Last"); };
  filler.scroller = scroller;

  // The banner of tiers that opened.
  const auto banner = kit::Ribbon(frame.screen, "TierUnlocked", "SeasonPass_TiersUnlocked");
  // Hidden until tiers open. Like the effects below, the banner hangs from the frame's screen and
  // not from its column, so it takes no room in the layout and showing it does not push the list.
  banner.node.SetActive(false);
  filler.tierUnlockedValue = kit::Display(banner.node, "Value");
  filler.tierUnlockedBanner = banner.node;
  filler.goldenNameParticleEffect = kit::Rays(frame.screen, 300).Hidden().node;
  // The shade is made before the celebration's container, so that an animation placed in the
  // container plays over the shade. The container is empty and can stay active, while the shade
  // would darken the panel and is switched off.
  filler.treskAnimationBackGround = kit::Dimmer(frame.screen).node;
  filler.treskAnimationBackGround.SetActive(false);
  filler.treskAnimationContainer = kit::Layer(frame.screen, "Celebration").node;

  // The celebration of a bought pass, closed by a tap.
  const auto bought = kit::Layer(frame.screen, "PassBought");
  filler.seasonPassBoughtOverlay = bought.node;
  kit::Dimmer(bought);
  const auto card = kit::Column(bought, "Card", {.gap = kit::kGap});
  kit::Rays(card, 360);
  auto& ticket = kit::Icon(card, "Ticket", {.sprite = "ui/things/ticket", .size = 200})
                     .node.Add<SeasonPassCurrencyIconAutofill>();
  // The component has to be told which image to fill, here the one `kit::Icon` has just made on
  // the same node.
  ticket.sprite = ticket.GetNode().Get<Image>();
  kit::Title(card, "Title", "SeasonPass_PassBought_Title", {.tone = kit::Tone::Gold});
  kit::Body(card, "Body", "SeasonPass_PassBought_Body");
  // Closing touches nothing but the overlay, so the action has no owner. The lambda takes the node
  // by value, because `bought` is a local that is gone by the time of the tap.
  kit::Button(card, "Continue",
              {.label = "SeasonPass_Continue",
               .onClick = {kNoOwner, [node = bought.node] { node.SetActive(false); }}});
  bought.node.SetActive(false);
}

// Gives the manager one builder for each of its four kinds of prize element. The two chest
// templates share a builder and differ in the component it adds; the other two builders already
// have the shape of a template and are assigned as they are.
void BuildSeasonPassPrizeTemplates(SeasonPassPrizeManager& manager) {
  manager.chestElement = [](Node node) { BuildChestElement(node, false); };
  manager.finalChestElement = [](Node node) { BuildChestElement(node, true); };
  manager.emojiElement = BuildEmojiElement;
  manager.treskAnimationElement = BuildTreskAnimationElement;
}

namespace {

// What the tour's buttons do. The two tours share their pages and differ in these actions and in
// how a page is made and kept, which is why both are passed to `BuildTourPages`.
struct TourButtons {
  Action<> home;
  Action<> play;
  Action<> buy;
};

/// The pages of the season pass's tutorials, each made by `page`, and their views.
void BuildTourPages(SeasonPassTourViews& views,
                    const std::function<kit::Box(SEASONPASS_STEP, const char*)>& page,
                    TourButtons buttons) {
  const auto redeem =
      page(SEASONPASS_STEP::SEASONPASS_STEP_REDEEM_TOKENS, "SeasonPass_FTUE_LabelA");
  // Relies on `page` naming its body "Text", as both tours' lambdas do. A new page maker must keep
  // that name, or the filler has no text to rewrite on this page and on the animation page.
  views.step1Text = redeem.node.Find("Text").Get<Text>();
  const Node chest1 = kit::Area(redeem, "Chest", {kLaneSize, kLaneSize}).node;
  // The chest here is the same element as in the tier list, so the tour fills it by the same
  // `Fill`. `BuildChestElement` adds the component that the next line fetches, and with `true` it
  // would be the final chest.
  BuildChestElement(chest1, false);
  views.chest1 = chest1.Get<SeasonPassPrizeChest>();
  const auto slider = page(SEASONPASS_STEP::SEASONPASS_STEP_SLIDER, "SeasonPass_FTUE_LabelB");
  const auto sliderRow = kit::Row(slider, "Progress", {.gap = kit::kTight});
  views.currentTier = kit::Display(sliderRow, "Tier");
  views.progressSlider = kit::ProgressBar(sliderRow, "Bar", {.hue = kit::Hue::Gold}).Width(240);
  // The slider page shows the prizes as a plain row and not as a chest tile.
  views.step2PrizeFiller = Prizes(slider, "Prizes");
  const auto lock = page(SEASONPASS_STEP::SEASONPASS_STEP_LOCK, "SeasonPass_FTUE_LabelC");
  // The lock and its pointer stand over the tier that the list scrolls to, out of the card's flow.
  views.step3Container = kit::Area(lock, "Lock", {200, 90}).node;
  views.step3Container.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  views.step3TopLock = kit::Glyph(views.step3Container, "TopLock", "lock", {.size = 60}).node;
  // The hand points at the lock from below it, beside: it moves with its holder.
  views.step3Hand = kit::Area(views.step3Container, "Hand", {60, 60}).node;
  kit::Icon(views.step3Hand, "Pointer", {.sprite = "ui/things/pointer", .size = 60})
      .At(anchor::kCenter, {44, -26});
  // The balloon hangs from the lock's holder and moves with it, while the text below stays in the
  // card.
  views.step3Balloon = kit::Layer(views.step3Container, "Balloon").node;
  views.balloon4Text = kit::Body(lock, "Locked");
  const auto exit = page(SEASONPASS_STEP::SEASONPASS_STEP_EXIT_PANEL, "SeasonPass_FTUE_LabelE");
  // The two pointer fields hold the buttons themselves, so an effect applied to them acts on what
  // the player has to tap.
  views.homeButtonPointer =
      kit::SecondaryButton(exit, "Home", {.label = "SeasonPass_FTUE_Home", .onClick = buttons.home})
          .node;
  views.playButtonPointer =
      kit::Button(exit, "Play", {.label = "SeasonPass_FTUE_Play", .onClick = buttons.play}).node;
  const auto extra = page(SEASONPASS_STEP::SEASONPASS_EXTRA_PASS, "SeasonPass_FTUE_LabelF");
  // The numbers in the view names do not follow the pages: `currentTierStep5` and
  // `step6BuyPassButton` stand together on the extra pass page, and `step6Text` and `chest6` on
  // the animation page. Go by the page when looking for a view.
  views.currentTierStep5 = kit::Display(extra, "Tier");
  const auto buy =
      kit::Button(extra, "BuyPass",
                  {.label = "SeasonPass_BuyPass", .hue = kit::Hue::Gold, .onClick = buttons.buy});
  // The buy button gets a canvas of its own, so that it can be raised over the shade apart from
  // the rest of its page.
  views.step6BuyPassButton = OwnCanvas(buy.node);
  const auto animation =
      page(SEASONPASS_STEP::SEASONPASS_REDEEM_ANIMATION, "SeasonPass_FTUE_LabelG");
  views.step6Text = animation.node.Find("Text").Get<Text>();
  // A second chest, separate from that of the first page, so the two can show different prizes or
  // states without refilling one another.
  const Node chest6 = kit::Area(animation, "Chest", {kLaneSize, kLaneSize}).node;
  BuildChestElement(chest6, false);
  views.chest6 = chest6.Get<SeasonPassPrizeChest>();
}

/// The tours' card stands at the top of the screen, below the bar, clear of the tier cells that
/// their steps lift over the shade.
void PlaceTourCard(const kit::Frame& card) {
  // The card is looked up by the name it is given in a popup's frame, so this must run after
  // `kit::PopupCard`.
  const Node node = card.screen.Find("Card");
  // Anchors, pivot and offset work together: the card's top edge is hung from the screen's top
  // edge and then lowered by the bar's height, the negative y being downwards. With a centred
  // pivot half the card would reach up over the bar, and a longer page would grow both ways
  // instead of downwards.
  node.SetAnchors(anchor::kTop, anchor::kTop);
  node.SetPivot(anchor::kTop);
  node.SetAnchoredPosition({0, -kit::kTopBarHeight});
}

}  // namespace

// Builds the tour whose pages are elements with enter and exit lists. The popup cannot be closed
// by itself, so the player leaves it through the buttons of its pages or by going on to the next
// step.
void BuildSeasonPassFTUE(Node popup) {
  auto& filler = navigation::AddFiller<SeasonPassFtuePopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "SeasonPass_FTUE_Title", .closable = false});
  PlaceTourCard(card);
  const auto step = [&](SEASONPASS_STEP id, const char* text) {
    const auto page = kit::Column(card, std::string(EnumName(id)), {.gap = kit::kTight});
    auto& view = page.node.Add<SeasonPassFtueElement>();
    view.stepId = id;
    view.container = page.node;
    // The page lists itself for both moments, so entering a step shows its page and leaving hides
    // it again, with no further code for a step.
    view.toActivateOnEnter.Add(page.node);
    view.toDeactivateOnExit.Add(page.node);
    view.buttonEnabled = true;
    kit::Body(page, "Text", text);
    // Elements are added in the order in which `BuildTourPages` makes its pages, and each carries
    // its `stepId` to be told apart.
    filler.ftueElements.Add(view);
    // Hidden from the start; otherwise the six pages would stand in the card together until a
    // first step is entered.
    page.node.SetActive(false);
    return page;
  };
  // The filler is passed twice over: as the views that the pages fill in, and as the owner of the
  // three actions.
  BuildTourPages(filler, step,
                 {.home = {filler, &SeasonPassFtuePopupFiller::OnHomeButtonClick},
                  .play = {filler, &SeasonPassFtuePopupFiller::OnChooseTableButtonClick},
                  .buy = {filler, &SeasonPassFtuePopupFiller::OnBuyPassStepButtonClick}});
  // One button serves the whole tour. It is added after the pages, so it stands below whichever of
  // them is showing.
  filler.ftueButton = kit::Button(card, "Next",
                                  {.label = "SeasonPass_Continue",
                                   .onClick = {filler, [&filler] { filler.OnClickStep(); }}})
                          .node;
}

// Builds the same pages for the tour that a shared flow drives. The flow is handed to the filler
// as its controller, and the filler shows a page when the step changes, so here the pages need no
// enter and exit lists.
void BuildSeasonPassFTUELinear(Node popup) {
  auto& filler = navigation::AddFiller<SeasonPassFTUEFiller>(popup);
  filler.controller = Shared<SeasonPassLinearFlow>();
  // Subscribed while building, before the tour can move on, so no change of step goes by without
  // its page. The filler is named as the subscription's owner.
  filler.OnStepChanged.Subscribe(filler, &SeasonPassFTUEFiller::ShowCurrentStep);
  const auto card = kit::PopupCard(popup, {.title = "SeasonPass_FTUE_Title", .closable = false});
  PlaceTourCard(card);
  const auto step = [&](SEASONPASS_STEP id, const char* text) {
    const auto page = kit::Column(card, std::string(LinearStepName(id)), {.gap = kit::kTight});
    kit::Body(page, "Text", text);
    // A page is kept under the flow's name for its step, from `LinearStepName`, and not under the
    // enum's name as in the other tour. The node bears the same name, so the two are to be changed
    // together.
    filler.pages.Add({std::string(LinearStepName(id)), page.node});
    page.node.SetActive(false);
    return page;
  };
  // Home and play leave for a screen given by name, through one method of the filler, while the
  // other tour has a method for each. The names must match those of the screens.
  BuildTourPages(filler, step,
                 {.home = {filler, [&filler] { filler.LeaveTo("New Home"); }},
                  .play = {filler, [&filler] { filler.LeaveTo("ChooseTablePanel"); }},
                  .buy = {filler, &SeasonPassFTUEFiller::ProceedToBuyPopup}});
  kit::Button(
      card, "Next",
      {.label = "SeasonPass_Continue", .onClick = {filler, &SeasonPassFTUEFiller::Proceed}});
}

void BuildSeasonPassEventStarted(Node popup) {
  auto& filler = navigation::AddFiller<SeasonPassEventStartedPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "SeasonPass_EventStarted_Title"});
  kit::Body(card, "Body", "SeasonPass_EventStarted_Body");
  const auto stage = kit::Area(card, "Stage", {300, 300});
  // Empty until the filler puts a chest in it. The scale is on the container, so whatever chest
  // comes is shrunk to 0.7 with its effects, to suit the stage of 300 by 300.
  filler.chestContainer = kit::Layer(stage, "Chest").node;
  filler.chestContainer.SetLocalScale(0.7F);
  // Goes straight to the panel by navigation and needs nothing from the filler.
  kit::Button(
      card, "Open",
      {.label = "SeasonPass_EventStarted_Open", .onClick = navigation::Opens(kSeasonPassPanel)});
}

void BuildSeasonPassBuyPopup(Node popup) {
  auto& filler = navigation::AddFiller<SeasonPassPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "SeasonPass_GoldenPass"});
  filler.finalChest = kit::Icon(card, "FinalChest", {.size = 180});
  // The offer and the text for a holder of the pass are two separate columns, both built. The
  // filler gets them in two lists and shows the one that suits the player.
  const auto without = kit::Column(card, "WithoutPass", {.gap = kit::kTight});
  kit::Body(without, "Offer", "SeasonPass_BuyPopup_Offer");
  const auto buy = kit::Button(without, "Buy",
                               {.label = "SeasonPass_BuyPopup_Buy",
                                .hue = kit::Hue::Gold,
                                .onClick = {filler, &SeasonPassPopupFiller::Buy}});
  kit::WaitsOn(buy);
  filler.buyButton = buy.node;
  const auto price = kit::Body(without, "Price");
  // The price text starts empty and is left to this setter, which knows the item by its short
  // code. It is part of the offer's column and so disappears with it once the pass is held.
  auto& setter = price.node.Add<store::SingleItemPriceSetter>();
  setter.priceText = price;
  setter.shortCode = "seasonPassBundle";
  filler.priceSetter = setter;
  filler.enabledWithoutPass.Add(without.node);
  const auto with = kit::Column(card, "WithPass", {.gap = kit::kTight});
  kit::Body(with, "Held", "SeasonPass_BuyPopup_Held");
  filler.enabledWithPass.Add(with.node);
  // Stands in the card itself and not in either column, so switching between the offer and the
  // held text does not touch it.
  filler.passValidity = kit::Caption(card, "Validity");
}

// Builds the balloon that shows what a chest holds, with a note about the golden pass. The note
// goes into a list of its own, so the filler can show or hide it without touching the prizes.
void BuildSeasonPassChestPreviewBalloon(Node panel) {
  auto& filler = navigation::AddFiller<SeasonPassChestPreviewFiller>(panel);
  const Node balloon = ui::BalloonFrame(panel, 460);
  const auto column = kit::Column(balloon, "Content", {.gap = kit::kTight});
  kit::Caption(column, "Title", "SeasonPass_ChestPreview_Title");
  filler.prizeFiller = Prizes(column, "Prizes");
  filler.noGoldenPass.Add(
      kit::Caption(column, "NoPass", "SeasonPass_ChestPreview_NoPass", {.tone = kit::Tone::Gold})
          .node);
}

namespace {

// Gives an overlay a timer without a face, on a child node that holds nothing else. The three
// overlays for prizes won have fillers of the same base, so one function can set the field for
// them.
void BuildCloseTimer(Node card, SeasonPassObtainedOverlay& overlay) {
  overlay.timer = card.AddChild("Close").Add<ui::TimerController>();
}

}  // namespace

void BuildSeasonPassRedeemedTrophy(Node popup) {
  auto& filler = navigation::AddFiller<SeasonPassTrophyObtainedOverlayFiller>(popup);
  const auto frame = kit::Overlay(popup, {.deepDim = true});
  // The rays come first in the overlay, so the title and the trophy are drawn over them.
  filler.backgroundDecoration = kit::Rays(frame, 420).node;
  // The title and the label below are made without text, since they depend on which trophy was
  // won. The emoji and animation overlays have fixed texts and need no handles to them.
  filler.titleLabel = kit::Display(frame, "Title", {}, {.tone = kit::Tone::Gold});
  filler.trophy = kit::Icon(frame, "Trophy", {.size = 220});
  filler.label = kit::Body(frame, "Label");
  BuildCloseTimer(frame.node, filler);
}

void BuildSeasonPassRedeemedEmoji(Node popup) {
  auto& filler = navigation::AddFiller<SeasonPassEmojiObtainedOverlayFiller>(popup);
  const auto frame = kit::Overlay(popup, {.deepDim = true});
  kit::Display(frame, "Title", "SeasonPass_ObtainedEmoji_Title", {.tone = kit::Tone::Gold});
  // The same cell as in the emoji picker, at 220 rather than the 110 used in a tier's lane, with
  // no tap action given.
  filler.emojiFiller = chat::BuildEmojiPickerCell(frame, "Emoji", 220, {});
  kit::Body(frame, "Label", "SeasonPass_ObtainedEmoji_Label");
  BuildCloseTimer(frame.node, filler);
}

void BuildSeasonPassRedeemedTreskAnimation(Node popup) {
  auto& filler = navigation::AddFiller<SeasonPassTreskAnimationObtainedOverlayFiller>(popup);
  const auto frame = kit::Overlay(popup, {.deepDim = true});
  kit::Display(frame, "Title", "SeasonPass_ObtainedAnimation_Title", {.tone = kit::Tone::Gold});
  // The spinner and the preview share a stage of fixed size, so the picture takes the spinner's
  // place when it is ready and the label below does not move.
  const auto stage = kit::Area(frame, "Stage", {220, 220});
  filler.spinner = kit::Spinner(stage).node;
  filler.treskAnimationPreview = kit::Icon(stage, "Preview", {.size = 220});
  kit::Body(frame, "Label", "SeasonPass_ObtainedAnimation_Label");
  BuildCloseTimer(frame.node, filler);
}

void BuildNotEnoughTableTicketsPopup(Node popup) {
  auto& filler = popup.Add<NotEnoughTableTicketsPopupFiller>();
  // The listener sits on the popup's own node beside the filler, so it lasts as long as the popup
  // does.
  filler.purchaseListener = popup.Add<GoldenPassTableTicketsPurchaseListener>();
  const auto card = kit::PopupCard(popup, {.title = "SeasonPass_NotEnoughTickets_Title"});
  auto& icon = kit::Icon(card, "Ticket", {.sprite = "ui/things/ticket", .size = 140})
                   .node.Add<SeasonPassCurrencyIconAutofill>();
  icon.sprite = icon.GetNode().Get<Image>();
  kit::Body(card, "Body", "SeasonPass_NotEnoughTickets_Body");
  const auto window = kit::Row(card, "TablesOpen", {.gap = kit::kTight});
  kit::Caption(window, "Label", "SeasonPass_SpecialTables_Open");
  // The dates are set in two steps: this component writes a time window into the text, and the
  // setter on the card is given the component and supplies the window of the special tables. The
  // link has to be made here, as they sit on different nodes.
  auto& dates = window.Add<clubs::TimeWindowFiller>();
  dates.text = kit::Caption(window, "Dates", {}, {.tone = kit::Tone::Gold});
  card.node.Add<SpecialTableTimeWindowSetter>().timeWindowFiller = dates;
  const auto packs = kit::Row(card, "Packs", {.gap = kit::kGap});
  // Each pack says what it costs before the tap that buys it.
  const auto small =
      kit::Button(packs, "Small",
                  {.label = "SeasonPass_Tickets_5",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &NotEnoughTableTicketsPopupFiller::BuySmall}});
  // The price takes its short code from the filler's own constant, so the label and the filler
  // speak of one and the same pack. The count of tickets is in the button's label and has to be
  // kept in step by hand.
  store::ItemPrice(small, "Price")->shortCode = NotEnoughTableTicketsPopupFiller::kSmallPack;
  kit::WaitsOn(small);
  filler.smallButton = small.node;
  const auto big = kit::Button(packs, "Big",
                               {.label = "SeasonPass_Tickets_15",
                                .hue = kit::Hue::Gold,
                                .onClick = {filler, &NotEnoughTableTicketsPopupFiller::BuyBig}});
  store::ItemPrice(big, "Price")->shortCode = NotEnoughTableTicketsPopupFiller::kBigPack;
  kit::WaitsOn(big);
  filler.bigButton = big.node;
  kit::SecondaryButton(card, "Pass",
                       {.label = "SeasonPass_NotEnoughTickets_Pass",
                        .onClick = {filler, &NotEnoughTableTicketsPopupFiller::OpenPass}});
}

void BuildSeasonPassCoinsGain(Node gain) {
  ui::CoverForGain(gain);
  auto& animation = gain.Add<SeasonPassCoinsGainedAnimation>();
  animation.content = gain.AddChild("Content");
  // Eight coins to fly, however large the gain is.
  for (int i = 0; i < 8; ++i) {
    const Node icon = animation.content.AddChild("Coin");
    // The holder is anchored to the content's lower left corner, so its position is measured from
    // there. It is the holder that goes into `images`, so moving it leaves the picture's own
    // placing alone.
    icon.SetAnchors({0, 0}, {0, 0});
    kit::Icon(icon, "Coin", {.sprite = "ui/things/coin", .size = 56});
    animation.images.Add(icon);
  }
  // Comes after the loop because it is given the list the loop fills; called earlier, it would get
  // a list without coins.
  ui::BuildGainFlight(gain, animation, animation.images, {.amountRises = false});
}

void BuildSeasonPassHomeButton(Node place) {
  // The width follows from the card: 200 less the padding of 6 on both sides leaves 188. Changing
  // the card's width or padding means changing this too.
  constexpr Vector2 kHeaderSize{188, 78};
  constexpr float kHeaderInset = 8;
  // How far into the header the count's badge, on the card's top right corner, reaches.
  constexpr float kBadgeReach = 18;
  // The filler stays awake on its holder, to show the button again when a season comes.
  const auto holder = kit::Column(place, "SeasonPassHome", {.gap = 0});
  auto& filler = holder.node.Add<SeasonPassHomeButton2020>();
  const auto button = kit::Card(holder, "SeasonPass", {.gap = 2, .padding = Insets::All(6)});
  button.Width(200);
  // The filler shows and hides this card and not the holder it sits on itself, which is what lets
  // it stay awake.
  filler.button = button.node;
  kit::Tappable(button.node, {filler, &SeasonPassHomeButton2020::OpenPanel});
  const auto graphics = kit::Column(button, "Graphics", {.gap = 2});
  filler.graphicsContainer = graphics.node;
  const auto header = kit::Area(graphics, "Header", kHeaderSize);
  filler.seasonHeader = kit::Picture(header, "Picture", "ui/backdrop").Fill().node.Get<Image>();
  // A shade over the season's picture, made after it to lie on top and before the title so as not
  // to darken the letters. The filler can switch it apart from the picture.
  filler.overHeader = kit::Dimmer(header).node;
  // Over the season's picture the title takes light, outlined letters, at the top, clear of the
  // picture's cards as far as it can be. It keeps off the corner where the count of prizes waiting
  // stands, on both sides so as to stay centred, and a long title shrinks its letters rather than
  // run under the count.
  kit::SetSurface(header.node, kit::Surface::Dark);
  // The inset of 8 and the badge's reach of 18 are taken off on both sides: 188 - 2 * 26 leaves
  // 136 for the title.
  kit::Caption(header, "Name", "SeasonPass_Title", {.oneLine = true})
      .Width(kHeaderSize.x - 2 * (kHeaderInset + kBadgeReach))
      .At(anchor::kTop, {0, -2});
  // Switches between the four lines below the picture by name. It sits on the graphics, but the
  // header is not given to it as a state, so the picture and the title stay whichever line is
  // showing.
  auto& states = graphics.node.Add<ui::StateHandler>();
  filler.stateHandler = states;
  const auto progress = kit::Row(graphics, "Progress", {.gap = 4});
  filler.currentTier = kit::Heading(progress, "Tier");
  filler.slider = kit::ProgressBar(progress, "Bar", {.hue = kit::Hue::Gold}).Width(130);
  filler.CGASource = filler.currentTier->GetNode();
  const auto redeem =
      kit::Caption(graphics, "Redeem", "SeasonPass_Home_Redeem", {.tone = kit::Tone::Gold});
  const auto completed = kit::Row(graphics, "Completed", {.gap = 4});
  // The completed state has two wordings, with and without the pass. They share one state, so the
  // filler has to choose between them as well as set the state.
  filler.passOverlay = kit::Caption(completed, "Pass", "SeasonPass_Home_CompletedPass").node;
  filler.noPassOverlay = kit::Caption(completed, "NoPass", "SeasonPass_Home_Completed").node;
  const auto none = kit::Caption(graphics, "None", "SeasonPass_Home_Play");
  // These names are what the filler must use to ask for a state, so they are to be changed in both
  // places.
  states.AddState("Progress", progress.node);
  states.AddState("Redeem", redeem.node);
  states.AddState("Completed", completed.node);
  states.AddState("None", none.node);
  // Until the filler has chosen a state, the button shows the plain invitation and no progress or
  // prize.
  states.defaultState = "None";
  // The badge hangs from the card and not from the graphics, so a change of state, or hiding the
  // graphics, leaves the count in place. It starts hidden, as there is no count yet.
  const auto badge = kit::Badge(button.node);
  filler.badge = badge.node;
  filler.badgeCount = badge;
  filler.badge.SetActive(false);
}

}  // namespace tresk::progression
