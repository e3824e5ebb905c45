/*
 * Builds the race panel out of a header and a body, each with one alternative for every name in
 * kStates. The header and board builders take the one FatRaceFiller, store in it handles to the
 * parts it has to fill or switch, and return their root node. BuildFatRacePanel registers those
 * nodes with two StateHandlers under the same names, so that header and body can be moved
 * together. The three headers that animate Bob share one animation graph, while the shown parts
 * differ from header to header. The truck template and the home button at the end stand apart from
 * the panel.
 */
#include "club_wars/fat_race/fat_race_authority.h"
#include "club_wars/fat_race/fat_race_controller.h"
#include "club_wars/fat_race/fat_race_leaderboards.h"
#include "club_wars/fat_race/fat_race_panel.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "events/framework/home_buttons.h"
#include "food_truck/storage/storage_views.h"
#include "food_truck/strips/ingredient_cell.h"
#include "food_truck/trucks/truck_views.h"
#include "ftue/hints/hint_balloon.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/text/text.h"
#include "ui/animation/state_handler.h"
#include "ui/controls/button_click_batcher.h"
#include "ui/effects/fade_over_time.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

// Bob's width, from which BuildBob scales his other parts; the end header uses 0.8 of it, which is
// 176.
constexpr float kHeaderBob = 220;
// Sizes the pooled cells that fly to Bob. The stock's cell in the race header has its own 72, so
// changing one leaves the other as it is.
constexpr float kFlyingIngredient = 72;

/// The quiet time that ends a batch of taps, and the largest batch.
constexpr float kBatchSeconds = 0.8f;
constexpr int kBatchMost = 20;

// BuildFatRacePanel picks these by index for both handlers, so the order here must match the order
// of its AddState calls. Moving an entry would show a header or a board under the wrong state.
const std::array<const char*, 4> kStates = {"startRace", "race", "endRace", "noTeam"};

// Makes one looping emitter at the foot of the parent, in a small area of its own. Particle sizes
// run from 60% of `size` up to `size`, so 36 gives 21.6 to 36. The rate of emission is not set
// here: BobRocketController holds the returned handles and has the methods for it.
Handle<ParticleSystem> Flames(Node parent, std::string name, float size, Color colour) {
  const auto node = kit::Area(parent, std::move(name), {40, 40}).At(anchor::kBottom, {0, -6}).node;
  auto& flames = node.Add<ParticleSystem>();
  flames.settings.sprite = Sprite::Load("club_wars/fat_race/flame");
  flames.settings.colors = {colour};
  flames.settings.loop = true;
  flames.settings.playOnEnable = true;
  flames.settings.direction = -90;
  flames.settings.spread = 18;
  flames.settings.speed = {160, 240};
  flames.settings.size = {size * 0.6f, size};
  flames.settings.lifetime = {0.3f, 0.6f};
  flames.settings.maxParticles = 400;
  return flames;
}

/// Bob as the header shows him: his parts, his hat, the rocket on his back and its flames.
struct HeaderBob {
  Node root;
  Handle<Image> body;
  Handle<Image> shirt;
  Node hat;
  Node rocket;
};

// Every measure follows `size`: 220 gives a root of 220 by 242 and a rocket of 99 by 132. The
// caller gets the parts back to wire up as its header needs, since no animator or team filler is
// added here.
HeaderBob BuildBob(Node parent, const std::string& name, float size) {
  HeaderBob bob;
  bob.root = kit::Area(parent, name, {size, size * 1.1f}).node;
  // Strapped to his back, it shows beside him.
  bob.rocket = kit::Layer(bob.root, "Rocket")
                   .Size(size * 0.45f, size * 0.6f)
                   .At(anchor::kRight, {size * 0.2f, size * 0.05f})
                   .node;
  kit::Picture(bob.rocket, "Ship", "club_wars/fat_race/rocket").Fill();
  auto& flames = bob.rocket.Add<BobRocketController>();
  flames.flameParticle = Flames(bob.rocket, "Flame", 36, Color::Hex(0xffb02e));
  flames.flameAddParticle = Flames(bob.rocket, "FlameAdd", 24, Color::Hex(0xfff1a0));
  flames.flameSmokeParticle = Flames(bob.rocket, "Smoke", 40, Color{0.8f, 0.8f, 0.8f, 0.6f});
  // The rocket starts hidden, and the "RocketActive" switch of BobAnimations is what shows it. The
  // start header gives its Bob no animator, so nothing built here brings the rocket out there.
  bob.rocket.SetActive(false);
  bob.body = kit::Picture(bob.root, "Body", "club_wars/fat_race/bob").Fill();
  bob.shirt = kit::Picture(bob.root, "Shirt", "club_wars/fat_race/bob_shirt").Fill();
  // An empty layer without a picture. The race header hands it to its animation controller; the
  // other headers leave it empty.
  bob.hat = kit::Layer(bob.root, "Hat").Size(size * 0.5f, size * 0.3f).At(anchor::kTop).node;
  return bob;
}

/// The rocket's flames as Bob's state changes.
AnimatorController::StateCallback FlameMode(Node rocket, void (BobRocketController::*mode)()) {
  // The callback keeps the node rather than the controller and looks the controller up on each
  // entry to the state. A node without one is passed over quietly.
  return [rocket, mode](Animator&) {
    if (const auto flames = rocket.Get<BobRocketController>()) ((*flames).*mode)();
  };
}

// Each Layer() starts a separate group of states: eating, the gulp, the rocket's visibility,
// walking or running, and the outcome. They are driven by the names "Eat", "Gulp", "RocketActive",
// "Walk", "Run", "EndGame", "Win" and "Tutorial", which must stay the same wherever the animator
// is driven. "EndGame" leads to Won or Lost according to "Win", so "Win" has to be right when
// "EndGame" is raised.
AnimatorController BobAnimations(const HeaderBob& bob) {
  // Several layers move the same root: Eat, Gulp and Won scale it, while Walk, Run and Lost rotate
  // it. Check them against each other when changing one. The flames follow the eating layer, with
  // the default emission in Idle, the high one in Eat and a burst on each Gulp. A full Eat loop
  // takes 0.3 seconds.
  return AnimatorController()
      .State("Idle")
      .OnEnter(FlameMode(bob.rocket, &BobRocketController::SetDefaultEmission))
      .When("Eat", false)
      .State("Eat", {anim::Scale(1).To(1.05f, 0.15f).To(1, 0.15f).Of(bob.root)})
      .Loop()
      .OnEnter(FlameMode(bob.rocket, &BobRocketController::SetHighEmission))
      .When("Eat")
      .Layer()
      .OneShot("Gulp", {anim::Scale(1).To(1.18f, 0.1f).To(0.96f, 0.12f).To(1, 0.1f).Of(bob.root)})
      .OnEnter(FlameMode(bob.rocket, &BobRocketController::EmitBurts))
      .Layer()
      .Switch("RocketActive", {anim::Active(true).Of(bob.rocket)},
              {anim::Active(false).Of(bob.rocket)})
      .Layer()
      .State("Rest")
      .State("Walk", {anim::Rotate(-4).To(4, 0.35f).To(-4, 0.35f).Of(bob.root)})
      .Loop()
      .When("Walk")
      .State("Run", {anim::Rotate(-8).To(8, 0.18f).To(-8, 0.18f).Of(bob.root)})
      .Loop()
      .When("Run")
      .Layer()
      .State("Playing")
      .State("Won", {anim::Scale(1).To(1.12f, 0.3f).To(1, 0.3f).Of(bob.root)})
      .Loop()
      .On("EndGame")
      .When("Win")
      .State("Lost", {anim::Rotate(0).To(-10, 0.4f).Of(bob.root)})
      .On("EndGame")
      .When("Win", false)
      .Bool("Tutorial");
}

// Fixes the cell's size, so that the function takes only a node and can serve as the pool's
// prefab.
void BuildFlyingIngredient(Node node) {
  food_truck::BuildSingleIngredientCell(node, kFlyingIngredient);
}

Node BuildStartHeader(Node parent, FatRaceFiller& filler) {
  const auto column = kit::Column(parent, "StartHeader", {.gap = kit::kTight}).Fill();
  kit::Heading(column, "Title", "FatRace_Start_Title");
  const auto bob = BuildBob(column, "Bob", kHeaderBob);
  // The start, race and end headers each add such a filler to `bobFillers`, so the panel's filler
  // can dress all three Bobs in one pass. The header for players without a team adds none.
  auto& team = bob.root.Add<FatRaceBobTeamFiller>();
  team.maglietta = bob.shirt;
  team.teamEmblemIcons = Shared<clubs::EmblemElements>();
  filler.bobFillers.Add(team);
  filler.startGameEmblem = clubs::BuildEmblem(column, "Emblem", 72);
  filler.startRaceTimer = kit::Countdown(column, "StartTimer", "FatRace_Timer_StartsIn");
  return column.node;
}

// Parts are placed by anchor in a plain layer, not stacked in a column, so they can overlap. A
// change of size or offset here moves nothing else out of the way.
Node BuildRaceHeader(Node parent, FatRaceFiller& filler) {
  const auto layer = kit::Layer(parent, "RaceHeader").Fill();
  const auto truck = kit::Layer(layer, "Truck").Size(180, 180).At(anchor::kLeft, {10, 40});
  filler.foodTruckParent = truck.node;
  // The box is built empty, and the filler gets both its node and its animator. The loop swells it
  // by 2% over one second and back over the next.
  filler.foodTruckContainer = &truck.node.Add<Animator>(
      AnimatorController().State("Parked", {anim::Scale(1).To(1.02f, 1).To(1, 1)}).Loop());
  const auto bob = BuildBob(layer, "Bob", kHeaderBob);
  // Below the race's clock, which the longer languages stretch towards him.
  kit::place::At(bob.root, anchor::kTop, {0, -56});
  // The controller sits on the header's layer, while the animator it drives sits on Bob's root.
  auto& header = layer.node.Add<FatRaceBobAnimationController>();
  header.headerBobAnimator = &bob.root.Add<Animator>(BobAnimations(bob));
  header.hat = bob.hat;
  header.graphicElements = {{"Body", bob.body}, {"Shirt", bob.shirt}};
  header.animateIngredients = true;
  header.prefab = BuildFlyingIngredient;
  header.poolContainer = kit::Layer(layer, "Flying").Fill().node;
  header.poolSize = 4;
  // With y growing upwards, an ingredient rises 290 units, from 230 below the origin to 60 above
  // it.
  header.ingredientStartingPosition = {0, -230};
  header.ingredientTargetPosition = {0, 60};
  // Keep this call after the pool's prefab, container and size are set, because the pool is made
  // from them.
  header.InitializePool();
  // Despite the field's name this is the animation controller, not an Animator; the end and
  // no-team headers store the Animator itself.
  filler.inProgressBobAnimator = header;
  auto& team = bob.root.Add<FatRaceBobTeamFiller>();
  team.maglietta = bob.shirt;
  team.teamEmblemIcons = Shared<clubs::EmblemElements>();
  filler.bobFillers.Add(team);
  filler.endActiveEventTimer =
      kit::Countdown(layer, "EndTimer", "FatRace_Timer_EndsIn").At(anchor::kTop, {0, -8});
  filler.progressLeaderboardEmblem = clubs::BuildEmblem(layer, "Emblem", 64);
  kit::place::At(filler.progressLeaderboardEmblem->GetNode(), anchor::kTopRight, {-8, -8});

  // The buttons keep low, clear of the mission beside Bob, as the stock's lines grow upwards.
  const auto bottom = kit::Row(layer, "Feed", {.gap = kit::kTight, .align = anchor::kBottom})
                          .At(anchor::kBottom, {0, 8});
  const auto stock = kit::Column(bottom, "Stock", {.gap = 2});
  const Node cell = stock.node.AddChild("Ingredient");
  food_truck::BuildSingleIngredientCell(cell, 72);
  // The filler is fetched from the cell, so this must follow BuildSingleIngredientCell, which puts
  // it there.
  filler.ingredient = cell.Get<food_truck::FoodTruckSingleIngredientFiller>();
  // The balloon's filler is used without a balloon: its name and table lines stand in the stock's
  // column, under the cell.
  auto& where = stock.node.Add<food_truck::FoodTruckStorageBalloonFiller>();
  where.mName = kit::Caption(stock, "IngredientName");
  // Where the ingredient is won, for a player who has run out of it.
  where.table = kit::Caption(stock, "IngredientTables").Width(180);
  filler.balloon = where;
  // A lambda is used where other buttons pass a member function, because DonateClicked needs an
  // argument. It captures the filler by reference, and the filler is also given as the action's
  // owner.
  filler.donateButton = kit::Button(
      bottom, "Donate",
      {.label = "FatRace_Donate", .hue = kit::Hue::Gold, .onClick = {filler, [&filler] {
                                                                       filler.DonateClicked(true);
                                                                     }}});
  // The batcher is not tied to the donate button here. Only the filler receives both, so joining
  // taps to batches is left to it.
  auto& batcher = layer.node.Add<ui::ButtonClickBatcher>();
  batcher.batchDuration = kBatchSeconds;
  batcher.maxBatchSize = kBatchMost;
  filler.batcher = batcher;
  filler.marketButton = kit::IconButton(
      bottom, "Market",
      {.icon = "shop", .size = 72, .onClick = navigation::Opens("FoodMarketPanel")});
  // Starts hidden, 100 units above the bottom edge, and the filler keeps the node to show it.
  filler.notPartecipating =
      kit::Tag(layer, "NotPartecipating", "FatRace_NotPartecipating", kit::Hue::Red)
          .At(anchor::kBottom, {0, 100})
          .Hidden()
          .node;

  // The title and the button belong to both forms of the mission, so they sit outside the Active
  // and Inactive columns. Both columns are built visible, and the filler gets each container to
  // choose between them.
  const auto mission =
      kit::Well(layer, "Mission", {.gap = 4}).Width(210).At(anchor::kRight, {-8, 10});
  filler.missionContainer = mission.node;
  filler.missionTitleLabel = kit::Heading(mission, "Title", "FatRace_RocketMissionA");
  const auto active = kit::Column(mission, "Active", {.gap = 4});
  filler.missionActiveContainer = active.node;
  filler.missionTimer = kit::Countdown(active, "Timer");
  const auto inactive = kit::Column(mission, "Inactive", {.gap = 4});
  filler.missionInactiveContainer = inactive.node;
  kit::Caption(inactive, "Next", "FatRace_NextMission");
  filler.missionInactiveTimer = kit::Countdown(inactive, "Timer");
  const auto button =
      kit::SecondaryButton(mission, "MissionButton",
                           {.label = "FatRace_Rocket",
                            .small = true,
                            .onClick = {filler, &FatRaceFiller::MissionButtonOnClick}});
  // The handle is needed before the next step, which hangs the hint balloon on the button's node.
  filler.missionButton = button;
  filler.missionHintBalloon =
      ftue::AddHintBalloon(button->GetNode(), ftue::HintBalloonManager::Type::None,
                           "FatRace_MissionHint", kFatRaceMissionHintType,
                           // Beside the button, over Bob's side: the mission's name and time stay
                           // in sight above it.
                           {.left = true});
  const auto inProgress =
      kit::Balloon(layer, "MissionInProgress", 300).At(anchor::kRight, {-8, -120});
  filler.missionInProgressText = kit::Body(inProgress, "Text");
  filler.missionInProgressBalloon = inProgress.node.Add<ui::FadeOverTime>();
  // Hidden by its alpha and not by being switched off, so the node stays active and FadeOverTime
  // can bring it in.
  filler.missionInProgressBalloon->SetAlpha(0);
  return layer.node;
}

Node BuildEndHeader(Node parent, FatRaceFiller& filler) {
  const auto column = kit::Column(parent, "EndHeader", {.gap = kit::kTight}).Fill();
  const auto bob = BuildBob(column, "Bob", kHeaderBob * 0.8f);
  filler.endGameBobAnimator = &bob.root.Add<Animator>(BobAnimations(bob));
  auto& team = bob.root.Add<FatRaceBobTeamFiller>();
  team.maglietta = bob.shirt;
  team.teamEmblemIcons = Shared<clubs::EmblemElements>();
  filler.bobFillers.Add(team);
  // The line for no prize and the one for a win are both built visible; the filler holds their
  // nodes to show the one that applies.
  filler.noPrizeLabel = kit::Body(column, "NoPrize", "FatRace_End_NoPrize").node;
  filler.ingredientContainer = kit::Heading(column, "Won", "FatRace_End_Won").node;
  const auto buttons = kit::Row(column, "Buttons", {.gap = kit::kTight});
  filler.redeemButton = kit::Button(buttons, "Redeem",
                                    {.label = "FatRace_End_Redeem",
                                     .hue = kit::Hue::Gold,
                                     .onClick = {filler, &FatRaceFiller::RedeemClicked}});
  // No handle is kept, so this button stays as built, whereas the redeem button above can be
  // changed by the filler.
  kit::SecondaryButton(buttons, "Prizes",
                       {.label = "FatRace_Prizes_Title",
                        .small = true,
                        .onClick = {filler, &FatRaceFiller::OpenPrizes}});
  filler.endEventTimer = kit::Countdown(column, "EndTimer", "FatRace_Timer_Closes");
  return column.node;
}

Node BuildNoTeamHeader(Node parent, FatRaceFiller& filler) {
  const auto column = kit::Column(parent, "NoTeamHeader", {.gap = kit::kTight}).Fill();
  const auto bob = BuildBob(column, "Bob", kHeaderBob);
  // This Bob is animated but has no team filler, so his shirt keeps the picture's own look.
  filler.noTeamBobAnimator = &bob.root.Add<Animator>(BobAnimations(bob));
  filler.noTeamEmblem = clubs::BuildEmblem(column, "Emblem", 72);
  // The label and the countdown share a row so that `timerGraphics` can hide both at once. The
  // label is built without a text key.
  const auto timer = kit::Row(column, "Timer", {.gap = kit::kTight});
  filler.timerGraphics = timer.node;
  filler.noTeamTimerLabel = kit::Body(timer, "Label");
  filler.noTeamTimer = kit::Countdown(timer, "Countdown");
  return column.node;
}

// Used for the start board and for the members' tab, each call making its own list and scroller.
// Both handles in the filler therefore need their own data.
Handle<FatRacePlayerLeaderboardScroller> BuildPlayers(Node parent, std::string name) {
  const auto list = kit::RecyclingList(parent, std::move(name), {.gap = 0}).Grow();
  auto& scroller = list.node.Add<FatRacePlayerLeaderboardScroller>();
  scroller.scroller = list;
  // Member rows and bar rows carry different identifiers, which keeps a recycled row from being
  // reused as the other kind. Each size must match what its build function lays out: with no gap,
  // ten members and one bar take 10 × 104 + 72 = 1112 units.
  scroller.prefab = {
      .cellIdentifier = "FatRaceMember", .build = BuildFatRacePlayerRow, .size = 104};
  scroller.bar = {.cellIdentifier = "FatRaceBar", .build = BuildFatRaceBarRow, .size = 72};
  scroller.scrollToEntryOnReload = true;
  scroller.scrollAnimationTime = 0.5f;
  return scroller;
}

Node BuildBoards(Node parent, FatRaceFiller& filler) {
  const auto column = kit::Column(parent, "Boards", {.gap = kit::kTight}).Grow();
  const auto tabs = kit::Tabs(column, "Tabs",
                              {{.name = "Clubs", .label = "FatRace_Tab_Clubs"},
                               {.name = "Members", .label = "FatRace_Tab_Members"}});
  // Pages follow the order of the tabs above, 0 for clubs and 1 for members, so reordering the
  // tabs means changing these indices too.
  const auto teams = kit::RecyclingList(tabs.pages[0], "Clubs", {.gap = 0}).Grow();
  auto& scroller = teams.node.Add<FatRaceTeamLeaderboardScroller>();
  scroller.scroller = teams;
  scroller.elementPrefab = {
      .cellIdentifier = "FatRaceClub", .build = BuildFatRaceTeamRow, .size = 150};
  filler.raceInProgressTeamLeaderboard = scroller;
  filler.raceInProgressPlayerLeaderboard = BuildPlayers(tabs.pages[1], "Members");
  return column.node;
}

Node BuildStartBoard(Node parent, FatRaceFiller& filler) {
  const auto column = kit::Column(parent, "StartBoard", {.gap = kit::kTight}).Grow();
  kit::Heading(column, "Members", "FatRace_Tab_Members");
  filler.startRacePlayerLeaderboard = BuildPlayers(column, "Members");
  return column.node;
}

Node BuildNoTeamBoard(Node parent, FatRaceFiller& filler) {
  const auto card = kit::Card(parent, "NoTeamBoard", {.gap = kit::kTight}).Grow();
  kit::Body(card, "Message", "FatRace_NoTeam_Message");
  kit::Button(card, "Members",
              {.label = "FatRace_Tab_Members",
               .onClick = {filler, &FatRaceFiller::NoTeamPlayerLeaderboardClick}});
  return card.node;
}

}  // namespace

// The truck's view is captured by value, so the template can be run after the reference passed in
// has gone. Each run adds the animation controller and a fresh icon to the given node.
Template BuildStandAloneTruck(const food_truck::FoodTrucksBundle::CellView& truck) {
  return [truck](Node node) {
    auto& animation = node.Add<food_truck::FoodTruckAnimationController>();
    animation.truck = kit::Icon(node, "Truck", {.sprite = truck.truckIcon, .size = 600}).node;
  };
}

void BuildFatRacePanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "FatRace_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // the boards' last rows above the banner
  // The filler must exist before the header and board builders run, since they write their handles
  // into it.
  auto& filler = navigation::AddFiller<FatRaceFiller>(panel);
  filler.background = kit::Layer(frame.screen, "SkinBackground").Fill().node;
  const auto header = kit::Area(frame, "Header", {680, 500});
  const auto body = kit::Column(frame, "Body", {.gap = 0}).Grow();
  // Each handler lives on the parent of the nodes it switches. No state is chosen in this
  // function; the filler receives both handlers at the end and has to set them.
  auto& headerStates = header.node.Add<ui::StateHandler>();
  auto& bodyStates = body.node.Add<ui::StateHandler>();
  headerStates.AddState(kStates[0], BuildStartHeader(header, filler));
  headerStates.AddState(kStates[1], BuildRaceHeader(header, filler));
  const Node endHeader = BuildEndHeader(header, filler);
  headerStates.AddState(kStates[2], endHeader);
  headerStates.AddState(kStates[3], BuildNoTeamHeader(header, filler));
  bodyStates.AddState(kStates[0], BuildStartBoard(body, filler));
  // One set of boards serves both the running and the finished race. Building it twice would
  // overwrite the filler's leaderboard handles and leave the first set without data.
  const Node boards = BuildBoards(body, filler);
  bodyStates.AddState(kStates[1], boards);
  bodyStates.AddState(kStates[2], boards);
  bodyStates.AddState(kStates[3], BuildNoTeamBoard(body, filler));
  filler.headerStateHandler = headerStates;
  filler.bodyStateHandler = bodyStates;
}

// The controller is looked up when the button is tapped, not when it is built, and the action
// needs no owner because the lambda captures nothing.
void BuildFatRaceHomeButton(Node node) {
  events::BuildUnifiedSpecialEventHomeButton(
      node, "club_wars/fat_race/home_button",
      Action<>(kNoOwner, [] { Shared<FatRaceController>().NavigateToPanel(); }));
}

}  // namespace tresk::club_wars
