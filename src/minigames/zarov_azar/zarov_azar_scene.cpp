/*
 * Builds the dig's screens in code: the home button, the panel, the popup for home and the one for
 * the end. Each part of the panel is laid out with the kit, gets a filler component, and hands
 * that filler the nodes it will work on. Clicks go from the nodes to methods of the fillers or the
 * controller, so the builders keep no game state of their own. Two driver commands open the panel
 * on a given status and hold back the popup at home.
 */
#include "events/framework/home_buttons.h"
#include "minigames/zarov_azar/zarov_azar_views.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/graphics/image.h"
#include "store/catalogue/price_labels.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/time/timer_controller.h"

namespace tresk::minigames {
namespace {

// Sets both the size of the map's area, 3 * 190 = 570 by 3 * 160 = 480, and the number of cells,
// 9, with ids 0 to 8.
constexpr int kColumns = 3, kRows = 3;
// Each id gives its sack a node name, such as Prize_small, and the prizeId that the filler holds.
// The sacks are made in this order.
constexpr const char* kPrizeIds[] = {"small", "medium", "big"};

// Builds the banner's views all at once: no mission, in progress and completed. The last two are
// switched off at the end, so the banner shows the NoContext text until something switches the
// views.
Handle<ZarovAzarMissionFiller> BuildMission(Node parent, ZarovAzarController& controller) {
  const auto banner =
      kit::Card(parent, "Mission", {.gap = kit::kTight, .padding = Insets::All(14)});
  auto& mission = banner.Add<ZarovAzarMissionFiller>();
  mission.bannerObject = banner.node;
  mission.noContext = kit::Body(banner, "NoContext", "ZarovAzar_NoMission").node;

  const auto progress = kit::Column(banner, "InProgress", {.gap = kit::kTight});
  mission.missionInProgress = progress.node;
  // A literal and not a translation key, because the words depend on a mission that is not known
  // while the banner is built.
  mission.missionDescription = kit::Heading(progress, "Description", kit::Literal(""));
  const auto line = kit::Row(progress, "Progress", {.gap = kit::kGap});
  const auto bar = kit::ProgressBar(line, "Bar").Grow();
  // One control serves the filler twice, as the slider and, through its label, as the text that
  // goes with it.
  mission.missionSlider = bar;
  mission.sliderDescription = bar.label;
  const auto reward = kit::Amount(line, "Reward", "⛏️");
  mission.pickaxeContainer = reward.node;
  mission.pickaxeQuantity = reward;
  mission.pickaxeRays = kit::Icon(line, "Rays", {.sprite = "✨", .size = 44}).node;
  mission.pickaxeRays.SetActive(false);
  const auto play =
      kit::Button(progress, "PlayTresk",
                  {.label = "ZarovAzar_Top_PlayTresk",
                   .icon = "play",
                   .onClick = {mission, &ZarovAzarMissionFiller::OnMissionInProgressButtonClick}});
  mission.playTresk = play.node;
  mission.playTreskText = play.label;
  // Redeem goes straight to the controller, as a claim needs nothing from the banner. Both buttons
  // stand in the InProgress column, so hiding that column hides them together.
  mission.redeemMission =
      kit::Button(progress, "Redeem",
                  {.label = "ZarovAzar_Top_Redeem",
                   .hue = kit::Hue::Gold,
                   .onClick = {controller, &ZarovAzarController::CompleteMission}})
          .node;
  const auto done = kit::Column(banner, "Completed", {.gap = kit::kTight});
  mission.missionCompleted = done.node;
  mission.description = kit::Body(done, "Description", kit::Literal(""));
  for (const Node& node : {mission.missionInProgress, mission.missionCompleted})
    node.SetActive(false);
  return mission;
}

// Builds one hole of the map from back to front: the hole's picture, the soil over it, then the
// dust, the pickaxe and the prize. The order of the children matters, since the soil has to cover
// the hole.
Handle<ZarovAzarCellFiller> BuildCell(Node parent, int id) {
  // The name counts from 1 and the id from 0: id 4 is the node Cell5. Code that looks a cell up by
  // name must allow for this.
  const auto area = kit::Area(parent, Format("Cell{0}", id + 1), {180, 150});
  auto& cell = area.Add<ZarovAzarCellFiller>();
  cell.id = id;
  kit::Picture(area, "Hole", "minigames/zarov_azar/hole", 150).At(anchor::kCenter);
  cell.cellGraphics =
      kit::Picture(area, "Soil", "minigames/zarov_azar/soil", 150).At(anchor::kCenter).node;
  cell.particleContainer =
      kit::Icon(area, "Dust", {.sprite = "💨", .size = 80}).At(anchor::kCenter).node;
  // The dust, the pickaxe and the prize start hidden while the soil stays visible, so a new cell
  // looks undug before any status is applied.
  cell.particleContainer.SetActive(false);
  cell.pickaxeContainer =
      kit::Icon(area, "Pickaxe", {.sprite = "⛏️", .size = 72}).At(anchor::kTopRight).node;
  cell.pickaxeContainer.SetActive(false);
  const auto prize = kit::Row(area, "Prize", {.gap = 4}).At(anchor::kCenter);
  // The same node is the view to switch on and off and the group to fade, so both act on the whole
  // prize row.
  cell.prizeView = prize.node;
  cell.prizeFillerCanvasGroup = prize.node;
  cell.filler = prize.node.Add<store::ExtendedPrizeFiller>();
  cell.prizeView.SetActive(false);
  // The tap belongs to the whole area and not to the soil's picture, so hiding the soil does not
  // take it away.
  kit::Tappable(area.node, {cell, &ZarovAzarCellFiller::OnClick});
  return cell;
}

// Stacks three layers in one area: the grid of cells, the cover that locks it and the hand that
// points at the holes. The cover and the hand come after the grid so that they lie over the cells.
Handle<ZarovAzarMapFiller> BuildMap(Node parent, ZarovAzarController& controller) {
  // The map gives way where the window is short, so that the mission above keeps its words whole.
  const auto area = kit::FitArea(parent, "Map", {kColumns * 190.0f, kRows * 160.0f});
  auto& map = area.Add<ZarovAzarMapFiller>();
  map.controller = controller;
  // Three cells of 180 with two gaps of 10 take 560 of the area's 570, and three of 150 take 470
  // of its 480. A new cell size must therefore be set here, in BuildCell and in the area above.
  const auto grid = kit::Grid(area, "Cells", {.cell = {180, 150}, .columns = kColumns, .gap = 10});
  grid.node.Stretch();
  for (int i = 0; i < kColumns * kRows; ++i) map.cells.Add(BuildCell(grid, i));
  // The cover over a map that cannot be dug yet.
  const auto cover = kit::Layer(area, "Foreground");
  kit::Dimmer(cover);
  kit::Icon(cover, "Lock", {.sprite = "lock", .size = 120}).At(anchor::kCenter);
  kit::Tappable(cover.node, {map, &ZarovAzarMapFiller::OnForegroundClick});
  // The cover is left switched on, unlike the hand's layer below, so a new map starts out locked.
  map.foreground = cover.node;
  // The hand's tour of the undug holes.
  const auto handLayer = kit::Layer(area, "Hand");
  auto& hand = handLayer.Add<ZarovAzarHandAnimator>();
  const auto pointer = kit::Icon(handLayer, "Pointer", {.sprite = "👆", .size = 90});
  hand.hand = pointer.node;
  hand.handImage = pointer;
  // An empty area that only marks a place: the hand's starting point in the bottom right corner.
  hand.startingPosition = kit::Area(handLayer, "Start", {10, 10}).At(anchor::kBottomRight).node;
  // Must run after the cells are made, since it takes one target from each of them; a cell added
  // later would not be on the hand's tour.
  for (const auto& cell : map.cells) hand.targetPositions.Add(cell->GetNode());
  handLayer.node.SetActive(false);
  map.handAnimator = hand;
  return map;
}

// Makes a row with one sack per prize id. The row's node is given to the container both as the
// object to show and as the one to fade.
Handle<ZarovAzarPrizeContainerFiller> BuildPrizes(Node parent) {
  const auto row = kit::Row(parent, "Prizes", {.gap = kit::kWide});
  auto& container = row.Add<ZarovAzarPrizeContainerFiller>();
  container.prizePreviewContainer = row.node;
  container.prizePreviewContainerAlpha = row.node;
  for (const char* id : kPrizeIds) {
    const auto area = kit::Area(row, Format("Prize_{0}", id), {110, 110});
    auto& prize = area.Add<ZarovAzarPrizeFiller>();
    prize.prizeId = id;
    prize.sack = kit::Icon(area, "Sack", {.sprite = "💰", .size = 96}).At(anchor::kCenter);
    prize.check = kit::Glyph(area, "Check", "check", {.size = 48, .tone = kit::Tone::Gold})
                      .At(anchor::kBottomRight)
                      .node;
    prize.stars = kit::Icon(area, "Stars", {.sprite = "✨", .size = 40}).At(anchor::kTopRight).node;
    // The stars and the shine are one node, so switching either off hides both.
    prize.shiny = prize.stars;
    const auto balloon = kit::Balloon(area, "Balloon", 220).At(anchor::kBottom, {0, -96});
    prize.balloon = balloon.node;
    prize.balloonText = kit::Body(balloon, "Range", kit::Literal(""));
    prize.balloon.SetActive(false);
    kit::Tappable(area.node, {prize, &ZarovAzarPrizeFiller::OnClick});
    container.prizeFillers.Add(prize);
  }
  return container;
}

// One card serves two uses: the Claim button takes shovels already earned, and the Purchase column
// buys a pack. Neither is switched off here, only the whole layer, so whatever shows the overlay
// has to choose between them.
Handle<ZarovAzarOverlayFiller> BuildOverlay(Node parent, ZarovAzarController& controller) {
  const auto layer = kit::Layer(parent, "Overlay");
  const auto shade = kit::Dimmer(layer);
  auto& overlay = layer.Add<ZarovAzarOverlayFiller>();
  overlay.background = shade;
  overlay.controller = controller;
  const auto card = kit::Card(layer, "Card", {.gap = kit::kGap, .padding = Insets::All(28)})
                        .Width(560)
                        .At(anchor::kCenter);
  overlay.mainContainer = card.node;
  overlay.overlayTitle = kit::Heading(card, "Title", kit::Literal(""));
  const auto reward = kit::Amount(card, "Reward", "⛏️");
  overlay.shovelsReward = reward;
  overlay.pickaxeInMainContainer = reward.icon->GetNode();
  // The flight begins at the card's own pickaxe, the node already given as pickaxeInMainContainer,
  // so moving that icon moves the start of the flight too.
  overlay.animationStart = reward.icon->GetNode();
  // The pickaxe that flies from the overlay to the shovel bar.
  const auto flight = kit::Layer(layer, "Flight");
  overlay.animationContainer = flight.node;
  const auto flying = kit::Icon(flight, "Pickaxe", {.sprite = "⛏️", .size = 72});
  overlay.pickaxeToAnimate = flying.node;
  overlay.pickaxeImage = flying;
  // A fixed mark, offset by 80 and -300 from the top left corner. It is not tied to the shovel
  // bar's node, so if the panel's layout moves the bar, this offset has to be changed by hand.
  overlay.animationTarget =
      kit::Area(flight, "Target", {10, 10}).At(anchor::kTopLeft, {80, -300}).node;
  flight.node.SetActive(false);
  overlay.overButton = kit::Button(card, "Claim",
                                   {.label = "ZarovAzar_Overlay_Claim",
                                    .onClick = {overlay, &ZarovAzarOverlayFiller::Claim}})
                           .node;
  // The pack's price stands on the button that buys it, beside its label; the store's price of a
  // product would stand in its text.
  const auto purchase = kit::Column(card, "Purchase", {.gap = kit::kTight});
  overlay.buttonArea = purchase.node;
  const auto buy = kit::Button(purchase, "Buy",
                               {.label = "ZarovAzar_Overlay_Buy",
                                .hue = kit::Hue::Gold,
                                .onClick = {overlay, &ZarovAzarOverlayFiller::Buy}});
  overlay.buyShovelPriceSetter = store::ItemPrice(buy, "Price");
  // The price setter gets a text whose node is switched off, so that what it writes there does not
  // show beside the pack's price.
  const auto storePrice = kit::Body(buy, "StorePrice");
  storePrice.node.SetActive(false);
  overlay.buyShovelPriceSetter->priceText = storePrice;
  kit::LinkButton(
      card, "Close",
      {.label = "ZarovAzar_Overlay_Close", .onClick = {overlay, &ZarovAzarOverlayFiller::Close}});
  layer.node.SetActive(false);
  return overlay;
}

// Assembles the panel and joins its fillers: the main filler receives the mission, prize, map and
// overlay fillers from the functions above, and the countdown, shovel bar, wizard's hint and click
// blocker made here.
void BuildZarovAzarPanel(Node panel) {
  auto& controller = Shared<ZarovAzarController>();
  auto& filler = navigation::AddFiller<ZarovAzarFiller>(panel);
  filler.controller = controller;
  const auto frame = kit::PanelFrame(panel, {.title = "ZarovAzar_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  const auto countdown = kit::Countdown(frame.bar, "Countdown");
  filler.bottomTimerContainer = countdown.node;
  filler.bottomTimer = countdown;
  filler.missionFiller = BuildMission(frame, controller);
  // The bool is ignored, so OnFocus runs whatever its value. The lambda holds the mission filler
  // by plain reference, so the subscription must not outlive that filler, which is passed first as
  // its owner.
  navigation::PanelOf(panel).OnFocus.Subscribe(
      filler.missionFiller, [&mission = *filler.missionFiller](bool) { mission.OnFocus(); });
  filler.prizeContainerFiller = BuildPrizes(frame);

  const auto shovels = kit::Row(frame, "Shovels", {.gap = kit::kGap});
  filler.pickaxeContainer = shovels.node;
  filler.pickaxeContainerAlpha = shovels.node;
  filler.pickaxeImage = kit::Icon(shovels, "Pickaxe", {.sprite = "⛏️", .size = 60}).node;
  const auto bar = kit::ProgressBar(shovels, "Bar").Grow();
  filler.pickaxeSlider = bar;
  filler.pickaxeCounter = bar.label;
  // The plus only opens the overlay; buying starts from the Buy button there.
  filler.buyPickaxeButtonContainer =
      kit::Button(shovels, "BuyShovels",
                  {.icon = "plus",
                   .hue = kit::Hue::Gold,
                   .small = true,
                   .onClick = {filler, &ZarovAzarFiller::OpenPickaxeOverlay}})
          .node;

  filler.mapFiller = BuildMap(frame, controller);
  const auto gnome = kit::Row(frame, "Gnome", {.gap = kit::kTight});
  filler.gnomeContainer = gnome.node;
  kit::Icon(gnome, "Gnome", {.sprite = "🧙", .size = 90});
  const auto balloon = kit::Balloon(gnome, "Balloon", 480);
  // The wizard speaks from the balloon's left: its tail points back at him.
  balloon.tail.Place(anchor::kLeft, {-12, 0}, balloon.tail.Size());
  balloon.tail.SetLocalRotation(-90);
  filler.gnomeHint = balloon.node;
  filler.gnomeHintText = kit::Body(balloon, "Hint", kit::Literal(""));

  // The overlay and the blocker below hang from the frame's screen and not from the frame itself,
  // so they cover the panel instead of taking a place among its rows.
  filler.overlayFiller = BuildOverlay(frame.screen, controller);
  // Holds every touch while a dig is on its way.
  const auto blocker = kit::Layer(frame.screen, "ClickBlocker");
  // Fully transparent, the image shows nothing but gives the layer something for touches to land
  // on; without it they could reach the cells beneath.
  blocker.node.Add<Image>(Color::White().WithAlpha(0));
  filler.clickBlocker = blocker.node;
  filler.clickBlocker.SetActive(false);

  auto& skin = panel.Add<ZarovAzarSkinUIHandler>();
  // Has to follow BuildMap, since mapFiller is not set before it and the cells come from there.
  skin.cellFillers = filler.mapFiller->cells;
  skin.gnomeContainer = gnome.node;
  // Only the shovel bar is given to the skin, not the mission's bar. The search includes inactive
  // nodes, so it also finds an image that is switched off at this moment.
  skin.sliders.Add(bar.node.GetInChildren<Image>(Inactive::Include));
}

// The title and the label start empty because the same popup announces both a new mission and a
// completed one; the words depend on which it is.
void BuildAuthorityPopup(Node popup) {
  auto& filler = navigation::AddFiller<ZarovAzarAuthorityFiller>(popup);
  const auto card = kit::PopupCard(popup, {});
  kit::Icon(card, "Gnome", {.sprite = "🧙", .size = 140});
  filler.title = kit::Title(card, "Title", kit::Literal(""));
  filler.label = kit::Body(card, "Label", kit::Literal(""));
  kit::Button(card, "Go",
              {.label = "ZarovAzar_Authority_Go", .onClick = navigation::Opens(kZarovAzarPanel)});
}

// The popup's close action and the Ok button both call CloseEndOverlay, so the controller is told
// whichever way the player leaves. It is looked up at the click and not captured, so the callbacks
// need no owner.
void BuildEndPopup(Node popup) {
  const auto card = kit::PopupCard(
      popup, {.title = "ZarovAzar_End_Title",
              .onClose = {kNoOwner, [] { Shared<ZarovAzarController>().CloseEndOverlay(); }}});
  kit::Icon(card, "Sack", {.sprite = "💰", .size = 140});
  kit::Body(card, "Body", "ZarovAzar_End_Body");
  kit::Button(card, "Ok",
              {.label = "ZarovAzar_End_Ok",
               .onClick = {kNoOwner, [] { Shared<ZarovAzarController>().CloseEndOverlay(); }}});
}

/// A status that stands in for the server's, so that the panel can be seen and played.
class FakeOperations : public ZarovAzarOperations {
 public:
  explicit FakeOperations(Ref<ZarovAzarStatus> status) : status_(std::move(status)) {}
  // Returns the same object on each call, so a change made to it is still there at the next read.
  // The claim and the dig are not overridden and still run the base class's versions.
  Promise<Ref<ZarovAzarStatus>> GetStatus() override {
    return Promise<Ref<ZarovAzarStatus>>::Fulfilled(status_);
  }

 private:
  Ref<ZarovAzarStatus> status_;
};

// The order matters: the operations are replaced, the cached status is dropped, and only then does
// the panel open. Without the second step the panel could show the status kept from before. The
// replacement stays in place after the command has returned.
Json ShowOlderDig(Driver&, const std::string& status) {
  auto& controller = Shared<ZarovAzarController>();
  controller.operations = MakeRef<FakeOperations>(FromJson<Ref<ZarovAzarStatus>>(status));
  controller.InvalidateCachedContext();
  // The opening is not awaited, so the command can return before the panel is up.
  ServiceLocator::Navigator()->Open(kZarovAzarPanel).Forget();
  return {};
}

// The sense is turned round, as the command speaks of opening and the flag of holding back: "off"
// sets popupHeld to true, "on" to false. Any other word throws before the flag is touched, so a
// typing error is not taken for "on".
Json HoldPopup(Driver&, const std::string& state) {
  if (state != "on" && state != "off") throw ArgumentError("Say on or off");
  *ZarovAzarAuthority::popupHeld = state == "off";
  return {};
}

}  // namespace

// Stands outside the unnamed namespace because the controller's header declares it and uses it as
// the default template of the event's button.
void BuildZarovAzarHomeButton(Node button) {
  events::BuildUnifiedSpecialEventHomeButton(button, "minigames/zarov_azar/home_button",
                                             navigation::Opens(kZarovAzarPanel));
}

// Only the panel names a provider, so its context comes from the controller; the two popups are
// registered without one.
void InstallZarovAzarScreens(AppBuilder& app) {
  navigation::AddScreen(app, kZarovAzarPanel, BuildZarovAzarPanel,
                        {.provider = navigation::ProviderOf<ZarovAzarController>()});
  navigation::AddPopup(app, kZarovAzarAuthorityPopup, BuildAuthorityPopup);
  navigation::AddPopup(app, kZarovAzarEndPopup, BuildEndPopup);
  app.Add(DriverCommand{"older-dig-status", "JSON: opens the older dig's panel on that status",
                        ShowOlderDig});
  app.Add(DriverCommand{"older-dig-popup",
                        "on|off: whether home opens the older dig's popup by itself", HoldPopup});
}

}  // namespace tresk::minigames
