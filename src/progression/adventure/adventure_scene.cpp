/*
 * Builds the adventure's screens in code: the map, the prize and mission panels, the rules, the
 * home button and the poster. Each builder adds the component to the node it is given, makes the
 * widgets with the kit, stores them in the component's fields and ties taps to its methods; what
 * shows later is mostly the component's affair. StopPlace gives the path's points and the elements
 * on them the same coordinates, so the avatar's stops and the things it visits coincide. Map
 * elements are made from templates because the prize panel clones them, and the chest's builder
 * also makes the small chests of the mission panel and the poster.
 */
#include "events/framework/home_buttons.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "progression/adventure/adventure_controller.h"
#include "progression/adventure/adventure_main_panel.h"
#include "progression/adventure/adventure_map.h"
#include "progression/adventure/adventure_panels.h"
#include "progression/missions/mission_views.h"
#include "store/catalogue/price_labels.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/time/timer_controller.h"

namespace tresk::progression {
namespace {

/// The map is drawn for nine milestones: nineteen stops, from the first checkpoint to past the
/// chest, winding up the picture.
constexpr int kMilestones = 9;
constexpr float kMapWidth = 720;
constexpr float kMapHeight = 1200;
constexpr float kSummarySlots = 4;
constexpr float kTableScale = 0.78F;
/// As high as the chooser's strip of what a table pays besides coins, in the same place.
constexpr float kPosterHeight = 44;

// Gives a stop's offset from the middle of the map, with y growing upwards. Stop 0 lies at (-170,
// -520) and stop 18 at (170, 480), which leaves 80 free below the path and 120 above it.
Vector2 StopPlace(int stop) {
  const int stops = 2 * kMilestones + 1;
  const float up = static_cast<float>(stop) / static_cast<float>(stops - 1);
  // Left and right by turns, one bend for every two stops.
  const float side = (stop / 2) % 2 == 0 ? -1.0F : 1.0F;
  // Even stops, the checkpoints, lie far out, and odd ones, the prizes, nearer the middle on the
  // same side. Stops 0 to 4 have x at -170, -60, 170, 60 and -170. The chest, stop 17, comes to
  // -60.
  const float x = stop % 2 == 0 ? side * 170 : side * 60;
  return {x, -kMapHeight / 2 + 80 + up * (kMapHeight - 200)};
}

// An empty name keeps the sprite already there, which is how SmallChest can pass an AdventureArt
// with nothing in it.
void SetSprite(const Handle<Image>& image, const std::string& sprite) {
  if (image && !sprite.empty()) image->SetSprite(kit::SpriteNamed(sprite));
}

void BuildCheckpoint(Node node) {
  auto& checkpoint = node.Add<AdventureCheckpointElement>();
  kit::Tappable(node, {checkpoint, &AdventureCheckpointElement::OpenChoosePanel});
  const auto views = kit::Layer(node, "Views");
  // The three views are made in one layer and none is hidden here: which of them shows is left to
  // the element. The number is outside the layer, so it does not depend on that choice.
  checkpoint.completed = kit::Glyph(views, "Completed", "check", {.size = 56}).Fill().node;
  checkpoint.current = kit::Icon(views, "Current", {.sprite = "star", .size = 72}).node;
  checkpoint.toComplete = kit::Glyph(views, "ToComplete", "lock", {.size = 48}).node;
  checkpoint.checkpointNumbers.Add(kit::Number(node, "Number").At(anchor::kBottom, {0, -22}));
}

void BuildPrize(Node node) {
  auto& prize = node.Add<AdventurePrizeElement>();
  kit::Tappable(node, {prize, &AdventurePrizeElement::OpenPanelToShowPrize});
  // The rays and the sparkles are made before the gift, so they lie behind it.
  prize.rays = kit::Rays(node, 160).node;
  prize.uiParticle = kit::Layer(node, "Sparkles").node;
  // The order counts: the element hides the second component once the prize is opened, so the bow
  // must follow the gift.
  prize.components.Add(kit::Icon(node, "Gift", {.sprite = "ui/things/gift", .size = 84}));
  prize.components.Add(kit::Glyph(node, "Bow", "star", {.size = 28}).At(anchor::kTop, {0, -4}));
  // "Open" and "Reset" are the triggers that the element fires; renaming one here means renaming
  // it there.
  prize.animator = node.Add<Animator>(
      AnimatorController().OneShot("Open", kit::EnterClip(kit::Entrance::Pop)).Trigger("Reset"));
  prize.openButton = kit::Button(node, "OpenPrize",
                                 {.label = "Adventure_Open",
                                  .small = true,
                                  .onClick = {prize, &AdventurePrizeElement::OpenPrize}})
                         .At(anchor::kBottom, {0, -75})
                         .node;
  // Starts hidden, since a prize offers its button only once it may be opened. The button hangs
  // below the prize, which is the room that the prize panel leaves when it scales its copy.
  prize.openButton.SetActive(false);
}

// The node must have its size before this runs, as the box is measured from it. Place and
// SmallChest both set the size first.
void BuildChest(Node node, const AdventureArt& art) {
  auto& chest = node.Add<AdventureChestElement>();
  kit::Tappable(node, {chest, &AdventureChestElement::OpenPanelToShowPrize});
  // At half its size, the chest's room is twice the element's.
  const auto box = kit::Area(node, "Box", node.Size() * 2);
  store::BuildPrizeChest(box.node);
  chest.prizeChest = box.node.Get<store::PrizeChest>();
  SetSprite(chest.prizeChest->closed, art.chest);
  SetSprite(chest.prizeChest->opened, art.chestOpen);
  // For an element of 200 by 200 the box is 400 by 400, and at half scale it covers the element
  // exactly. The chain and the locks are made outside the box, so they keep their own size, and
  // after it, so they lie on top.
  box.node.SetLocalScale(0.5F);
  chest.chain = kit::Picture(node, "Chain", "progression/adventure/chain", 200)
                    .At(anchor::kCenter, {0, -10})
                    .node;
  const auto locks = kit::Row(node, "Locks", {.gap = kit::kTight}).At(anchor::kCenter, {0, -10});
  // One lock for each key, in the keys' order. The prize panel takes the total in its count of
  // keys from this list.
  for (int i = 0; i < AdventureController::kKeys; ++i) {
    chest.locks.Add(
        kit::Picture(locks, "Lock", art.lock.empty() ? "progression/adventure/lock" : art.lock, 44)
            .node);
  }
  chest.chainAnimator = node.Add<Animator>(
      AnimatorController().OneShot("Unlock", kit::EnterClip(kit::Entrance::Pop)).Trigger("Lock"));
  chest.openButton = kit::Button(node, "OpenChest",
                                 {.label = "Adventure_OpenChest",
                                  .hue = kit::Hue::Gold,
                                  .small = true,
                                  .onClick = {chest, &AdventureChestElement::OpenChest}})
                         .At(anchor::kBottom, {0, -50})
                         .node;
  chest.openButton.SetActive(false);
}

/// The elements are made from templates, so that the prize panel can copy them.
Node Place(Node parent, const std::string& name, Vector2 size, int stop, const Template& build) {
  // Of a fixed size, or placing it would shrink it to its content: the prize panel scales its
  // copy by that size.
  const Node node = Instantiate(
      [size, build](Node made) {
        // Comes before build, because BuildChest reads the node's size. Axis 0 is the width and
        // axis 1 the height.
        kit::place::Fix(made, 0, size.x);
        kit::place::Fix(made, 1, size.y);
        // The path's points pass an empty template: they are bare marks of which only the position
        // counts.
        if (build) build(made);
      },
      parent, name);
  // Measured from the parent's centre, so a parent must share the map's centre for its elements to
  // meet the path.
  kit::place::At(node, anchor::kCenter, StopPlace(stop));
  return node;
}

/// The map's chest, made from its template at `scale` of the map's size, away from the map.
Handle<AdventureChestElement> SmallChest(Node parent, float scale) {
  // Built at the map's full size and shrunk from outside, so that the chain, locks and button keep
  // their proportions. At 0.36 the 200 units become 72, at 0.3 they become 60.
  const Node box = Instantiate(
      [](Node made) {
        made.SetSize({200, 200});
        BuildChest(made, AdventureArt{});
      },
      parent, "Box");
  // Only this instance is scaled. The prize panel sets a scale of its own on the copy it makes, so
  // a small chest is not small there.
  box.SetLocalScale(scale);
  return box.Get<AdventureChestElement>();
}

}  // namespace

void BuildAdventureMainPanel(Node panel, const AdventureArt& art) {
  auto& main = panel.Add<BaseAdventureMainPanel>();
  const auto frame = kit::PanelFrame(panel, {.title = "Adventure_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // the map's foot above the banner
  main.animator = frame.animator;
  main.backButton = frame.close;
  kit::IconButton(frame.bar, "Info",
                  {.icon = "info", .onClick = navigation::Opens(kAdventureInfoPopup)});

  const auto calendar = kit::Row(frame, "Calendar", {.gap = kit::kTight});
  main.day = kit::Title(calendar, "Day");
  main.month = kit::Heading(calendar, "Month");
  const auto countdown = kit::Countdown(calendar, "EndTimer", "Adventure_EndsIn");
  main.endTimer = countdown;
  // When the countdown runs out while the map is open, the main panel is told through this event.
  main.endTimer->OnEndTimer.Subscribe(main, &BaseAdventureMainPanel::OnTimerEnd);

  const auto scroll = kit::ScrollList(frame, "Map", {.gap = 0});
  const auto map = kit::Area(scroll, "Painted", {kMapWidth, kMapHeight});
  kit::Picture(map, "Picture", art.map.empty() ? "progression/adventure/map" : art.map).Fill();
  const Node points = kit::Layer(map, "Path").node;
  auto& path = map.node.Add<AdventurePathManager>();
  path.portraitPathPositionPlaceholders = points;
  // Both ends count: 0 to 18 gives 19 points, the last of them past the chest, where the avatar
  // can stand when everything is done.
  for (int stop = 0; stop <= 2 * kMilestones; ++stop) {
    Place(points, "Point", {1, 1}, stop, {});
    // Stop i is simply point i here. The list still has to be filled, since its length is what
    // StopCount returns.
    path.portraitPathIndexes.Add(stop);
    path.landscapePathIndexes.Add(stop);
  }
  main.checkpointsContainer = kit::Layer(map, "Checkpoints").node;
  main.prizesContainer = kit::Layer(map, "Prizes").node;
  for (int k = 0; k < kMilestones; ++k) {
    // Made in the milestones' order, so that the child at position k belongs to milestone k.
    // Milestone 3 has its checkpoint at stop 6 and its prize at stop 7.
    Place(main.checkpointsContainer, "Checkpoint", {96, 96}, 2 * k, BuildCheckpoint);
    // The last milestone gets no prize of this kind: its stop, 2 * 8 + 1 = 17, is the one where
    // the chest goes.
    if (k < kMilestones - 1) Place(main.prizesContainer, "Prize", {96, 96}, 2 * k + 1, BuildPrize);
  }
  // The art is captured by value, so the template keeps what it needs after this function has
  // returned.
  main.chest = Place(map, "Chest", {200, 200}, 2 * kMilestones - 1, [art](Node node) {
                 BuildChest(node, art);
               }).Get<AdventureChestElement>();
  // Added after the checkpoints, prizes and chest, so that the avatar passes in front of them.
  const auto avatar = kit::Picture(
      map, "Avatar", art.avatar.empty() ? "progression/adventure/avatar" : art.avatar, 88);
  path.toMove = avatar.node;
  // Lets a placing of the avatar also scroll the map to its stop.
  path.follow = scroll;
  main.pathManager = path;
  // A child of the avatar, so it goes along on every walk without being moved itself.
  main.userBalloon = kit::Layer(path.toMove, "Balloon").node;

  // What changed in the mission since the last visit.
  const auto banner = kit::Glass(frame.screen, "AttemptsAndObjectives",
                                 {.gap = kit::kTight, .padding = Insets::All(12)})
                          .At(anchor::kTop, {0, -180});
  main.attemptsAndObjectivesAnimator = banner.node.Add<Animator>(
      AnimatorController().OneShot("Show", kit::EnterClip(kit::Entrance::FromTop)));
  // The banner, like the spinner and the blocker below, is built hidden and waits for the main
  // panel to show it.
  banner.node.SetActive(false);
  main.iconAnimator = kit::Icon(banner, "Icon", {.size = 56});
  main.attemptsIcon = kit::SpriteNamed("heart");
  main.objectiveIcon = kit::SpriteNamed("star");
  main.attemptsLabel = kit::Body(banner, "Attempts", "Adventure_AttemptUsed").node;
  main.objectivesLabel = kit::Body(banner, "Objectives", "Adventure_ObjectiveGained").node;
  const auto slider = kit::Slider(banner, "Slider");
  main.sliderObjectives = slider;
  main.sliderText = kit::Caption(banner, "SliderText");

  main.placeSpinner = kit::Spinner(frame.screen, "PlaceSpinner").At(anchor::kCenter).node;
  main.placeSpinner.SetActive(false);
  // Made last on the screen, so that its dimmer covers the map and the banner; the dimmer in turn
  // comes before the button, which stays on top and can be tapped.
  const auto blocker = kit::Layer(frame.screen, "ResetBlocker");
  kit::Dimmer(blocker);
  kit::Button(blocker, "Restart",
              {.label = "Adventure_Restart", .onClick = {main, &BaseAdventureMainPanel::Restart}})
      .At(anchor::kCenter);
  main.resetBlocker = blocker.node;
  blocker.node.SetActive(false);
}

void BuildAdventurePrizePanel(Node panel, const AdventureArt& art) {
  auto& prize = panel.Add<BaseAdventurePrizePanel>();
  // The frame gets no close button of its own, because the panel decides when the player may
  // leave: not while a prize waits to be opened, nor while its key is still to be used.
  const auto frame = kit::Overlay(panel, {.title = "Adventure_PrizeTitle", .closable = false});
  prize.animator = frame.animator;
  prize.prizeContainer = kit::Area(frame, "Prize", {300, 380}).node;
  prize.touchToOpenText = kit::Body(frame, "TouchToOpen", "Adventure_TouchToOpen").node;
  prize.completeToOpenText = kit::Body(frame, "CompleteToOpen", "Adventure_CompleteToOpen").node;
  prize.touchToContinueText = kit::Body(frame, "TouchToContinue", "Adventure_TouchToContinue").node;
  prize.keysText = kit::Heading(frame, "Keys");
  prize.youWon = kit::Title(frame, "YouWon", "Adventure_YouWon").node;
  const auto grid = kit::Row(frame, "Summary", {.gap = kit::kTight});
  prize.prizeFiller = grid.node.Add<store::ExtendedPrizeFiller>();
  // Made once and reused: ShowPrizes turns on as many slots as there are prizes and turns off the
  // rest.
  for (int i = 0; i < kSummarySlots; ++i) {
    prize.summaryElements.Add(kit::Area(grid, "Slot", {150, 190}).node);
  }
  prize.chestKey =
      kit::Picture(frame, "Key", art.key.empty() ? "progression/adventure/key" : art.key, 96).node;
  const auto buttons = kit::Row(frame, "Buttons");
  prize.unlockButton = kit::Button(buttons, "Unlock",
                                   {.label = "Adventure_Unlock",
                                    .hue = kit::Hue::Gold,
                                    .onClick = {prize, &BaseAdventurePrizePanel::UnlockChest}})
                           .node;
  prize.closeButton =
      kit::Button(buttons, "Close", {.label = "Adventure_Close", .onClick = navigation::GoesBack()})
          .node;
  // Once the prize is shown, a tap anywhere closes; while the key waits, "Tap to go on" holds for
  // the whole panel and a tap anywhere unlocks. Both lie over the dimmer, under the panel's own
  // controls, and never show together.
  prize.hiddenCloseButton = kit::Layer(frame.screen, "HiddenClose").node;
  kit::Tappable(prize.hiddenCloseButton, navigation::GoesBack());
  prize.hiddenCloseButton.SetSiblingIndex(frame.content.Parent().SiblingIndex());
  prize.hiddenUnlockButton = kit::Layer(frame.screen, "HiddenUnlock").node;
  kit::Tappable(prize.hiddenUnlockButton, {prize, &BaseAdventurePrizePanel::UnlockChest});
  // The index is read again because the first insertion moved the content up. If its parent stood
  // at 1, the close layer takes 1 and the parent goes to 2; the unlock layer then takes 2 and the
  // parent 3, so both stay beneath it.
  prize.hiddenUnlockButton.SetSiblingIndex(frame.content.Parent().SiblingIndex());
  // Last, when the nodes that it hides have been made. The panel then starts blank, and OnEnter
  // shows what its parameters call for.
  prize.Hide();
}

void BuildAdventureChoosePanel(Node panel) {
  auto& choose = panel.Add<BaseAdventureChoosePanel>();
  choose.isPopup = true;
  const auto card = kit::PopupCard(panel, {.title = "Adventure_MissionTitle", .closable = true});
  choose.animator = card.animator;
  choose.overlay = kit::Layer(card, "Overlay").node;
  choose.spinner = kit::Spinner(card, "Spinner").node;

  const auto missionNode = kit::Column(card, "Mission", {.gap = kit::kTight});
  auto& mission = missionNode.node.Add<CurrentMissionPanel>();
  mission.missionTitleText = kit::Heading(missionNode, "Title");
  mission.missionDescriptionText = kit::Body(missionNode, "Description");
  mission.missionShortDescriptionText = kit::Caption(missionNode, "Short");
  // This row and the next stay empty here; the templates below are what the mission panel has to
  // fill them with.
  mission.arrowsContainer = kit::Row(missionNode, "Attempts", {.gap = kit::kTight}).node;
  mission.extraArrowContainer = kit::Row(missionNode, "Extra", {.gap = kit::kTight}).node;
  // A match left is a red heart, a match played a faded one.
  mission.arrowPrefab = [](Node node) {
    kit::Glyph(kit::AsRow(node), "Arrow", "heart", {.size = 36, .tone = kit::Tone::Bad});
  };
  mission.usedArrowPrefab = [](Node node) {
    kit::Glyph(kit::AsRow(node), "Used", "heart", {.size = 36, .tone = kit::Tone::Muted});
  };
  // The consolation prize is a gift while it can be had and a check once taken, as the hearts are
  // red and then faded.
  mission.consolationPrizePrefab = [](Node node) {
    kit::Icon(kit::AsRow(node), "Consolation", {.sprite = "ui/things/gift", .size = 36});
  };
  mission.usedConsolationPrizePrefab = [](Node node) {
    kit::Glyph(kit::AsRow(node), "Taken", "check", {.size = 36});
  };
  mission.availableMatchesText = kit::Caption(missionNode, "Available");
  mission.matchesEndedText = kit::Caption(missionNode, "Ended", "Adventure_NoMatchesLeft");
  const auto bar = kit::ProgressBar(missionNode, "Completion");
  mission.completionSlider = bar;
  mission.missionCompletionText = bar.label;
  mission.completedTextContainer =
      kit::Body(missionNode, "Completed", "Adventure_MissionCompleted").node;
  choose.missionPanel = mission;

  const auto scores = kit::Row(card, "Scores", {.gap = kit::kGap});
  choose.objectiveArea = scores.node;
  kit::Caption(scores, "ObjectivesLabel", "Adventure_Targets");
  choose.objectivesScore = kit::Number(scores, "Objectives");
  kit::Caption(scores, "KeysLabel", "Adventure_Keys");
  choose.keysScore = kit::Number(scores, "KeysScore");
  const auto chest = kit::Area(scores, "Chest", {72, 72});
  // Made from a template as the map's, so that its tap's preview can copy it.
  choose.chest = SmallChest(chest.node, 0.36F);

  // The chooser's card of the table, smaller than in the chooser.
  const auto table = kit::Area(card, "Table", {560, 420});
  choose.tableContainer = table.node.AddChild("Button");
  choose.tableContainer.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
  // Enlarged by as much as the scale then shrinks it: 560 / 0.78 is about 718 and 420 / 0.78 about
  // 538, and at 0.78 they fill the 560 by 420 area again. The card is thus laid out with more room
  // than it takes up. Both lines must use the same factor.
  choose.tableContainer.SetSize(Vector2{560, 420} / kTableScale);
  choose.tableContainer.SetLocalScale(kTableScale);
  // The whole area stands for the button, so hiding it takes the table's card inside along.
  choose.chooseTableButton = table.node;
  // Outside the retry row on purpose: this link shows beside a table that can still be played,
  // while the row shows only when it cannot. Both lead to RetryMission.
  choose.retryButton2 =
      kit::LinkButton(card, "Retry2",
                      {.label = "Adventure_Retry",
                       .onClick = {choose, &BaseAdventureChoosePanel::RetryMission}})
          .node;
  const auto retry = kit::Row(card, "RetryButtons");
  choose.retryButtonsContainer = retry.node;
  kit::SecondaryButton(
      retry, "Retry",
      {.label = "Adventure_Retry", .onClick = {choose, &BaseAdventureChoosePanel::RetryMission}});
  // Part of the retry row, so the extra attempt is on sale only when no attempt is left.
  const auto buy = kit::Button(retry, "BuyAttempt",
                               {.label = "Adventure_BuyAttempt",
                                .hue = kit::Hue::Gold,
                                .onClick = {choose, &BaseAdventureChoosePanel::BuyExtraAttempt}});
  // The match is sold for tokens, whose amount the price's panel shows beside the label; the
  // store's price of a product would stand in its text.
  choose.addLifePriceSetter = store::ItemPrice(buy, "Price");
  const auto storePrice = kit::Body(buy, "StorePrice");
  storePrice.node.SetActive(false);
  choose.addLifePriceSetter->priceText = storePrice;
}

void BuildAdventureHomeButton(Node node, const AdventureArt& art) {
  events::BuildUnifiedSpecialEventHomeButton(node, art.homeButton,
                                             navigation::Opens(kAdventureMainPanelProxy));
}

void BuildAdventureChooserPoster(Node place) {
  const auto poster = kit::Row(place, "AdventurePoster", {.gap = kit::kTight});
  // Hidden before the poster is on it: it loads what it shows each time it is shown, and only then.
  poster.node.SetActive(false);
  // Axis 1 is the height, the only one fixed; the width is left to the row's content.
  kit::place::Fix(poster.node, 1, kPosterHeight);
  auto& element = poster.node.Add<AdventurePosterElement>();
  kit::Tappable(poster.node, {element, &AdventurePosterElement::NavigateToMainPanel});
  const auto chest = kit::Area(poster, "Chest", {kPosterHeight, kPosterHeight});
  // The small chest is put inside this node, so the closed chest and its locks appear and vanish
  // together. The opened chest is a separate icon beside it.
  element.closedChest = chest.node;
  // Made as the map's, small: its locks are the keys still to find.
  element.adventureChest = SmallChest(chest.node, 0.3F);
  element.openedChest =
      kit::Icon(poster, "Opened", {.sprite = "ui/things/chest_open", .size = kPosterHeight}).node;
  kit::Glyph(poster, "TargetsIcon", "flag", {.size = 32});
  element.targetsText = kit::Number(poster, "Targets");
  kit::Picture(poster, "KeysIcon", "progression/adventure/key", 36);
  element.keysText = kit::Number(poster, "Keys");
  element.completedText =
      kit::Caption(poster, "Completed", "Adventure_PosterCompleted", {.oneLine = true}).node;
  kit::Glyph(poster, "Calendar", "calendar", {.size = 32});
  element.dayText = kit::Number(poster, "Day");
  element.monthText = kit::Caption(poster, "Month", {}, {.oneLine = true});
  // The place may already carry these parts; they are reused, so that listeners added by others
  // stay.
  auto parts = place.Get<navigation::TableCardParts>();
  if (!parts) parts = place.Add<navigation::TableCardParts>();
  // The listener belongs to the place and may outlive the poster, so it holds a handle and tests
  // it before each use.
  parts->listeners.push_back([shown = Handle<AdventurePosterElement>(element)](
                                 const std::string& tableId) {
    if (!shown) return;
    auto& controller = Shared<AdventureController>();
    // Shown only when the table's id is the adventure's own, and the adventure is ready and
    // enabled. An empty id hides the poster, as does a controller without a table, which is tested
    // before its id is read.
    shown->GetNode().SetActive(!tableId.empty() && controller.IsReady && controller.IsEnabled() &&
                               controller.tableId && *controller.tableId == tableId);
  });
}

void BuildAdventureInfoPopup(Node panel) {
  auto& info = panel.Add<AdventureInfoPopup>();
  info.isPopup = true;
  const auto card = kit::PopupCard(panel, {.title = "Adventure_RulesTitle", .closable = true});
  info.animator = card.animator;
  // Three lines without text, in the order in which the popup finds them in its list.
  for (int i = 0; i < 3; ++i) info.rules.Add(kit::Body(card, "Rule"));
}

}  // namespace tresk::progression
