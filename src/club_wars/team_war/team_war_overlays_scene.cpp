/*
 * Builds the node trees of the war's popups and of its tutorial balloons, and ties them to the
 * components that fill them. A popup's builder adds the filler first, then lays out a card, stores
 * the nodes the filler will change in its fields, and binds the buttons to its methods; nothing
 * here reads the war's status, which arrives later through the filler's `Fill`. The tutorial
 * balloons instead follow the events of the shared `TeamWarTutorial()`. State and step names are
 * plain strings that must match those used by the fillers and the tutorial.
 */
#include <algorithm>
#include <vector>

#include "club_wars/intermediate_prizes/intermediate_prize_screens.h"
#include "club_wars/team_war/team_war_overlays.h"
#include "club_wars/team_war/team_war_panel.h"
#include "club_wars/team_war/team_war_widgets.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/tutorials/multi_scene_tutorial.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/price_labels.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/prizes/prize_tiles.h"
#include "ui/animation/state_handler.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

// The handle is looked up after `BuildPrizeChest`, which has to put the `PrizeChest` on this very
// node; each call makes a chest of its own.
Handle<store::PrizeChest> BuildChest(Node parent, std::string name) {
  const Node node = kit::Area(parent, std::move(name), {300, 340}).node;
  store::BuildPrizeChest(node);
  return node.Get<store::PrizeChest>();
}

/// One step of the war's tutorial: a balloon over the panel while its step runs.
class TeamWarTutorialStep : public Component {
 public:
  // The events tell only of changes from now on, so a step already running when the panel is
  // enabled is read from `CurrentStep`; without that its balloon would stay hidden until the next
  // change.
  void OnEnable() override {
    const auto tutorial = TeamWarTutorial();
    tutorial->OnNextStep.Subscribe(this, &TeamWarTutorialStep::Enter);
    tutorial->OnExitStep.Subscribe(this, &TeamWarTutorialStep::Exit);
    tutorial->OnTutorialStopped.Subscribe(this, &TeamWarTutorialStep::Stopped);
    GetNode().Find("Balloon").SetActive(tutorial->CurrentStep() == step);
  }
  // The tutorial is shared and outlives a disabled panel, so each subscription made in `OnEnable`
  // is taken back here.
  void OnDisable() override {
    const auto tutorial = TeamWarTutorial();
    tutorial->OnNextStep.Unsubscribe(*this);
    tutorial->OnExitStep.Unsubscribe(*this);
    tutorial->OnTutorialStopped.Unsubscribe(*this);
  }
  void Next() { TeamWarTutorial()->NextStepIfCurrent(step); }

  // Must equal one of the tutorial's steps, "ships", "score" or "play"; a balloon with another
  // name would never show.
  std::string step;
  // Set on one balloon alone. All three hear the tutorial stop, and without this the context would
  // be raised three times.
  bool last = false;

 private:
  // Every balloon hears every step: on "score" that one shows and the other two hide.
  void Enter(const std::string& current) { GetNode().Find("Balloon").SetActive(current == step); }
  // Reacts to its own step only, so that the exit of "ships" cannot hide the balloon of "score",
  // whichever event comes first.
  void Exit(const std::string& current) {
    if (current == step) GetNode().Find("Balloon").SetActive(false);
  }
  /// The panel decides its overlays again once the tutorial is over.
  void Stopped() {
    auto& controller = Shared<TeamWarController>();
    // Raises the context already held, with no new request to the server. Before the first answer
    // there is none, and the listeners are left alone.
    if (last && controller.cachedContext) {
      controller.onContextUpdated.RaiseGuarded(controller.cachedContext);
    }
  }
};

/// Covers the shown ones of `parts`, wherever they stand: one subject for a balloon that speaks of
/// them together.
class Spans : public Component {
 public:
  // Takes the bounding box of the shown parts anew each frame, so it follows parts that move,
  // appear or hide. Parts spanning 100 to 300 and 250 to 500 across give a box from 100 to 500.
  void LateUpdate() override {
    float left = 0, bottom = 0, right = 0, top = 0;
    // The first shown part sets the box outright; compared with the initial zeros, the box would
    // stretch to the world's origin.
    bool any = false;
    for (const Node& part : parts) {
      if (!part || !part.ActiveInHierarchy()) continue;
      const Rect rect = part.WorldRect();
      left = any ? std::min(left, rect.x) : rect.x;
      bottom = any ? std::min(bottom, rect.y) : rect.y;
      right = any ? std::max(right, rect.XMax()) : rect.XMax();
      top = any ? std::max(top, rect.YMax()) : rect.YMax();
      any = true;
    }
    // With no part shown the last box stays, rather than shrinking to nothing at the origin.
    if (!any) return;
    const Node me = GetNode();
    // World lengths are divided by the parent's scale to become local ones: 400 across under a
    // scale of 2 gives a size of 200. The x scale serves both axes, so the parent must be scaled
    // evenly.
    const float scale = me.Parent().WorldScale().x;
    // With both anchors on one point the size delta is the whole size; on stretched anchors the
    // parent's size would be added to it.
    me.SetAnchors(anchor::kCenter, anchor::kCenter);
    me.SetSizeDelta({(right - left) / scale, (top - bottom) / scale});
    // A node's position is that of its pivot: for a box from 100 to 500, a pivot of 0.5 lands on
    // 300 and one of 0 on 100. The depth is kept.
    me.SetPosition(
        {Lerp(left, right, me.Pivot().x), Lerp(bottom, top, me.Pivot().y), me.Position().z});
  }

  std::vector<Node> parts;
};

}  // namespace

// The screen must already hold "Sea", "BattleActive" and "BottomInfo", as the subjects are looked
// up by name while building.
void BuildTeamWarTutorialSteps(Node screen) {
  // Each balloon points at what it speaks of: below the ships and the score, above the row of the
  // button (the button alone lies off the middle, and a balloon over it would leave the screen).
  // On a short screen one that would pass its bottom, over the banner, goes above its subject.
  // The score's balloon speaks of the treasure too, and leaves both in sight.
  struct Step {
    const char* name;
    const char* text;
    const char* subject;
    bool below;
  };
  const Step steps[] = {{"ships", "TeamWar_Tutorial_Ships", "Sea", true},
                        {"score", "TeamWar_Tutorial_Score", "ScoreAndTreasure", true},
                        {"play", "TeamWar_Tutorial_Play", "BottomInfo", false}};
  const Node layer = kit::Layer(screen, "Tutorial").node;
  // Measured before the balloons that stand beside it.
  const Node battle = screen.FindDescendant("BattleActive");
  // Has to exist before the loop, where the "score" step finds it by this name.
  kit::Layer(layer, "ScoreAndTreasure").node.Add<Spans>().parts = {battle.Find("ScoreInfo"),
                                                                   battle.Find("Prize")};
  for (const Step& step : steps) {
    const Node holder = kit::Layer(layer, std::string("Step_") + step.name).node;
    auto& view = holder.Add<TeamWarTutorialStep>();
    view.step = step.name;
    view.last = std::string_view(step.name) == "play";
    const auto overlay = kit::Layer(holder, "Balloon");
    kit::Dimmer(overlay);
    const auto card = kit::Balloon(overlay, "Card", 560);
    kit::Picture(card, "Pirate", "club_wars/team_war/pirate", 120);
    kit::Body(card, "Text", step.text);
    kit::Button(card, "Next",
                {.label = "TeamWar_Tutorial_Next", .onClick = {view, &TeamWarTutorialStep::Next}});
    const Node subject = screen.FindDescendant(step.subject);
    // Only "play" sets its tail over a part of its subject, the "Play" button inside the row; the
    // two that hang below are given the screen as their bound instead.
    kit::PointAt(card, subject,
                 {.below = step.below,
                  .tailOver = step.below ? Node() : subject.Find("Play"),
                  .within = step.below ? screen : Node()});
    overlay.node.SetActive(false);
  }
}

// Both announcements share one card: the filler shows the island with the club's ship for the
// event, or the enemy alone for the ship, and writes the words to suit.
void BuildTeamWarAuthorityPopup(Node popup) {
  auto& filler = navigation::AddFiller<TeamWarAuthorityFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "TeamWar_Title", .closable = true});
  filler.title = card.title;
  filler.behindBeginContainer = kit::Picture(card, "Island", "club_wars/team_war/island", 280).node;
  const auto front = kit::Row(card, "Front", {.gap = kit::kTight});
  filler.frontBeginContainer = kit::Picture(front, "Ship", "club_wars/team_war/ship_us", 200).node;
  filler.frontActiveContainer =
      kit::Picture(front, "Enemy", "club_wars/team_war/ship_them", 200).node;
  filler.description = kit::Body(card, "Description");
  const auto go = kit::Button(card, "Go",
                              {.label = kit::Literal(""),
                               .hue = kit::Hue::Red,
                               .onClick = {filler, &TeamWarAuthorityFiller::Go}});
  filler.buttonLabel = go.label;
}

void BuildTeamWarMatchmakingOverlay(Node popup) {
  auto& filler = navigation::AddFiller<TeamWarMatchmakingOverlayFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "TeamWar_Matchmaking_Title", .closable = true});
  filler.pirateController = BuildTeamWarPirate(card, "Pirate", 200);
  const auto text = kit::Body(card, "Text");
  auto& scroll = text.node.Add<TeamWarScrollingTextAnimation>();
  scroll.matchmakingText = text;
  scroll.fallbackAnimatedTexts = {{.leanKey = "TeamWar_Matchmaking_Text1", .duration = 3},
                                  {.leanKey = "TeamWar_Matchmaking_Text2", .duration = 3},
                                  {.leanKey = "TeamWar_Matchmaking_Text3", .duration = 3}};
  // The fade sits on the text's own node, so the card and the pirate stay fully visible while the
  // words come in.
  scroll.anim = text.node.Add<Animator>(
      AnimatorController().OneShot("Transition", {anim::Alpha(0).To(1, 0.4f)}));
}

// Both outcomes are built, each with its own pirate, and `Fill` shows one of them. The score label
// receives the points as "x3" for 3.
void BuildTeamWarEndMatchOverlay(Node popup) {
  auto& filler = navigation::AddFiller<TeamWarEndMatchFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "TeamWar_EndMatch_Title", .closable = true});
  const auto won = kit::Column(card, "WonLast", {.gap = kit::kTight});
  kit::Heading(won, "Title", "TeamWar_EndMatch_Won");
  filler.pirateControllerWon = BuildTeamWarPirate(won, "Pirate", 180);
  const auto loaded = kit::Row(won, "Loaded", {.gap = kit::kTight});
  kit::Icon(loaded, "Ball", {.sprite = "club_wars/team_war/ball", .size = 64});
  filler.scoreLabel = kit::Display(loaded, "Score");
  kit::Caption(won, "Text", "TeamWar_EndMatch_WonText");
  filler.wonLast = won.node;
  const auto lost = kit::Column(card, "LostLast", {.gap = kit::kTight});
  kit::Heading(lost, "Title", "TeamWar_EndMatch_Lost");
  filler.pirateControllerLost = BuildTeamWarPirate(lost, "Pirate", 180);
  kit::Caption(lost, "Text", "TeamWar_EndMatch_LostText");
  filler.lostLast = lost.node;
  kit::Button(
      card, "Leaderboard",
      {.label = "TeamWar_Leaderboard", .onClick = navigation::Opens(kTeamWarLeaderboardPanel)});
}

void BuildTeamWarEndWarOverlay(Node popup) {
  auto& filler = navigation::AddFiller<TeamWarEndWarFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "TeamWar_EndWar_Title", .closable = true});
  filler.warOutcome = kit::Display(card, "Outcome");
  const auto header = kit::Column(card, "Header", {.gap = 0});
  // `Fill` picks these states by name, here and on the body below, so a renamed state must be
  // renamed there too.
  auto& headers = header.node.Add<ui::StateHandler>();
  headers.AddState("Won", kit::Picture(header, "Won", "club_wars/team_war/ship_us", 240).node);
  headers.AddState("Lost", kit::Picture(header, "Lost", "club_wars/team_war/ship_sunk", 240).node);
  filler.headerHandler = headers;
  const auto body = kit::Column(card, "Body", {.gap = 0});
  auto& bodies = body.node.Add<ui::StateHandler>();
  // Also shown to a member of the winning club whose score is under the redeem threshold: with a
  // threshold of 5, a score of 4 ends here and 5 reaches a chest.
  const auto excluded = kit::Column(body, "Excluded", {.gap = kit::kTight});
  kit::Body(excluded, "Text", "TeamWar_EndWar_Excluded");
  bodies.AddState("Excluded", excluded.node);
  const auto redeemed = kit::Column(body, "Redeemed", {.gap = kit::kTight});
  // The two chests differ in what `Fill` does to them: this one opens at once, the waiting one is
  // only made ready.
  filler.chestAlreadyRedeemed = BuildChest(redeemed, "Chest");
  kit::Body(redeemed, "Text", "TeamWar_EndWar_Redeemed");
  bodies.AddState("Redeemed", redeemed.node);
  const auto waiting = kit::Column(body, "NotRedeemed", {.gap = kit::kTight});
  filler.chestNotRedeemed = BuildChest(waiting, "Chest");
  kit::Button(waiting, "Redeem",
              {.label = "TeamWar_EndWar_Redeem",
               .hue = kit::Hue::Gold,
               .onClick = {filler, &TeamWarEndWarFiller::RedeemChest}});
  bodies.AddState("NotRedeemed", waiting.node);
  const auto lost = kit::Column(body, "Lost", {.gap = kit::kTight});
  // Kept by the filler because this text is replaced when the player gets no consolation.
  filler.lostText = kit::Body(lost, "Text", "TeamWar_EndWar_LostText");
  const auto paid = kit::Row(lost, "Consolation", {.gap = kit::kTight});
  filler.consolation = paid.node.Add<store::ExtendedPrizeFiller>();
  paid.node.SetActive(false);
  // Stands on the lost body whichever text is shown. Taps made while a claim is running are
  // dropped by the filler's `Notify`.
  kit::Button(lost, "Notification",
              {.label = "TeamWar_EndWar_Continue",
               .onClick = {filler, &TeamWarEndWarFiller::RedeemNotification}});
  bodies.AddState("Lost", lost.node);
  filler.bodyHandler = bodies;
}

// The countdown runs to the end of the event's active window. The restart button closes the popup
// whether the reset succeeds or fails.
void BuildTeamWarAwarenessPopup(Node popup) {
  auto& filler = navigation::AddFiller<TeamWarAwarenessPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "TeamWar_Awareness_Title", .closable = true});
  kit::Body(card, "Text", "TeamWar_Awareness_Text");
  filler.timer = kit::Countdown(card, "Timer", "TeamWar_Awareness_Timer");
  kit::Button(card, "Restart",
              {.label = "TeamWar_Awareness_Restart",
               .hue = kit::Hue::Gold,
               .onClick = {filler, &TeamWarAwarenessPopupFiller::RestartPrizes}});
}

void BuildTeamWarTristep(Node popup) {
  auto& filler = navigation::AddFiller<TeamWarTristepFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "TeamWar_Title", .closable = true});
  filler.title = card.title;
  // Each key serves both as the node's name and as the key of its text.
  for (const char* step : {"TeamWar_Tristep_1", "TeamWar_Tristep_2", "TeamWar_Tristep_3"}) {
    kit::Body(card, step, step);
  }
  filler.chest = BuildChest(card, "Chest");
}

void BuildTeamWarIntermediatePrizesPopup(Node popup) {
  auto& filler = navigation::AddFiller<TeamWarIntermediatePrizesPopupFiller>(popup);
  const auto card =
      kit::PopupCard(popup, {.title = "IntermediatePrizes_PaidTrack", .closable = true});
  // Five rungs do not fit a row of a narrow screen: three to a line.
  filler.content =
      kit::Grid(card, "Content", {.cell = {150, 180}, .columns = 3, .gap = kit::kTight}).node;
  // No rung is built here: `Fill` hands this template and the grid to `FillPaidTrackPopup` with
  // the war's prizes.
  filler.prefab = StockIntermediatePrizeTemplates().iapPrefab;
  filler.redeemButton =
      kit::Button(card, "Buy",
                  {.label = "IntermediatePrizes_Buy",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &TeamWarIntermediatePrizesPopupFiller::RedeemIap}})
          .node;
  // The price stands outside the button on purpose: without a status `Fill` hides the button and
  // still shows the price.
  const auto price = kit::Body(card, "Price");
  auto& setter = price.node.Add<store::SingleItemPriceSetter>();
  setter.priceText = price;
  filler.skuPrice = setter;
}

}  // namespace tresk::club_wars
