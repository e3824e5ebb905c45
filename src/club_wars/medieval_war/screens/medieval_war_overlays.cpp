/*
 * Shows the short overlays of the war, which close by themselves, and the popup with the bombs'
 * rules. Fill sets an overlay's content and starts a countdown through HideIn; the countdown or
 * the button then calls Hide, which drops the countdown and plays the exit, and the end of the
 * exit raises the closed event. The overlays are built switched off, and Fill does not switch them
 * on. The rules popup has no countdown: it sends its scroll away, waits and goes back, and leaving
 * it records that the rules were seen.
 */
#include "club_wars/medieval_war/screens/medieval_war_overlays.h"

#include <algorithm>

#include "club_wars/gems/gems_screens.h"
#include "club_wars/medieval_war/medieval_war_controller.h"
#include "club_wars/medieval_war/medieval_war_store.h"
#include "club_wars/medieval_war/screens/medieval_war_taps.h"
#include "club_wars/team_war/team_war_controller.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/canvas/hit_test.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"
#include "ui/animation/set_animator_visible.h"
#include "ui/kit/kit.h"
#include "ui/time/app_clock.h"
#include "ui/time/scheduler.h"

namespace tresk::club_wars {
namespace {

/// Whether something in front of the overlay, as a popup that came with it, takes the touches at
/// its middle: the overlay is then out of the player's sight.
bool Covered(Node overlay) {
  // The first hit is taken as the frontmost. The overlay counts as covered only when something
  // else comes first and the overlay is hit further down; with no hit, or none on the overlay, the
  // answer is false, so the countdown goes on and the overlay still closes.
  const List<Node> hits = HitTestAll(View::WorldToScreen(overlay.WorldRect().Center()));
  if (hits.empty() || hits[0].IsChildOf(overlay)) return false;
  return hits.Any([overlay](const Node& hit) { return hit.IsChildOf(overlay); });
}

/// Counts `seconds` down by steps under `tag`, only the steps over which the overlay was in sight,
/// then hides it: the player sees it for its whole time, once what covered it has gone.
void CountDown(float seconds, const std::string& tag, Component& owner, Action<> hide) {
  constexpr float kStep = 0.25f;
  const auto scheduler = ServiceLocator::Scheduler();
  if (!scheduler) return;
  // The last step is cut to what is left: 0.6 seconds go as 0.25, 0.25 and 0.1, and the 3 seconds
  // of a match outcome as twelve full steps.
  const float step = std::min(seconds, kStep);
  scheduler->In(TimeSpan::FromSeconds(step),
                {&owner,
                 [seconds, step, tag, &owner, hide] {
                   // The look happens once, at the end of the step, and a covered step costs
                   // nothing: with 1 second left it stays 1, otherwise it becomes 0.75.
                   const float left = Covered(owner.GetNode()) ? seconds : seconds - step;
                   if (left <= 0) {
                     hide();
                   } else {
                     // The next step goes under the same tag, so one Unschedule ends the chain
                     // wherever it stands.
                     CountDown(left, tag, owner, hide);
                   }
                 }},
                tag);
}

void HideIn(float seconds, const std::string& tag, Component& owner, Action<> hide) {
  const auto scheduler = ServiceLocator::Scheduler();
  if (!scheduler) return;
  // A second Fill before the first has run out starts the whole time anew; without this both
  // countdowns would run and the older would hide the overlay early.
  scheduler->Unschedule(tag);
  CountDown(seconds, tag, owner, std::move(hide));
}

void Unschedule(const std::string& tag) {
  if (const auto scheduler = ServiceLocator::Scheduler()) scheduler->Unschedule(tag);
}

void MoveY(Node node, float y) {
  if (!node) return;
  const auto at = node.AnchoredPosition();
  node.SetAnchoredPosition({at.x, y});
}

/// An overlay that comes in when its object is switched on, and goes out by itself.
Handle<ui::SetAnimatorVisible> Fader(Node node) {
  auto& visible = node.Add<ui::SetAnimatorVisible>();
  visible.animator = kit::ShowHide(node, {.entrance = kit::Entrance::Pop});
  node.SetActive(false);
  return visible;
}

// The card is returned, not the layer; the builders reach the layer as the card's parent and put
// the filler and the animator there, so that the dimmer comes and goes with the card.
kit::Box OverlayCard(Node parent, std::string name) {
  const auto layer = kit::Layer(parent, std::move(name));
  layer.node.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  kit::Dimmer(layer);
  const auto card = kit::Card(layer, "Card", {.gap = kit::kTight});
  kit::place::At(card.node, {0.5f, 0.5f}, {0, 0});
  return card;
}

}  // namespace

// The outcome of a match.

void MedievalWarMatchOutcomeFiller::Fill(int outcome, const std::string& matchId, bool gemsActive,
                                         bool canMine, bool maxGemsReached) {
  auto& controller = Shared<MedievalWarController>();
  // Recorded at once, before the overlay closes, so a match whose overlay is cut short counts as
  // seen too.
  controller.SetLastMatchIdSeen(matchId);
  // Only 2 is a defeat here; other values show the won side.
  const bool lost = outcome == 2;
  wonContainer.SetActive(!lost);
  lostContainer.SetActive(lost);
  HideIn(automaticCloseTimeout, kScheduleTag, *this, {this, &MedievalWarMatchOutcomeFiller::Hide});
  // The gem needs a victory, active gems and leave to mine. At the maximum it still shows if
  // GemObtained is set, as the gem just won may be the one that reached the maximum; at the
  // maximum without that flag the row stays hidden.
  const bool gem = canMine && gemsActive && !lost && (!maxGemsReached || controller.GemObtained);
  if (successfulAttack) successfulAttack->GetNode().SetActive(gem);
  const Heights& heights = gem ? withGem : withoutGem;
  MoveY(swordImage, heights.sword);
  MoveY(successfulAttackText, heights.text);
  MoveY(mascotContainer, heights.mascot);
  if (gem && successfulAttack) {
    // The flag is read and then cleared, so that a gem is announced once; when the gem row is not
    // shown, the flag stays as it was.
    successfulAttack->Fill(controller.GemObtained);
    controller.GemObtained = false;
  }
}

// Both the button and the countdown come here; dropping the schedule keeps a tap from being
// followed by a second hide. The closed event waits for HideAnimationCallback, once the animator
// has finished.
void MedievalWarMatchOutcomeFiller::Hide() {
  Unschedule(kScheduleTag);
  if (animator) animator->Hide();
}

void MedievalWarMatchOutcomeFiller::HideAnimationCallback() { OnMatchOutcomeClosed.RaiseGuarded(); }

// The bombs bought.

void MedievalWarBombPurchasedFiller::Fill(int bombPurchased) {
  if (bombPurchasedLabel) bombPurchasedLabel->SetText(Format("{0}", bombPurchased));
  StartEnterAnimation();
  HideIn(automaticCloseTimeout, kScheduleTag, *this, {this, &MedievalWarBombPurchasedFiller::Hide});
}

// Puts the parts in the state from which the entrance grows: card and bomb at size 0, background
// and rays transparent, the bomb at its start. It also tidies up after the exit, and it hides the
// content but not the root.
void MedievalWarBombPurchasedFiller::ResetAnimation() {
  if (contentContainer) contentContainer.SetActive(false);
  if (popupContainer) popupContainer.SetLocalScale(0);
  if (bombIcon) {
    const Node icon = bombIcon->GetNode();
    if (startBombPosition) icon.SetPosition(startBombPosition.Position());
    icon.SetLocalScale(0);
  }
  if (background) background->GetNode().GetOrAdd<CanvasGroup>().alpha = 0;
  if (rays) rays->GetNode().GetOrAdd<CanvasGroup>().alpha = 0;
}

void MedievalWarBombPurchasedFiller::StartEnterAnimation() {
  ResetAnimation();
  if (contentContainer) contentContainer.SetActive(true);
  if (bombIcon && startBombPosition && popupContainer) {
    // The bomb starts on the card laid out at its own size: an overlay shown this frame is not
    // laid out yet, and a card shrunk to nothing holds the start at its middle, where the bomb
    // would cover the count.
    popupContainer.SetLocalScale(1);
    Layout::RebuildNow(GetNode());
    bombIcon->GetNode().SetPosition(startBombPosition.Position());
    popupContainer.SetLocalScale(0);
  }
  // Joined tweens run side by side, so the entrance takes 0.25 seconds in all; the background
  // stops at 0.7, which leaves the screen behind it partly visible.
  auto sequence = tween::NewSequence();
  if (background) sequence.Join(tween::Fade(background->GetNode(), 0.7f, 0.25f));
  if (rays) {
    sequence.Join(tween::Scale(rays->GetNode(), 1, 0.25f));
    sequence.Join(tween::Fade(rays->GetNode(), 1, 0.25f));
  }
  if (bombIcon) sequence.Join(tween::Scale(bombIcon->GetNode(), 1, 0.25f));
  if (popupContainer) sequence.Join(tween::Scale(popupContainer, 1, 0.25f));
  animation_ = sequence;
}

void MedievalWarBombPurchasedFiller::StartEndAnimation() {
  // An exit that comes during the entrance stops it first, or both would drive the same scales and
  // fades; the exit then starts from where the parts stand.
  if (animation_) animation_.Kill();
  auto sequence = tween::NewSequence();
  if (rays) {
    sequence.Join(tween::Fade(rays->GetNode(), 0, 0.5f));
    sequence.Join(tween::Scale(rays->GetNode(), 0, 0.5f));
  }
  if (background) sequence.Join(tween::Fade(background->GetNode(), 0, 0.5f));
  if (bombIcon) {
    // The bomb shrinks to a quarter, not to nothing, so it can still be seen as it reaches the
    // target.
    sequence.Join(tween::Scale(bombIcon->GetNode(), 0.25f, 0.5f));
    if (targetBombPosition) {
      sequence.Join(tween::Move(bombIcon->GetNode(), targetBombPosition.Position(), 0.5f));
    }
  }
  if (popupContainer) sequence.Join(tween::Scale(popupContainer, 0, 0.5f));
  // The closed event comes from an exit that ran to its end; one killed on its way puts the parts
  // back and raises no event.
  sequence.OnComplete(this, [this] {
    OnBombPurchasedClosed.RaiseGuarded();
    ResetAnimation();
  });
  sequence.OnKill(this, [this] { ResetAnimation(); });
  animation_ = sequence;
}

void MedievalWarBombPurchasedFiller::Hide() {
  Unschedule(kScheduleTag);
  StartEndAnimation();
}

// The bombs' rules.

void MedievalWarBombsInfoPopupFiller::OnEnable() {
  // Listening for the panel's departure marks the rules as seen even when the player leaves
  // without pressing Confirm. The subscription is kept so that OnDisable can cancel it.
  if (const auto navigator = ServiceLocator::Navigator()) {
    transition_ = navigator->AddPanelTransitionEvent(
        "MedievalWarBombsInfoPopup", navigation::TransitionType::START_TRANSITION_FROM,
        {this, [this](std::string from, std::string to, navigation::TransitionType) {
           OnStartTransition(std::move(from), std::move(to));
         }});
  }
}

void MedievalWarBombsInfoPopupFiller::OnDisable() { transition_.Cancel(); }

void MedievalWarBombsInfoPopupFiller::Fill() { ToggleScroll(true); }

void MedievalWarBombsInfoPopupFiller::ToggleScroll(bool open) {
  if (animator) animator->SetBool("open", open);
}

void MedievalWarBombsInfoPopupFiller::CloseScroll() { StartRoutine(Close()); }

// The half second gives the scroll time to leave before the navigator goes back; going back at
// once would cut its animation off.
Routine MedievalWarBombsInfoPopupFiller::Close() {
  ToggleScroll(false);
  co_await Delay(0.5f);
  BackFromTap();
}

void MedievalWarBombsInfoPopupFiller::OnClick_Confirm() {
  Shared<TeamWarController>().SetWarBombInfoSeen(true);
  CloseScroll();
}

void MedievalWarBombsInfoPopupFiller::OnStartTransition(std::string panelFrom, std::string) {
  if (panelFrom == "MedievalWarBombsInfoPopup")
    Shared<TeamWarController>().SetWarBombInfoSeen(true);
}

// The end of the dragon's stay.

void MedievalWarDragonSituationalOverlayFiller::Fill(const MedievalWarDragonData& dragon) {
  using enum MedievalWarDragonStatus;
  // By default the last stay in the history is told. While the dragon is idle, in cooldown or
  // ended, the current record takes its place if it belongs to the player's club: a cooldown whose
  // current club is ours reads dragon.current, and one with another club reads the history.
  Optional<MedievalWarDragonStatusData> stay = dragon.LastHistory();
  if ((dragon.status == idle || dragon.status == cooldown || dragon.status == ended) &&
      dragon.current.clubId == CurrentClubId()) {
    stay = dragon.current;
  }
  // With no stay at all the result is not in time and no choice, which shows the timeout column
  // with the text that time has run out.
  const bool inTime = stay && stay->clubChoiceEndedInTime;
  const auto choice = stay ? stay->clubChoice : MedievalWarDragonChoice::none;
  timeout.SetActive(!inTime);
  switch (choice) {
    case MedievalWarDragonChoice::none:
      timeoutDescription->SetText(
          Localization::TextOr("MedievalWar_DragonOverlays_TimeoutNone", "Il tempo è scaduto!"));
      break;
    case MedievalWarDragonChoice::feed:
      timeoutDescription->SetText(Localization::TextOr("MedievalWar_DragonOverlays_TimeoutFeed",
                                                       "Non siete riusciti a soddisfare il drago"));
      break;
    case MedievalWarDragonChoice::attack:
      timeoutDescription->SetText(Localization::TextOr(
          "MedievalWar_DragonOverlays_TimeoutAttack", "Non siete riusciti a sconfiggere il drago"));
      break;
  }
  // Success needs both the choice and the deadline: an attack in time shows this column, the same
  // attack out of time leaves just the timeout column.
  attackSuccess.SetActive(inTime && choice == MedievalWarDragonChoice::attack);
  attackSuccessDescription->SetText(
      Format(Localization::TextOr("MedievalWar_DragonOverlays_AttackSucceed_Down",
                                  "Avete guadagnato {0} punti vita!"),
             dragon.config.hpRecovered));
  feedSuccess.SetActive(inTime && choice == MedievalWarDragonChoice::feed);
  // This tag differs from the one of the match outcome, so neither countdown can cancel the other.
  HideIn(automaticCloseTimeout, MEDIEVAL_WAR_MATCH_OUTCOME_SHEDULE, *this,
         {this, &MedievalWarDragonSituationalOverlayFiller::Hide});
}

void MedievalWarDragonSituationalOverlayFiller::Hide() {
  Unschedule(MEDIEVAL_WAR_MATCH_OUTCOME_SHEDULE);
  if (animator) animator->Hide();
}

void MedievalWarDragonSituationalOverlayFiller::HideAnimationCallback() {
  OnDragonSituationalEverlayClosed.RaiseGuarded();
}

// Their looks.

Handle<MedievalWarMatchOutcomeFiller> BuildMedievalWarMatchOutcome(Node parent, std::string name,
                                                                   bool dragon) {
  const auto card = OverlayCard(parent, std::move(name));
  const Node root = card.node.Parent();
  auto& filler = root.Add<MedievalWarMatchOutcomeFiller>();
  filler.animator = Fader(root);
  filler.animator->OnAnimatorHidden.Subscribe(
      filler, &MedievalWarMatchOutcomeFiller::HideAnimationCallback);
  const auto stage = kit::Area(card, "Stage", {420, 200});
  filler.swordImage =
      kit::Icon(stage, "Sword", {.sprite = dragon ? "\U0001F409" : "\u2694\uFE0F", .size = 120})
          .node;
  const auto won = kit::Column(card, "Won", {.gap = 4});
  kit::Title(won, "Title", dragon ? "MedievalWar_Outcome_DragonWon" : "MedievalWar_Outcome_Won");
  filler.successfulAttackText = won.node;
  filler.wonContainer = won.node;
  const auto lost = kit::Column(card, "Lost", {.gap = 4});
  kit::Title(lost, "Title", dragon ? "MedievalWar_Outcome_DragonLost" : "MedievalWar_Outcome_Lost");
  filler.lostContainer = lost.node;
  filler.mascotContainer = kit::Area(card, "Mascot", {10, 10}).node;
  // The card is a column: the gem's row makes its own room, and the sword stays in its stage.
  filler.withoutGem = filler.withGem = {.sword = 0, .text = 0, .mascot = 0};
  // The dragon's variant has no gem row, so its successfulAttack stays empty, which is why Fill
  // tests it before use.
  if (!dragon) {
    // The attack's share of a gem, on its way to the next whole one, or the whole gem it gave.
    const auto gem = kit::Column(card, "Gem", {.gap = 4});
    auto& attack = gem.node.Add<MedievalWarSuccessfulAttackFiller>();
    const auto piece = kit::Column(gem, "NotObtained", {.gap = 2});
    kit::Body(piece, "Text", "MedievalWar_Outcome_Gem");
    attack.partialGemsFiller = BuildPartialGems(piece);
    attack.containerGemNotObtained = piece.node;
    const auto whole = kit::Row(gem, "Obtained", {.gap = 4});
    kit::Icon(whole, "Icon", {.sprite = "\U0001F48E", .size = 56});
    kit::Body(whole, "Text", "MedievalWar_Outcome_GemObtained");
    attack.containerGemObtained = whole.node;
    filler.successfulAttack = attack;
    gem.node.SetActive(false);
  }
  kit::Button(card, "Ok",
              {.label = "MedievalWar_Outcome_Continue",
               .onClick = {filler, &MedievalWarMatchOutcomeFiller::Hide}});
  return filler;
}

Handle<MedievalWarBombPurchasedFiller> BuildMedievalWarBombPurchased(Node parent) {
  const auto layer = kit::Layer(parent, "BombsBought");
  layer.node.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  auto& filler = layer.node.Add<MedievalWarBombPurchasedFiller>();
  // The content is a child, so it can be switched off after the exit while the layer, with the
  // filler and the target on it, stays on.
  const auto content = kit::Layer(layer, "Content");
  filler.contentContainer = content.node;
  filler.background = kit::Dimmer(content);
  const auto card = kit::Card(content, "Card", {.gap = kit::kTight});
  kit::place::At(card.node, {0.5f, 0.5f}, {0, 0});
  filler.popupContainer = card.node;
  const auto stage = kit::Area(card, "Stage", {300, 220});
  filler.rays = kit::Icon(stage, "Rays", {.sprite = "\u2728", .size = 220});
  filler.startBombPosition = kit::Area(stage, "Start", {10, 10}).node;
  // The bomb hangs on the content and not on the card: the card's scaling would otherwise shrink
  // it too, and it has to fly out of the card to the target.
  filler.bombIcon = kit::Icon(content, "Bomb", {.sprite = kBombIcon, .size = 140});
  filler.bombIcon->GetNode().GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  const auto count = kit::Row(card, "Count", {.gap = 4});
  kit::Display(count, "Plus", kit::Literal("+"));
  filler.bombPurchasedLabel = kit::Display(count, "Value");
  kit::Body(card, "Text", "MedievalWar_BombsBought");
  kit::Button(card, "Ok",
              {.label = "MedievalWar_Outcome_Continue",
               .onClick = {filler, &MedievalWarBombPurchasedFiller::Hide}});
  filler.targetBombPosition = kit::Area(layer, "Target", {10, 10}).node;
  kit::place::At(filler.targetBombPosition, {0.5f, 1}, {-150, -60});
  filler.ResetAnimation();
  layer.node.SetActive(false);
  return filler;
}

void BuildMedievalWarBombsInfoPopup(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarBombsInfoPopupFiller>(popup);
  // The popup's own close goes through CloseScroll, as the confirm button does in the end, so the
  // scroll's exit plays in both cases.
  const auto card =
      kit::PopupCard(popup, {.title = "MedievalWar_BombsInfo_Title",
                             .onClose = {filler, &MedievalWarBombsInfoPopupFiller::CloseScroll}});
  const auto scroll = kit::Column(card, "Scroll", {.gap = kit::kTight});
  filler.animator =
      scroll.node.Add<Animator>(AnimatorController()
                                    .Bool("open", false)
                                    .Switch("open", kit::EnterClip(kit::Entrance::FromTop),
                                            kit::LeaveClip(kit::Entrance::FromTop)));
  kit::Icon(scroll, "Bomb", {.sprite = kBombIcon, .size = 140});
  kit::Body(scroll, "Text", "MedievalWar_BombsInfo_Text");
  kit::Button(scroll, "Confirm",
              {.label = "MedievalWarFTUE_Continue",
               .onClick = {filler, &MedievalWarBombsInfoPopupFiller::OnClick_Confirm}});
}

Handle<MedievalWarDragonSituationalOverlayFiller> BuildMedievalWarDragonSituational(Node parent) {
  const auto card = OverlayCard(parent, "DragonSituation");
  const Node root = card.node.Parent();
  auto& filler = root.Add<MedievalWarDragonSituationalOverlayFiller>();
  filler.animator = Fader(root);
  filler.animator->OnAnimatorHidden.Subscribe(
      filler, &MedievalWarDragonSituationalOverlayFiller::HideAnimationCallback);
  kit::Icon(card, "Dragon", {.sprite = "\U0001F409", .size = 140});
  const auto timeout = kit::Column(card, "Timeout", {.gap = 4});
  // Built without text, as Fill writes the one that fits the choice; the feed column below has a
  // fixed title and needs no handle to its text.
  filler.timeoutDescription = kit::Title(timeout, "Text");
  filler.timeout = timeout.node;
  const auto attack = kit::Column(card, "AttackSuccess", {.gap = 4});
  kit::Title(attack, "Title", "MedievalWar_DragonOverlays_AttackSucceed");
  filler.attackSuccessDescription = kit::Body(attack, "Text");
  filler.attackSuccess = attack.node;
  const auto feed = kit::Column(card, "FeedSuccess", {.gap = 4});
  kit::Title(feed, "Title", "MedievalWar_DragonOverlays_FeedSucceed");
  filler.feedSuccess = feed.node;
  kit::Button(card, "Ok",
              {.label = "MedievalWar_Outcome_Continue",
               .onClick = {filler, &MedievalWarDragonSituationalOverlayFiller::Hide}});
  return filler;
}

}  // namespace tresk::club_wars
