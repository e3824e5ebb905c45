/*
 * Runs the script of a tutorial's first hand on top of the ordinary table. The game's state event
 * clears the current step, and the cards manager's consumed event then shows the one for the new
 * turn. Showing a step locks whole zones, then frees the cards it names; hiding unlocks
 * everything. Two static counters outlive the table object, so a table rebuilt in mid-hand can
 * tell which steps were already shown. Progress goes to analytics as a chain in which each step is
 * sent with the one before it.
 */
#include "match/tutorial/tutorial_table_game_object.h"

#include "analytics/analytics_manager.h"
#include "analytics/external/analytics_wrapper.h"
#include "app/splash/splash_controller.h"
#include "data/tables/table_config.h"
#include "foundation/services/service_locator.h"
#include "match/cards/tresk_card_controller_mono.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/rooms/i_current_room.h"
#include "match/scene/game_installer.h"
#include "match/table/table_elements.h"
#include "platform/base/text.h"
#include "platform/engine/scene/container.h"
#include "rules/game.h"

namespace tresk::match {
namespace {

constexpr int kTableZone = rules::GameZone::Table;
constexpr int kHandZone = rules::GameZone::Player0;
constexpr Color kObscured{0.5f, 0.5f, 0.5f, 1};

void ReportAccessFlow(const std::string& step) {
  if (const auto analytics = ServiceLocator::ExternalAnalytics()) analytics->AccessFlowStep(step);
}

}  // namespace

// Static because a rebuilt table is a new object whose steps all start with shown false;
// ShowTheStepAsItStood restores those flags from bubblesSeen.
const Static<int> TutorialTableGameObject::bubblesSeen;
const Static<int> TutorialTableGameObject::games;

void TutorialTableGameObject::Inject(Container& container) {
  NewTableGameObject::Inject(container);
  container.Fill(cardsManager);
}

void TutorialTableGameObject::Start() {
  // A table built again for its hand goes on with the tutorial match that it had begun.
  if (game->MatchState->previousScore.empty() && !GameInstaller::BuiltAgainForItsHand()) {
    *bubblesSeen = 0;
    *games = 0;
    // Counted before the first report, so that "tutorial_match" already carries the new number.
    // The stored default is -1, which makes the first match 0.
    tutorialCounter.SetValue(tutorialCounter + 1);
    TutorialStep("tutorial_match");
    ReportAccessFlow("tutorial_match");
  }
  NewTableGameObject::Start();
  SetZone0();
  game->GameStateChange.Subscribe(this, &TutorialTableGameObject::OnGameStateChange);
  cardsManager->GameStateChangeConsume.Subscribe(
      this, &TutorialTableGameObject::OnGameStateChangeConsumed);
}

// The previous score is empty only during the match's first hand, so later hands play without
// steps or locks.
bool TutorialTableGameObject::Scripted() const {
  return room->Table()->playMode == data::PlayMode::Tutorial &&
         game->MatchState->previousScore.empty();
}

void TutorialTableGameObject::OnGameStateChange(rules::IGame&,
                                                const rules::GameStateChangedEventArgs&) {
  if (Scripted()) HideAll();
}

void TutorialTableGameObject::OnGameStateChangeConsumed(
    const rules::GameStateChangedEventArgs& args) {
  // The moves of a hand shown again at once were stepped through and told before.
  if (cardsManager->ShowingAtOnce()) return;
  const auto& change = args.GameStateChange;
  if (change.As<rules::TurnStateChange>()) return Continue();
  const auto* end = change.As<rules::TreskEndGame>();
  if (!end) return;
  // Only a hand that leaves the match unfinished adds to games: a match of two hands reports
  // "end_game_1" and then "end_match".
  if (end->Result != rules::MatchResult::Unfinished) {
    TutorialStep("end_match");
    ReportAccessFlow("end_tutorial_match");
    return;
  }
  ++*games;
  TutorialStep(Format("end_game_{0}", *games));
}

void TutorialTableGameObject::Continue() {
  if (!Scripted()) return;
  // Comes before the search, so a turn without a step, such as the opponent's, leaves every card
  // unlocked.
  HideAll();
  const int turn = game->MatchState->currentTurn;
  for (auto& step : tutorials) {
    // Showing a step marks it, so calling again in the same turn moves on to that turn's next
    // step, if there is one.
    if (step.turn != turn || step.shown) continue;
    SetActive(step, true);
    ++*bubblesSeen;
    TutorialStep(Format("step_{0}", *bubblesSeen));
    return;
  }
}

void TutorialTableGameObject::ShowTheStepAsItStood() {
  if (!Scripted()) return;
  HideAll();
  const int turn = game->MatchState->currentTurn;
  // The steps come one a turn, in order: those that the hand had come to were shown already.
  for (int index = 0; index < tutorials.Count(); ++index) {
    TutorialInfo& step = tutorials[index];
    // With two bubbles seen, indexes 0 and 1 count as shown. If the hand stands on index 1's turn,
    // that step lights up again without a report; a step at index 2 would go through Continue,
    // which counts and reports it. This needs the list to be in turn order.
    step.shown = index < *bubblesSeen;
    if (step.turn != turn) continue;
    if (step.shown) {
      SetActive(step, true);
    } else {
      Continue();
    }
    return;
  }
}

void TutorialTableGameObject::HideAll() {
  for (auto& step : tutorials) SetActive(step, false);
  // Hiding a step doesn't touch card states, so the locks of both zones are lifted here.
  SetStateForZoneCards(kTableZone, card_state::kNone);
  SetStateForZoneCards(kHandZone, card_state::kNone);
}

void TutorialTableGameObject::SetActive(TutorialInfo& step, bool visible) {
  if (visible) {
    step.shown = true;
    if (step.disableTable) SetStateForZoneCards(kTableZone, card_state::kDisabled);
    if (step.disableHand) SetStateForZoneCards(kHandZone, card_state::kDisabled);
    // Must follow the zone locks, which would otherwise disable these cards again.
    for (const int card : step.enableCards) SetStateForCard(card, card_state::kNone);
    // The host tells the player to take what the card takes: where that is one set, the table
    // shows it lit beside the card, as it does a set that the step names.
    if (step.disableTable && step.enableCards.Count() == 1 && game) {
      // The captures are asked of a fork, so the query can't disturb the live game.
      rules::GameState copy = game->GameState.Fork();
      const rules::Possibilities captures = copy.GetPossibilities(step.enableCards[0]);
      // With several possible sets none is lit, as the step doesn't say which one is meant.
      if (captures.size() == 1) {
        for (const int card : captures.front()) SetStateForCard(card, card_state::kNone);
      }
    }
  }
  // All steps share these images and the last call decides their tint, so hiding the other steps
  // has to come before showing one.
  const Color tint = visible && !step.enableCards.IsEmpty() ? kObscured : Color::White();
  for (const auto& image : playerDeckZoneToObscure) {
    if (image) image->color = tint;
  }
  for (const Node& object : step.objects) {
    if (object && object.ActiveSelf() != visible) object.SetActive(visible);
  }
  for (const auto& element : step.animatedObjects) {
    if (element) element->Enable(visible);
  }
}

void TutorialTableGameObject::SetStateForZoneCards(int zone, const std::string& state) {
  const auto found = cardsManager->GetZoneByID(zone);
  if (!found) return;
  for (const int card : found->Cards()) {
    for (const auto& view : cardsManager->ViewsOf(card)) {
      if (!view) continue;
      view->CardSelector().SetCurrentState(state);
      view->SetCardColor(found);
    }
  }
}

void TutorialTableGameObject::SetStateForCard(int card, const std::string& state) {
  for (const auto& view : cardsManager->ViewsOf(card)) {
    if (!view) continue;
    view->CardSelector().SetCurrentState(state);
    view->SetCardColor({});
  }
}

// Picks one of two sets of fan measures by game mode, for both orientations; the arc limit applies
// only to the first landscape row.
void TutorialTableGameObject::SetZone0() {
  if (!z0) return;
  const bool treskone = game->GameState.GameMode.Treskone;
  z0->portrait.minArc = treskone ? z0treskoneArcP : z0normalArcP;
  z0->portrait.radius = treskone ? z0treskoneRadiusP : z0normalRadiusP;
  z0->landscape.minArc = treskone ? z0treskoneArcL : z0normalArcL;
  z0->landscape.radius = treskone ? z0treskoneRadiusL : z0normalRadiusL;
  if (!z0->landscape.rows.IsEmpty()) {
    z0->landscape.rows[0].maxArc = treskone ? z0treskoneMaxArcL : z0normalMaxArcL;
  }
}

// The step is remembered after the try block, so even a failed send leaves the right predecessor
// for the next event: "step_1" following "tutorial_match" is sent with both names.
void TutorialTableGameObject::TutorialStep(const std::string& step) {
  try {
    ServiceLocator::Analytics()->SendEvent_GlobalAccessflow(
        ToText(static_cast<int>(tutorialCounter)), *app::SplashController::TutorialStep, step);
  } catch (const std::exception&) {
    // Analytics never stops the match.
  }
  *app::SplashController::TutorialStep = step;
}

}  // namespace tresk::match
