/*
 * Builds the node trees of the war's panel and of its home button, and hands the built parts to
 * the components that fill them later. A tap on the home button runs OpenTeamWarPanel, which
 * navigates to the panel; BuildTeamWarPanel adds the TeamWarPanelFiller first and passes it to
 * BuildBattle and BuildNoBattle, which store their labels, buttons and controllers in its fields.
 * The war's data is not drawn here: the filler's Fill does that, and picks one of three states by
 * name. Those state names, and the node names they are found by, are plain strings that have to
 * agree.
 */
#include "club_wars/medieval_war/medieval_war_store.h"
#include "club_wars/team_war/team_war_overlays.h"
#include "club_wars/team_war/team_war_panel.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "events/framework/home_buttons.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/particles/particle_system.h"
#include "store/catalogue/price_labels.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/animation/state_handler.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/time/timer_controller.h"
#include "ui/time/timer_views.h"

namespace tresk::club_wars {
namespace {

// Each entry gives both ships one ball, so the length of this list is the number of balls: 1 makes
// the node Ball_1 with threshold 1, 15 makes Ball_15 with threshold 15.
constexpr int kBallThresholds[] = {1, 3, 6, 10, 15};
constexpr float kBallSize = 40;

// `own` picks the hull's picture and nothing else. Which team a ship shows is settled at filling,
// when the panel gives teamUs to shipUs and teamThem to shipThem. Taps go to the ship's own
// controller: the emblem opens the team's info, the hull the leaderboard.
TeamWarShipController& BuildShip(Node parent, std::string name, bool own) {
  const auto column = kit::Column(parent, std::move(name), {.gap = 4});
  auto& ship = column.node.Add<TeamWarShipController>();
  const auto head = kit::Row(column, "Head", {.gap = kit::kTight});
  ship.emblem = clubs::BuildEmblem(head, "Emblem", 72);
  ship.teamInfo =
      kit::Tappable(ship.emblem->GetNode(), {ship, &TeamWarShipController::OpenTeamInfo});
  ship.teamInfo->disabledTint = Color::White();  // a bot club's emblem, drawn as any other
  ship.ammoCount = kit::Number(head, "AmmoCount", kit::Literal("0"));
  const auto hull = kit::Picture(
      column, "Ship", own ? "club_wars/team_war/ship_us" : "club_wars/team_war/ship_them", 250);
  kit::Tappable(hull.node, {ship, &TeamWarShipController::OpenLeaderboard});
  const auto balls = kit::Row(column, "Balls", {.gap = 2});
  // As tall without a ball as with: the two ships stay level whatever each has loaded.
  balls.node.GetOrAdd<LayoutElement>().SetMinHeight(kBallSize);
  for (const int threshold : kBallThresholds) {
    const auto ball = kit::Picture(balls, "Ball_" + std::to_string(threshold),
                                   "club_wars/team_war/ball", kBallSize);
    // Node and threshold are stored as a pair, in the ascending order of kBallThresholds.
    ship.ammos.Add({.ammo = ball.node, .threshold = threshold});
  }
  return ship;
}

// `width` sizes the island's picture alone. The smoke's place, area and puff sizes are fixed, so
// they are the same on the battle's island of 150 and on the scene's of 320.
TeamWarIslandController& BuildIsland(Node parent, std::string name, float width) {
  const auto island = kit::Picture(parent, std::move(name), "club_wars/team_war/island", width);
  auto& controller = island.node.Add<TeamWarIslandController>();
  const auto crater = island.node.AddChild("Smoke").Place(anchor::kTop, {0, -20}, {60, 20});
  // At 6 puffs a second, 1.5 seconds let out about 9. Each grows as it lives, from half its size
  // to 1.6 times: one of 50 goes from 25 to 80.
  controller.smokeVolcano = crater.Add<ParticleSystem>(ParticleSettings{
      .sprite = Sprite::Load("club_wars/team_war/smoke"),
      .duration = 1.5f,
      .rateOverTime = 6,
      .lifetime = {1.6f, 2.4f},
      .size = {36, 64},
      .speed = {40, 90},
      .direction = 90,
      .spread = 20,
      .sizeOverLife = {{0, 0.5f}, {1, 1.6f}},
  });
  return controller;
}

// All the lines of the card are built at once and kept in the filler, which is told at each
// drawing of the booster's time and multiplier, the player's score and the threshold to redeem.
TeamWarScoreInfoFiller& BuildScoreInfo(Node parent) {
  const auto card = kit::Card(parent, "ScoreInfo", {.gap = kit::kTight});
  auto& filler = card.node.Add<TeamWarScoreInfoFiller>();
  filler.noScore = kit::Body(card, "NoScore");
  const auto general = kit::Row(card, "General", {.gap = kit::kTight});
  kit::Icon(general, "Star", {.sprite = "\u2B50", .size = 48});
  kit::Body(general, "Reached", "TeamWar_Active_PointsReached");
  const auto booster = kit::Row(card, "BoosterTime", {.gap = kit::kTight});
  kit::Caption(booster, "Label", "TeamWar_Active_BoosterTime");
  const auto countdown = kit::Countdown(booster, "Timer");
  filler.timerController = countdown;
  filler.boosterTimeContainer = booster.node;
  const auto bombs = kit::Row(card, "Bombs", {.gap = kit::kTight});
  kit::Icon(bombs, "Ball", {.sprite = "club_wars/team_war/ball", .size = 44});
  filler.bombLabel1 = kit::Number(bombs, "Multiplier1");
  filler.boosterIncoming = kit::Caption(bombs, "Incoming");
  kit::Icon(bombs, "Ball2", {.sprite = "club_wars/team_war/ball", .size = 44});
  filler.bombLabel2 = kit::Number(bombs, "Multiplier2");
  // The row is kept as a whole, so that both balls, their multipliers and the caption between them
  // can be switched together.
  filler.bombContainer = bombs.node;
  const auto paper = kit::IconButton(
      card, "Paper",
      {.icon = "info", .size = 56, .onClick = {filler, &TeamWarScoreInfoFiller::OnPaperClicked}});
  filler.buttonPaper = paper;
  // Over the card, when the paper is tapped.
  const auto over = kit::Layer(card, "Over");
  const auto balloon = kit::Balloon(over, "BalloonBoosterTime", 420);
  kit::Caption(balloon, "Text", "TeamWar_Active_BoosterInfo");
  // Starts at zero, so the balloon is not seen when the card first shows.
  filler.balloonBoosterTime = balloon.node.Add<CanvasGroup>(0.0f);
  filler.imagePaper = kit::Icon(over, "PaperImage", {.sprite = "\U0001F4DC", .size = 48});
  filler.general = general.node;
  // The card shows what the flags call for: the general line, the threshold, the booster.
  // The card swings in when the booster comes, and the lines flip as the flags change.
  const Clip enter{anim::Scale(1).To(1.04f, 0.2f).To(1, 0.2f)};
  // The flip and the booster sit on separate layers, so one can play without ending the other.
  // EnterBoost set moves the second layer from Calm to Boost, and cleared moves it back. The
  // entering clip swells the card to 1.04 and returns it to 1 within 0.4 seconds, so the card
  // keeps its size while the booster lasts.
  filler.animator = card.node.Add<Animator>(
      AnimatorController()
          .OneShot("Flip", {anim::Scale(1, 1).To(Vector2{1, 0.9f}, 0.12f).To(Vector2{1, 1}, 0.12f)})
          .Layer()
          .State("Calm")
          .State("Boost", enter)
          .When("EnterBoost")
          .State("Calm")
          .When("EnterBoost", false)
          .Layer()
          .Bool("ShowBoosterTime")
          .Bool("ShowGeneral")
          .Bool("FlipGeneralBoost")
          .Bool("FlipNoScoreGeneralBoost")
          .Bool("FlipNoScoreGeneral"));
  return filler;
}

// Called once for the battle and once for the scene without one: each ladder has its own drawer
// and paid-track button, and the panel fills and shows them separately.
TeamWarIntermediatePrizeFiller& BuildLadder(Node parent, std::string name) {
  const auto holder = kit::Column(parent, std::move(name), {.gap = 4});
  auto& prizes = holder.node.Add<TeamWarIntermediatePrizeFiller>();
  prizes.drawer = BuildIntermediatePrizeDrawer(
      holder, {prizes, &TeamWarIntermediatePrizeFiller::RestartPrizes});
  // The button is built on the drawer, which therefore has to exist by now.
  prizes.paidTrackButton = BuildPaidTrackButton(
      *prizes.drawer, {prizes, &TeamWarIntermediatePrizeFiller::OpenPaidTrack});
  return prizes;
}

// The search for a rival is no state of its own: the panel stays in BattleActive, hides the ships,
// cannon, score and prize, and shows the Matchmaking card instead.
void BuildBattle(Node parent, TeamWarPanelFiller& filler) {
  const auto battle = kit::Column(parent, "BattleActive", {.gap = kit::kTight});
  const auto sea = kit::Row(battle, "Sea", {.gap = 0, .even = true});
  filler.shipUs = BuildShip(sea, "ShipUs", true);
  const auto middle = kit::Column(sea, "Middle", {.gap = 4});
  filler.islandController = BuildIsland(middle, "Island", 150);
  const auto cannon = kit::Column(middle, "Cannon", {.gap = 4});
  auto& cannonController = cannon.node.Add<TeamWarCannonController>();
  kit::Picture(cannon, "Art", "club_wars/team_war/cannon", 120);
  const auto fuse = kit::Countdown(cannon, "Fuse");
  cannonController.timerController = fuse;
  const auto slider = kit::ProgressBar(cannon, "FuseBar", {.hue = kit::Hue::Red});
  cannonController.timerSlider = slider;
  // Ties the bar to the same countdown that the cannon's controller holds, so the figures and the
  // bar run on one timer.
  auto& fuseBar = cannon.node.Add<ui::TimerSlider>();
  fuseBar.timer = fuse;
  fuseBar.slider = slider;
  filler.cannonController = cannonController;
  filler.shipThem = BuildShip(sea, "ShipThem", false);
  const auto search = kit::Card(battle, "Matchmaking", {.gap = kit::kTight});
  kit::Heading(search, "Title", "TeamWar_Matchmaking_Title");
  filler.matchmakingPirate = BuildTeamWarPirate(search, "Pirate", 160);
  kit::Body(search, "Text", "TeamWar_Matchmaking_Waiting");
  filler.matchmakingContainer = search.node;
  filler.scoreInfoFiller = BuildScoreInfo(battle);
  const auto balloon = kit::Card(battle, "Prize", {.gap = kit::kTight});
  kit::Caption(balloon, "Label", "TeamWar_FinalPrize");
  // Sits on the card itself, not on the row of prizes: the panel switches the filler's node, and
  // the caption has to go with the prizes.
  auto& balloonFiller = balloon.node.Add<TeamWarBalloonFiller>();
  balloonFiller.prizeFiller =
      kit::Row(balloon, "Prizes", {.gap = kit::kTight}).node.Add<store::ExtendedPrizeFiller>();
  filler.balloonFiller = balloonFiller;
  filler.excludedContainer = kit::Caption(battle, "Excluded", "TeamWar_Active_Excluded").node;
  filler.activeIntermediatePrizeFiller = BuildLadder(battle, "ActiveLadder");
}

// One scene serves a war not yet begun, an open one that the player's team has no battle in, and
// an ended one. FillNoBattle changes its texts, button and ladder for each.
void BuildNoBattle(Node parent, TeamWarPanelFiller& filler) {
  const auto scene = kit::Column(parent, "NoBattle", {.gap = kit::kGap});
  filler.islandNoBattleController = BuildIsland(scene, "Island", 320);
  const auto pirates = kit::Row(scene, "Pirates", {.gap = kit::kGap});
  for (int i = 0; i < 2; ++i) {
    filler.noBattlePirates.Add(BuildTeamWarPirate(pirates, "Pirate_" + std::to_string(i), 140));
  }
  const auto card = kit::Card(scene, "Card", {.gap = kit::kTight});
  const auto timer = kit::Row(card, "Timer", {.gap = kit::kTight});
  // The label and the countdown need this row to themselves: once the server no longer shows the
  // war, FillNoBattle hides the label's parent. Were the label put straight into the card, the
  // message and the button would vanish too.
  filler.noBattleTimerLabel = kit::Caption(timer, "Label");
  filler.visibilityTimer = kit::Countdown(timer, "Countdown");
  filler.teamWarDescription = kit::Body(card, "Message");
  // Built without text or action. FillNoBattle clears the button's handlers at each drawing and
  // then sets the key and the action that fit, such as the search for a rival or the leaderboard.
  const auto button = kit::Button(card, "Action", {.label = kit::Literal("")});
  filler.noBattleButton = button;
  filler.noBattleButtonLabel = button.label;
  // Beside the card rather than in it. It shows only for an ended war that the server still shows
  // and that has intermediate prizes.
  filler.endIntermediatePrizeFiller = BuildLadder(scene, "EndLadder");
}

/// From home: once whatever home is opening has opened.
Task<> OpenTeamWarPanel() {
  const auto navigator = ServiceLocator::Navigator();
  // Waiting comes before the check below, so that the check also covers the time spent waiting.
  co_await navigator->WaitUntilUnlocked();
  // A war that was still looking for its rival may have found one meanwhile.
  Shared<TeamWarController>().InvalidateContextIfMatchmaking();
  // Has to follow the invalidation: opened earlier, the panel could be filled from the context
  // that still tells of the search.
  co_await navigator->Open(kTeamWarPanel);
}

}  // namespace

TeamWarPirateController& BuildTeamWarPirate(Node parent, std::string name, float size) {
  const auto figure = kit::Picture(parent, std::move(name), "club_wars/team_war/pirate", size);
  auto& pirate = figure.node.Add<TeamWarPirateController>();
  // Each clip ends in the pose it began with, so its loop has no jump. Here the middle swing
  // covers 16 in 0.8 seconds and the outer ones 8 in 0.4, which keeps the turning speed even.
  const Clip search{anim::Turn(0).To(-8, 0.4f).To(8, 0.8f).To(0, 0.4f)};
  const Clip victory{anim::Move(0, 0).To({0, 40}, 0.25f, Ease::OutQuad).To({0, 0}, 0.25f)};
  const Clip lost{anim::Scale(1).To(Vector2{1.1f, 0.85f}, 0.3f).To(1, 0.5f)};
  // AnimationType chooses the clip and Show starts it, so the number has to be set by the time
  // Show is raised: 0 searches, 1 celebrates, 2 sinks down. Any other number matches none of the
  // three.
  pirate.animator = figure.node.Add<Animator>(AnimatorController()
                                                  .State("Idle")
                                                  .State("Search", search)
                                                  .Loop()
                                                  .On("Show")
                                                  .When("AnimationType", Compare::Equal, 0)
                                                  .State("Victory", victory)
                                                  .Loop()
                                                  .On("Show")
                                                  .When("AnimationType", Compare::Equal, 1)
                                                  .State("Lost", lost)
                                                  .Loop()
                                                  .On("Show")
                                                  .When("AnimationType", Compare::Equal, 2));
  return pirate;
}

void BuildTeamWarPanel(Node panel) {
  auto& filler = navigation::AddFiller<TeamWarPanelFiller>(panel);
  // The title given here stands until a Fill with a context replaces it with the one from the
  // war's config.
  const auto frame = kit::PanelFrame(panel, {.title = "TeamWar_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  filler.teamWarTitle = frame.title;
  // How the war goes, in three steps and its treasure.
  kit::IconButton(frame.bar, "Info",
                  {.icon = "info", .onClick = navigation::Opens(kTeamWarTristepPopup)});
  // The battle scrolls where the window is short, and stands in the middle of a tall one; the fee
  // and Play stay in sight below it.
  const auto scroll = kit::ScrollList(frame, "Scroll", {.gap = 0, .centred = true});
  const auto states = kit::Column(scroll, "States", {.gap = 0});
  auto& handler = states.node.Add<ui::StateHandler>();
  filler.stateHandler = handler;
  BuildBattle(states, filler);
  BuildNoBattle(states, filler);
  const auto none = kit::Card(states, "NoContext", {.gap = kit::kTight});
  kit::Body(none, "Message", "TeamWar_NoContext");
  // The first string of each pair is what Fill passes to SetState; the second is the node name
  // given in BuildBattle or BuildNoBattle, which must have run before. Renaming one means renaming
  // the others.
  handler.AddState("BattleActive", states.node.Find("BattleActive"));
  handler.AddState("NoBattle", states.node.Find("NoBattle"));
  handler.AddState("NoContext", none.node);
  handler.defaultState = "NoContext";
  // Outside the states, so changing state does not hide it: Fill hides it first, and
  // FillBattleActive alone shows it again.
  const auto bottom = kit::Row(frame, "BottomInfo", {.gap = kit::kGap});
  // What a match at the war table costs, said as the siege's start says it: a price beside Play,
  // not the balances that the top bar's chips show.
  const auto price = kit::Row(bottom, "Price", {.gap = kit::kTight});
  kit::Caption(price, "Cost", "MedievalWar_MatchStart_Cost");
  // The whole price row, bombs included: hiding it for want of a war table hides everything about
  // the cost.
  filler.tableFeePanel = price.node;
  filler.tableFee = kit::Amount(price, "Fee", "token");
  const auto bombs = kit::Amount(price, "Bombs", kBombIcon);
  // Switched apart from the fee, since a table may take no bombs: a bomb cost of 0 hides this
  // amount and leaves the fee in sight.
  filler.tableBombsPanel = bombs.node;
  filler.tableBombs = bombs;
  // The action is fixed, unlike that of the scene's button. The panel hides Play when there is no
  // running war or no table, and disables it for an excluded player; StartMatch then checks the
  // bet, the fee and the bombs, in that order.
  filler.playTresk = kit::Button(bottom, "Play",
                                 {.label = "TeamWar_Play",
                                  .hue = kit::Hue::Red,
                                  .onClick = {filler, &TeamWarPanelFiller::StartMatch}});
  filler.bottomInfoContainer = bottom.node;
  // On the panel's screen, so that a balloon leaves with the panel when the war is left mid-way.
  BuildTeamWarTutorialSteps(frame.screen);
}

// The tap's action has no owner because it captures nothing and calls a free function. It does not
// wait for the panel to open.
void BuildTeamWarHomeButton(Node node) {
  events::BuildUnifiedSpecialEventHomeButton(
      node.Add<TeamWarHomeButton>(), "club_wars/team_war/home_button",
      Action<>(kNoOwner, [] { OpenTeamWarPanel().Forget(); }));
}

}  // namespace tresk::club_wars
