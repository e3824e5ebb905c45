/*
 * Assembles the table screen from layers and components and wires the handles between them, with
 * GameInstaller and GameUI collecting the results. BuildGameTable depends on its order, because
 * later steps find by path the nodes that earlier ones made. The sheets over the cards share the
 * "Cards" sorting with rising numbers: 2 for the strip, 3 for celebrations, 4 for the staging
 * before the match and 5 for connection notices.
 */
#include "match/scene/game_table_scene.h"

#include "match/captures/capture_recorder.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/choice/multi_captures_controller.h"
#include "match/end_game/end_game_scene.h"
#include "match/end_game/end_game_ui.h"
#include "match/logging/game_remote_logger.h"
#include "match/pre_match/pre_match_staging.h"
#include "match/scene/game_installer.h"
#include "match/scene/game_settings_controller.h"
#include "match/scene/game_ui.h"
#include "match/table/celebrations_scene.h"
#include "match/table/table_fit.h"
#include "match/table/table_objects.h"
#include "match/table/table_slots.h"
#include "match/table/table_ui.h"
#include "match/tutorial/game_ui_tutorial_controller.h"
#include "navigation/back_button/back_button_listeners.h"
#include "navigation/screens.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/canvas_group.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/time/timer_controller.h"

namespace tresk::match {

namespace {

// The canvas sorts by the given value instead of its parent's, which lets a sheet lie over cards
// that have canvases of their own.
Node Sheet(const Node& parent, std::string name, Sorting sorting) {
  const Node sheet = kit::Layer(parent, std::move(name));
  sheet.Add<Canvas>(sorting).overrideSorting = true;
  return sheet;
}

Handle<TreskCardsManagerMono> BuildCards(const Node& node) {
  auto& cards = node.Add<TreskCardsManagerMono>();
  // A card leaves briskly and lands softly.
  cards.movingCurve = {{0, 0, 0, 1.2f}, {1, 1}};
  cards.rotatingCurve = cards.scalingCurve = AnimationCurve::EaseInOut();
  cards.playCard = {"match/sounds/play"};
  cards.takeCard = {"match/sounds/capture"};
  cards.giveCard = {{"match/sounds/deal"}};
  return cards;
}

/// In a tutorial the strip says so, in place of the match's length and variants.
Handle<GameUITutorialController> BuildTutorialSwitches(const Node& screen) {
  // These names are given in BuildStrip, which must have run on this screen. Renaming the strip,
  // its "Match" column or what that holds means changing the paths here as well.
  const Node match = screen.Find("Hud/Strip/Match");
  auto& tutorial = screen.Add<GameUITutorialController>();
  const auto left = kit::LabelOptions{.align = kit::Align::Left, .oneLine = true};
  const auto tag = kit::Caption(match, "Tutorial", "Match_Tutorial", left);
  const auto firstMatch = kit::Caption(match, "FirstMatch", "Match_FirstMatch", left);
  // The entry for any mode hides the length and the variants, and each of the other two shows a
  // caption of its own. The 2020 one also takes away the chat button.
  tutorial.gameUIElements = {
      {.ftueMode = FtueMode::Any, .disable = {match.Find("Length"), match.Find("Variants")}},
      {.ftueMode = FtueMode::Tutorial2020,
       .enable = {tag.node},
       .disable = {screen.Find("Chat/ChatButton")}},
      {.ftueMode = FtueMode::Tutorial2023, .enable = {firstMatch.node}},
  };
  // Both captions start hidden, so a match outside the tutorials keeps the usual strip.
  tag.node.SetActive(false);
  firstMatch.node.SetActive(false);
  tutorial.chatSettingButton = screen.Find("Chat");
  return tutorial;
}

void BuildStrip(const Node& parent) {
  const auto bar = kit::TopBar(parent, "Strip").Height(kStripHeight);
  const auto menu = kit::IconButton(
      bar, "Menu", {.icon = "menu", .size = 72, .onClick = navigation::Opens(kGameSettingsPanel)});
  // The back button opens the same menu as a tap here, rather than leaving the match at once.
  menu.Add<navigation::BackButtonMotraEventListener>().action.Subscribe(
      navigation::Opens(kGameSettingsPanel));

  auto& strip = bar.Add<TableUI>();
  const auto match = kit::Column(bar, "Match", {.gap = 2, .align = anchor::kLeft}).Grow();
  strip.matchLengthText =
      kit::Caption(match, "Length", {}, {.align = kit::Align::Left, .oneLine = true});
  const auto variants = kit::Row(match, "Variants", {.gap = kit::kTight, .align = anchor::kLeft});
  strip.assoPigliaTutto = kit::Tag(variants, "Asso", "Variant_Asso", kit::Hue::Blue).node;
  strip.napola = kit::Tag(variants, "Napola", "Variant_Napola", kit::Hue::Blue).node;
  strip.reBello = kit::Tag(variants, "ReBello", "Variant_ReBello", kit::Hue::Blue).node;

  strip.pointsContainer = kit::Row(bar, "Score", {.padding = {.right = kit::kTight}});
  // The order counts: the own side's points come first, in gold, then the other side's.
  strip.teamScores = {kit::Number(strip.pointsContainer, "Own", {}, {.tone = kit::Tone::Gold}),
                      kit::Number(strip.pointsContainer, "Other")};
  strip.makeWayForBalances = {match, strip.pointsContainer};
}

/// A waiting line on glass, hidden at first.
kit::Label Notice(const Node& parent, std::string name, const kit::Words& words) {
  const auto notice = kit::Glass(parent, std::move(name), {.gap = kit::kTight});
  const auto line = kit::Row(notice, "Line", {.gap = kit::kTight});
  kit::Spinner(line, "Spinner", 44);
  const auto text = kit::Caption(line, "Text", words, {.oneLine = true});
  notice.node.SetActive(false);
  // The label's node is the whole glass panel, not the text inside it. Callers can thus hide the
  // complete line, spinner included, and still change its words.
  return {notice.node, text};
}

/// Lines below the strip: while the game server cannot be reached, and while the table waits for
/// a player whose table the game's own full-screen ad hides.
void BuildNotices(GameUI& game, const Node& parent) {
  // The top padding of 250 is more than the strip's 96 and the 100 for announcements taken
  // together, which make 196.
  const auto place =
      kit::Column(parent, "Place",
                  {.gap = kit::kTight, .padding = {.top = 250}, .align = anchor::kTop})
          .Fill();
  game.lostConnectionPopup = Notice(place, "LostConnection", "Match_LostConnection").node;
  // Built without words, so the text is kept along with the node for GameUI to fill in. The line
  // above has fixed words and needs only its node.
  const auto comingBack = Notice(place, "ComingBack", {});
  game.comingBackNotice = comingBack.node;
  game.comingBackText = comingBack;
}

}  // namespace

void OverTheEndScreen(Node node) {
  node.Stretch();
  auto& canvas = node.Add<Canvas>(Sorting{"Over All", 700});
  canvas.overrideSorting = true;
  // Without this the layer would catch the taps meant for the screen below it.
  canvas.receivesTouches = false;
}

void BuildGameTable(Node panel) {
  auto& installer = panel.Add<GameInstaller>();
  navigation::FillSlot<TablePiece>(TableSlot::Panel, panel, -1);
  const Node screen =
      kit::PanelFrame(panel, {.bar = false, .backdrop = "", .sorting = Sorting{"Table"}}).screen;
  // Made before the cards' layer, so that the table object is drawn beneath the cards.
  installer.root = kit::Layer(screen, "Table");

  auto& game = screen.Add<GameUI>();
  installer.gameUI = game;
  game.offlineTimer = screen.Add<ui::TimerController>();
  game.cardsContainer = kit::Layer(screen, "Cards");
  game.cardsManager = BuildCards(game.cardsContainer);

  BuildStrip(Sheet(screen, "Hud", {"Cards", 2}));
  navigation::FillSlot<TablePiece>(TableSlot::Screen, screen, -1);
  // Looked up only after the screen's slot has been filled. A table without a chat button skips
  // the block.
  if (const Node chatButton = screen.Find("Chat/ChatButton")) {
    auto& clearChat = chatButton.Add<ClearOfTheMiddle>();
    clearChat.body = chatButton;
    clearChat.animator =
        kit::ShowHide(chatButton, {.entrance = kit::Entrance::Fade, .visible = true});
  }
  // Must follow both the strip and the slot, since it finds nodes by path under "Hud" and "Chat".
  game.tutorialController = BuildTutorialSwitches(screen);
  const Node effects = Sheet(screen, "Celebrations", {"Cards", 3});
  // Celebrations cover the cards and the strip, which must still take taps while an animation
  // runs.
  effects.Get<Canvas>()->receivesTouches = false;
  game.treskAnimator = BuildSweepCelebration(kit::Layer(effects, "Sweep"));
  game.localSettebelloAnimator = BuildGoldSevenCelebration(kit::Layer(effects, "GoldSeven"));
  game.multiCapturesController = BuildCaptureChoice(screen.AddChild("CaptureChoice"));
  game.staging = BuildPreMatch(Sheet(screen, "PreMatch", {"Cards", 4}));
  const Node connection = Sheet(screen, "Connection", {"Cards", 5});
  // The notices only inform, so touches pass through to the staging and the table under them.
  connection.Get<Canvas>()->receivesTouches = false;
  BuildNotices(game, connection);
  screen.Add<GameRemoteLogger>();
  // All of the table stays above the banner, and shrinks where that leaves it too little room.
  screen.Add<ui::NewContainerManager>();
  // Only these three layers are handed over for fitting. The strip and the other sheets are not
  // among them.
  screen.Add<TableFit>().layers = {installer.root, game.cardsContainer, screen.Find("Chat")};

  installer.endGameUI = BuildEndGame(screen.AddChild("EndGame"));
  // The end screen works on the same cards manager as GameUI, so BuildCards must have run before
  // this.
  installer.endGameUI->cardsManager = game.cardsManager;
  installer.endGameUI->captureRecorder = screen.Add<CaptureRecorder>();
}

}  // namespace tresk::match
