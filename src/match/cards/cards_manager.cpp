/*
 * Turns the rules' changes into card movements, one change at a time. OnGameStateChanged queues
 * them, and Update takes the next once the moving cards have come far enough. ConsumeNextChange
 * first tells the listeners, then Show moves the cards between the zones' lists and sends their
 * views to the new poses. currentlyAnimating links the two ends: Show fills it, AnimationsProgress
 * measures the cards on it, and Update takes off those that have come to rest.
 */
#include "match/cards/cards_manager.h"

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "ui/debug_gui/gui.h"

namespace tresk::match {

namespace {

constexpr int kFramesBeforeConsuming = 4;

}  // namespace

float CardsManager::AnimationsProgress() const {
  float progress = 1;
  for (const auto& [id, views] : controllers_) {
    // A view that has not moved yet reports 0, so counting cards that are not on the list would
    // hold the queue back. Starting from 1 also caps a progress that overshoots in the last frame.
    if (!currentlyAnimating.Contains(id)) continue;
    for (const auto& view : views) {
      progress = std::min(progress, view->CardAnimator().AnimationProgress());
    }
  }
  return progress;
}

void CardsManager::RegisterController(const Handle<ICardController>& controller) {
  if (!controller) return;
  controllers_[controller->ID()].Add(controller);
  controllersList_.Add(controller);
}

void CardsManager::UnregisterController(const Handle<ICardController>& controller) {
  if (!controller) return;
  const auto entry = controllers_.find(controller->ID());
  // The view is looked up under its present id, which must be the one it was registered with;
  // otherwise nothing is removed from either list.
  if (entry == controllers_.end() || !entry->second.Remove(controller)) return;
  controllersList_.Remove(controller);
  // With empty entries gone, an entry in the map means at least one view, which MoveAllCardsInZone
  // relies on.
  if (entry->second.IsEmpty()) controllers_.erase(entry);
}

void CardsManager::ClearControllers() {
  controllers_.clear();
  controllersList_.Clear();
}

CardViews CardsManager::GetControllers(int cardID) const {
  const auto entry = controllers_.find(cardID);
  return entry == controllers_.end() ? CardViews() : entry->second;
}

void CardsManager::MoveAllCardsInZone(const Handle<ZoneController>& targetZone,
                                      const List<int>& ignoreList) {
  if (!targetZone) return;
  for (const int card : targetZone->HeldCards()) {
    if (ignoreList.Contains(card)) continue;
    if (controllers_.contains(card)) {
      // The same zone as source and target lays the card out again where it belongs.
      MoveCardFromToZone(card, *targetZone, *targetZone);
    } else {
      LogWarning("No CardController found for card {0}", card);
    }
  }
}

Handle<ZoneController> CardsManager::GetZoneByID(int id) const {
  return zones.FirstOrDefault([id](const auto& zone) { return zone->id == id; });
}

void CardsManager::OnGameStateChanged(const rules::GameStateChangedEventArgs& args) {
  changesQueue.Add({args.GameStateChange, ++queuedCount_});
}

std::string CardsManager::ToString() const {
  return Format(
      "[CardsManager: ConsumeEvents={0}, AnimationsDuration={1}, IsAnimating={2}, "
      "AnimationsProgress={3:0.00}/{4:0.00}, CurrentlyAnimating=[{5}]]",
      ConsumeEvents(), animationsDuration, IsAnimating(), AnimationsProgress(), waitUntil,
      Join(",", currentlyAnimating));
}

std::string CardsManager::DebugGUI() const {
  return Format("Current Progress {0:0.00}/{1:0.00} ({2})", AnimationsProgress(), waitUntil,
                IsAnimating());
}

void CardsManager::OnDebugGUI() {
  SetConsumeEvents(ui::GUI::Toggle(ConsumeEvents(), "Consume Events"));
  ui::GUI::Label(DebugGUI());
}

void CardsManager::Update() {
  // A change is shown when these conditions have held for four frames in a row; one frame that
  // fails starts the count again. The count is not reset by showing a change, so after one that
  // moves no card the next may follow in the very next frame.
  if (changesQueue.IsEmpty() || !ConsumeEvents() || AnimationsProgress() < waitUntil) {
    consumeNext_ = 0;
  } else if (++consumeNext_ >= kFramesBeforeConsuming) {
    ConsumeNextChange();
  }
  if (currentlyAnimating.IsEmpty()) return;
  for (const auto& [id, views] : controllers_) {
    if (views.Any([](const auto& view) { return view->CardAnimator().IsAnimating(); })) continue;
    currentlyAnimating.Remove(id);
  }
}

void CardsManager::OnGameStateChangeConsume(const rules::GameStateChangedEventArgs& args) {
  GameStateChangeConsume.RaiseGuarded(args);
}

void CardsManager::ConsumeNextChange() {
  const QueuedChange next = changesQueue.RemoveFirst();
  // Set before the listeners are called, so that LastConsumedMove already names the change they
  // are told of.
  lastConsumed_ = next.number;
  OnGameStateChangeConsume({next.change});
  if (const auto* cards = next.change.As<rules::CardStateChange>()) Show(*cards);
}

void CardsManager::Show(const rules::CardStateChange& change) {
  const auto source = GetZoneByID(change.fromZone);
  const auto target = GetZoneByID(change.toZone);
  if (!source || !target) {
    return LogError("Zone with ID {0} not found", source ? change.toZone : change.fromZone);
  }
  const List<int> affected = IdsOf(change.affectedCards);
  // Nothing is shown if none of the cards was still in the source zone, as when an earlier change
  // has already moved them.
  if (!ChangeZones(affected, *source, *target)) return;

  if (updateAllCardsInZone) {
    // Read after ChangeZones, so the moved cards are counted among those of the target.
    currentlyAnimating.AddRange(source->HeldCards().Concat(target->HeldCards()));
    MoveAllCardsInZone(source);
  } else {
    currentlyAnimating.AddRange(affected);
  }
  for (const int card : affected) MoveCardFromToZone(card, *source, *target);
  // The affected cards are on their way already; without the exception each would be sent off a
  // second time, interrupting its own movement.
  if (updateAllCardsInZone) MoveAllCardsInZone(target, affected);
}

bool CardsManager::ChangeZones(const List<int>& affectedCards, ZoneController& fromZone,
                               ZoneController& toZone) {
  bool moved = false;
  for (const int card : affectedCards) {
    // A card goes into the target only if it came out of the source, so one change cannot put it
    // in two zones. One moved card is enough for true.
    if (!fromZone.RemoveCard(card)) continue;
    toZone.AddCard(card);
    moved = true;
  }
  return moved;
}

void CardsManager::MoveCardFromToZone(int card, ZoneController&, ZoneController& targetZone) {
  MoveCardInZone(card, targetZone);
}

void CardsManager::MoveCardInZone(int card, ZoneController& targetZone) {
  // A card may have several views, or none, in which case nothing happens.
  for (const auto& view : GetControllers(card)) {
    view->SetDepth(targetZone.GetPivotDepth(card));
    view->CardAnimator().MoveToAnimation(targetZone.PoseOf(card), Motion(animationsDuration));
  }
}

CardMotion CardsManager::Motion(float duration) const {
  // Each movement gets its own copies of the curves, as MoveToAnimation reshapes them when it
  // takes over from another.
  return {duration, movingCurve, rotatingCurve, scalingCurve};
}

}  // namespace tresk::match
