/*
 * Plays the queue of rule changes as paced card flights. A change normally runs through
 * ConsumeRoutine(), which puts pauses, the deck's slide and the gathering of a capture around
 * Consume(), the step that hands it to the base class. Counted locks hold the queue back
 * meanwhile, and the members that describe the current change are set before the flights that read
 * them. The player's own move can be queued ahead of the room's answer, then confirmed or
 * reversed. Depths are collected during a frame and turned into z in LateUpdate().
 */
#include "match/cards/tresk_cards_manager_mono.h"

#include "data/tables/play_settings.h"
#include "match/cards/tresk_card_controller_mono.h"
#include "match/rooms/i_current_room.h"
#include "match/table/table_sounds.h"
#include "match/zones/pile_zones.h"
#include "match/zones/tresk_table_zone.h"
#include "platform/engine/math/scalar.h"
#include "platform/engine/scene/container.h"
#include "rules/game.h"

namespace tresk::match {

namespace {

using rules::CardStateChange;
using rules::GameZone;

constexpr float kBeat = 0.05f;
constexpr float kGatheredSeconds = 0.15f;
/// A rival's capture stays gathered on the table long enough to be read, before it goes to the
/// pile: the player did not make it, and so has to see what it took.
constexpr float kRivalGatheredSeconds = 0.8f;
// Floor for the first step of ShowThenPlay(), so that a rival's card can still be seen coming out
// at the fast speeds.
constexpr float kShortestRebound = 0.15f;
constexpr float kReboundInCardHeights = 1.25f;

// Relies on the ids from Player0 to Player3 being consecutive.
bool IsHand(int zoneId) { return zoneId >= GameZone::Player0 && zoneId <= GameZone::Player3; }

// The real change must be a CardStateChange, since the cast is dereferenced unchecked;
// OnGameStateChanged() tests that first. Cards are compared as sets, so taking {3, 9} matches {9,
// 3}, and a change that carries no capture counts as taking nothing.
bool SameMove(const rules::TreskCardStateChange& predicted, const rules::IGameStateChange& real) {
  const auto& cards = *real.As<CardStateChange>();
  const auto* capture = real.As<rules::TreskCardStateChange>();
  return cards.fromZone == predicted.fromZone && cards.toZone == predicted.toZone &&
         cards.affectedCards.ToSet() == predicted.affectedCards.ToSet() &&
         (capture ? capture->takenCards : rules::CardList()).ToSet() ==
             predicted.takenCards.ToSet();
}

/// The way out of a hand whose cards are turned by that angle.
Vector2 OutOfHand(float rotation) {
  // Wraps negative angles too: -90 becomes 270 and gives {-1, 0}. Only exact quarter turns have a
  // direction; for any other angle the result is zero and the card turns where it is, without
  // coming out.
  const float angle = Repeat(rotation, 360);
  if (angle == 0) return {0, -1};
  if (angle == 90) return {1, 0};
  if (angle == 180) return {0, 1};
  if (angle == 270) return {-1, 0};
  return {};
}

}  // namespace

void TreskCardsManagerMono::Inject(Container& container) { container.Fill(game_, room_); }

void TreskCardsManagerMono::Awake() {
  // The count has to agree with the flag: the constructor switched consuming off, which stands for
  // one lock, unless it has been switched on since.
  consumeLocks_ = ConsumeEvents() ? 0 : 1;
  game_->GameStateChange.Subscribe(
      this, [this](rules::IGame&, const rules::GameStateChangedEventArgs& args) {
        OnGameStateChanged(args);
      });
  GameStateChangeConsume.Subscribe(this, &TreskCardsManagerMono::PlayConsumeSound);
  baseWaitUntil_ = waitUntil;
  // Replaces the base threshold between two consecutive deals; see the end of Consume().
  dealingWaitUntil_ = game_->GameState.GameMode.Treskone ? 0.05f : 0.4f;
  FollowAnimationsSpeed();
  Singleton<data::PlaySettings>().AnimationsSpeed.OnValueChanged.Subscribe(
      this, &TreskCardsManagerMono::FollowAnimationsSpeed);
}

void TreskCardsManagerMono::FollowAnimationsSpeed() {
  const List<float> durations{0.75f, 0.5f, 0.25f, 0.02f};
  // A setting outside the list falls back to 0.5, the same as its second entry.
  animationsDuration = durations.At(Singleton<data::PlaySettings>().AnimationsSpeed).ValueOr(0.5f);
}

void TreskCardsManagerMono::LockConsume() {
  ++consumeLocks_;
  SetConsumeEvents(false);
}

void TreskCardsManagerMono::UnlockConsume() {
  // Consuming resumes only when the last holder lets go, so overlapping pauses do not release each
  // other. The count stops at zero, so a surplus unlock cannot cancel a later lock.
  consumeLocks_ = std::max(consumeLocks_ - 1, 0);
  SetConsumeEvents(consumeLocks_ == 0);
}

float TreskCardsManagerMono::AnimationsProgress() const {
  // While the deck slides in no card is flying yet, so a token progress is reported. It lies below
  // both values of dealingWaitUntil_, 0.05 and 0.4.
  return forceAnimating_ ? 0.02f : CardsManager::AnimationsProgress();
}

void TreskCardsManagerMono::Predict(const rules::TreskCardStateChange& change) {
  localChange_ = change;
  // Calls the base directly: the override would take this change for the room's answer and settle
  // the prediction against itself.
  CardsManager::OnGameStateChanged({change});
  // Remembered so that ConsumeRoutine() can tell the predicted move from the real one that follows
  // it.
  predictedMove_ = LastQueuedMove();
}

void TreskCardsManagerMono::TakeBackPrediction() {
  if (!localChange_) return;
  const rules::TreskCardStateChange predicted = *std::exchange(localChange_, {});
  // The undo is an ordinary change with its zones swapped: a card predicted from hand to table is
  // queued from table to hand.
  CardsManager::OnGameStateChanged(
      {CardStateChange{predicted.affectedCards, predicted.toZone, predicted.fromZone}});
}

void TreskCardsManagerMono::OnGameStateChanged(const rules::GameStateChangedEventArgs& args) {
  // Only a change that moves cards settles a prediction; a turn change, for one, leaves it
  // pending.
  if (localChange_ && args.GameStateChange.As<CardStateChange>()) {
    const rules::TreskCardStateChange predicted = *std::exchange(localChange_, {});
    if (SameMove(predicted, args.GameStateChange)) {
      // The confirmed move is still queued and goes through the table again, so one of the two
      // landings has to be silent.
      blockNextSound_ = true;
    } else {
      // Queued before the real change, so the card is back in its hand by the time the real move
      // is shown.
      CardsManager::OnGameStateChanged(
          {CardStateChange{predicted.affectedCards, predicted.toZone, predicted.fromZone}});
    }
  }
  CardsManager::OnGameStateChanged(args);
}

Routine TreskCardsManagerMono::ConsumeRoutine() {
  // A copy, because the routine can suspend and Consume() takes the entry off the queue before the
  // number is compared below.
  const QueuedChange next = changesQueue.First();
  // The mark outlives the play itself, so the flight that carries the captured cards away still
  // counts as part of the tresk. It ends with the turn.
  if (next.change.As<rules::TurnStateChange>()) wasTresk_ = false;
  if (const auto* cards = next.change.As<CardStateChange>()) {
    currentElevatedCards_.Clear();
    if (IsOthersHand(cards->fromZone)) {
      LockConsume();
      co_await Delay(kBeat);
      UnlockConsume();
    }
  }
  currentCapture_ = {};
  bool rivals = false;
  if (const auto* played = next.change.As<rules::TreskCardStateChange>()) {
    wasTresk_ = played->isTresk;
    // Set even when nothing is taken: ConsumeNextConsecutive() reads an empty capture as a sign to
    // let the card land first.
    currentCapture_ = Capture{played->affectedCards.First(), IdsOf(played->takenCards)};
    rivals = IsOthersHand(played->fromZone);
  }

  const auto deck = deckZone.As<TreskDeckZone>();
  if (deck && IsNextDeal()) {
    // Keeps IsAnimating() true, and so IsIdle() false, during the slide, when no card moves.
    forceAnimating_ = true;
    co_await deck->SetActive(true);
  }
  Consume();
  forceAnimating_ = false;
  // A predicted move stops at the table. Its capture is gathered when the confirmed move comes
  // through here under another number.
  if (next.number != predictedMove_) {
    if (currentCapture_ && !currentCapture_->taken.IsEmpty()) {
      StartRoutine(
          GroupCapture(*currentCapture_, rivals ? kRivalGatheredSeconds : kGatheredSeconds));
    } else {
      ConsumeNextConsecutive();
    }
  }

  if (!deck || IsNextDeal()) co_return;
  co_await Delay(animationsDuration);
  // Asked again after the delay, as another deal may have been queued meanwhile and needs the deck
  // in view.
  if (!IsNextDeal()) deck->SetActive(false);
}

void TreskCardsManagerMono::Consume() {
  const rules::IGameStateChange change = changesQueue.First().change;
  const auto* cards = change.As<CardStateChange>();
  // Must be read before the base consumes the change; the same call further down already speaks of
  // the one after it.
  const bool dealing = IsNextDeal();
  currentElevatedCards_ = cards ? CardsToElevate(*cards) : List<int>();
  updateAllCardsInZone = !(dealing && cards->toZone == GameZone::Table);
  CardsManager::ConsumeNextChange();
  updateAllCardsInZone = true;
  // A deal follows closely only upon another: a played card lands first.
  waitUntil = dealing && IsNextDeal() ? dealingWaitUntil_ : baseWaitUntil_;
}

void TreskCardsManagerMono::ConsumeNextConsecutive() {
  // An ace on an empty table takes nothing: it is seen to land before it goes to the pile.
  if (currentCapture_ || changesQueue.IsEmpty()) return;
  // Goes straight to Consume(), so this change starts together with the one before it, without a
  // beat or a slide of the deck.
  if (changesQueue.First().change.As<rules::ConsecutiveCardStateChange>()) Consume();
}

bool TreskCardsManagerMono::IsNextDeal() const {
  if (changesQueue.IsEmpty()) return false;
  const auto* cards = changesQueue.First().change.As<CardStateChange>();
  return cards && cards->fromZone == GameZone::Deck;
}

// Lifts the moved cards along with the hand they leave, if it is the local player's, or otherwise
// the hand they enter. A rival's card played to the table is lifted alone, and a move within one
// zone lifts nothing.
List<int> TreskCardsManagerMono::CardsToElevate(const CardStateChange& change) const {
  if (change.fromZone == change.toZone) return {};
  const bool ownCard = room_->GetLocalPlayerIndex(change.fromZone) == 0;
  const auto hand = ownCard                 ? GetZoneByID(change.fromZone)
                    : IsHand(change.toZone) ? GetZoneByID(change.toZone)
                                            : nullptr;
  return IdsOf(change.affectedCards).Concat(hand ? hand->HeldCards() : List<int>());
}

Routine TreskCardsManagerMono::GroupCapture(Capture capture, float stillSeconds) {
  // Held through both waits and the pause, so the change that takes the cards away cannot start
  // before they have been seen together.
  LockConsume();
  co_await WaitWhile([this] { return IsAnimating(); });
  const Handle<ZoneController> table = GetZoneByID(GameZone::Table);
  const int pivotCard = CalculateCapturePivot(capture.card, capture);
  const auto capturing = ViewsOf(capture.card);
  const Vector3 place = capturing.IsEmpty() ? table->GetPivotPosition(pivotCard)
                                            : capturing.First()->GetNode().Position();
  const int top = table->GetPivotDepth(pivotCard);
  const auto gather = [&](int card, int depth, float seconds) {
    CardPose pose = table->PoseOf(card);
    pose.position = place.XY();
    for (const auto& view : ViewsOf(card)) {
      // The last argument leaves the cards elevated after the move, so the gathered stack stays
      // above the table until its next flight.
      view->MoveCard({table, table, true, pose, Motion(seconds), depth, depth, false}).Forget();
    }
  };

  currentlyAnimating.AddRange(capture.taken);
  // The capturing card lies on top and the taken ones go down from there: with top at 10 and three
  // taken, the depths are 11, then 10, 9 and 8.
  gather(capture.card, top + 1, kBeat);
  // A single taken card stays put, because the capturing card was already sent to its place.
  if (capture.taken.Count() > 1) {
    for (int i = 0; i < capture.taken.Count(); ++i) {
      gather(capture.taken[i], top - i, animationsDuration);
    }
  }
  co_await WaitWhile([this] { return IsAnimating(); });
  co_await Delay(stillSeconds);
  UnlockConsume();
}

void TreskCardsManagerMono::MoveCardFromToZone(int card, ZoneController& sourceZone,
                                               ZoneController& targetZone) {
  if (atOnce_ || !IsOthersHand(sourceZone.id) || targetZone.id != GameZone::Table) {
    return InternalMoveCardFromToZone(card, sourceZone, targetZone);
  }
  for (const auto& view : ViewsOf(card)) ShowThenPlay(view, sourceZone, targetZone).Forget();
}

// Moves a rival's card out of the hand, turns it to the table's angle and scale on the spot, then
// sends it on. MoveCard() stays pending if another movement takes the view over, so the later
// steps are then not launched.
Promise<> TreskCardsManagerMono::ShowThenPlay(Handle<TreskCardControllerMono> view,
                                              Handle<ZoneController> hand,
                                              Handle<ZoneController> table) {
  const int card = view->id;
  const Node node = view->GetNode();
  const float rotation = hand->GetPivotRotationZ(card);
  const float reach = kReboundInCardHeights * view->referenceSize.y * node.LocalScale().y;
  CardPose pose{node.Position().XY() + OutOfHand(rotation) * reach, rotation, node.LocalScale().x,
                view->Pivot(), true};
  const auto step = [&](float seconds) {
    return view->MoveCard(
        {hand, table, false, pose, Motion(seconds), view->Depth(), view->Depth()});
  };
  // Only the slowest setting exceeds the floor: 0.75 gives 0.1875 seconds, while 0.5, 0.25 and
  // 0.02 all give 0.15.
  co_await step(std::max(animationsDuration / 4, kShortestRebound));
  pose = {pose.position, table->GetPivotRotationZ(card), table->GetPivotScale(card), pose.pivot};
  co_await step(kBeat);
  InternalMoveCardFromToZone(card, *hand, *table);
}

void TreskCardsManagerMono::InternalMoveCardFromToZone(int card, ZoneController& sourceZone,
                                                       ZoneController& targetZone) {
  const int target = room_->GetLocalPlayerIndex(targetZone.id);
  const bool arriving = &sourceZone != &targetZone;
  const int pivotCard =
      target == GameZone::Table ? CalculateCapturePivot(card, currentCapture_) : card;
  CardPose pose = targetZone.PoseOf(card);
  // Only the position is borrowed from the pivot; the rest of the pose remains the card's own.
  pose.position = targetZone.GetPivotPosition(pivotCard).XY();
  // A capturing card lies over whatever it covers.
  const int depth = pivotCard == card ? targetZone.GetPivotDepth(card) : kElevation;

  for (const auto& view : ViewsOf(card)) {
    // Input is only switched off here, for cards bound anywhere but the local player's hand.
    if (target != 0) view->SetInputEnabled(false);
    CardMotion motion = Motion(animationsDuration);
    if (arriving && wasTresk_ && target < GameZone::Deck) {
      motion.onHalfway = {*view, [view, depth] { view->SetDepth(depth + kElevation); }};
    }
    const bool elevate = currentElevatedCards_.Contains(card);
    view->MoveCard({sourceZone, targetZone, elevate, pose, motion, depth, depth}).Forget();
  }
}

// Card 7 taking {12} goes to the place of 12, taking {3, 4} to the gathering place, and taking
// nothing to its own. Cards other than the capturing one keep their own place too.
int TreskCardsManagerMono::CalculateCapturePivot(int card, const Optional<Capture>& capture) const {
  if (!capture || capture->card != card || capture->taken.IsEmpty()) return card;
  return capture->taken.Count() == 1 ? capture->taken.First() : TreskTableZone::kGatheringPlace;
}

// The first telling change decides: a rival's play queued before a deal gives true, a deal queued
// before the play gives false. The local player's own plays are passed over.
bool TreskCardsManagerMono::TableYetToShow() const {
  for (const QueuedChange& queued : changesQueue) {
    const auto* cards = queued.change.As<CardStateChange>();
    if (!cards) continue;
    // While a deal is shown, what comes after it on the table is not yet seen by anyone.
    if (cards->fromZone == GameZone::Deck) return false;
    if (cards->fromZone == GameZone::Table || IsOthersHand(cards->fromZone)) return true;
  }
  return false;
}

bool TreskCardsManagerMono::IsOthersHand(int zoneId) const {
  return IsHand(zoneId) && room_->GetLocalPlayerIndex(zoneId) != 0;
}

void TreskCardsManagerMono::EnablePulseOnCard(int card, bool enable, ZoneController& sourceZone,
                                              float singleVariationDuration,
                                              float targetScaleMultiplier) {
  if (room_->GetLocalPlayerIndex(sourceZone.id) != 0) return;
  const float scale = sourceZone.GetPivotScale(card);
  for (const auto& view : GetControllers(card)) {
    view->CardAnimator().Pulse(enable, scale, scale * targetScaleMultiplier,
                               AnimationCurve::EaseInOut(), singleVariationDuration);
  }
}

void TreskCardsManagerMono::PlayConsumeSound(const rules::GameStateChangedEventArgs& args) {
  const auto* cards = args.GameStateChange.As<CardStateChange>();
  if (!cards || atOnce_) return;
  if (IsHand(cards->toZone)) {
    if (!giveCard.IsEmpty()) PlayEffect(giveCard[giveCardCounter_++ % giveCard.Count()]);
  } else if (cards->toZone == GameZone::Captured0 || cards->toZone == GameZone::Captured1) {
    // The sound block is tested last in the next condition, so moves to a hand or a pile do not
    // use it up.
    PlayEffect(takeCard);
  } else if (cards->toZone == GameZone::Table && !std::exchange(blockNextSound_, false)) {
    PlayEffect(playCard);
  }
}

List<Handle<TreskCardControllerMono>> TreskCardsManagerMono::ViewsOf(int card) const {
  List<Handle<TreskCardControllerMono>> views;
  for (const auto& controller : GetControllers(card)) {
    if (const auto view = controller.As<TreskCardControllerMono>()) views.Add(view);
  }
  return views;
}

void TreskCardsManagerMono::PlaceCards(const Handle<ZoneController>& zone) {
  // The duration is zero only for this call, so that flights started later keep their speed.
  const float duration = std::exchange(animationsDuration, 0);
  MoveAllCardsInZone(zone);
  animationsDuration = duration;
}

void TreskCardsManagerMono::ShowAtOnce() {
  const float duration = std::exchange(animationsDuration, 0);
  atOnce_ = true;
  while (!changesQueue.IsEmpty()) {
    currentCapture_ = {};
    currentElevatedCards_.Clear();
    wasTresk_ = false;
    // The base version empties the queue in step with the loop. The override would start a routine
    // that may suspend before it removes anything.
    CardsManager::ConsumeNextChange();
  }
  // Every card at rest in its place, as the flights would have left them.
  for (const auto& zone : zones) MoveAllCardsInZone(zone);
  currentlyAnimating.Clear();
  atOnce_ = false;
  animationsDuration = duration;
}

void TreskCardsManagerMono::SetCardDepth(TreskCardControllerMono& card) {
  // A view is listed once however often its depth changes, and the sorting is left to a single
  // pass per frame.
  if (const Handle<TreskCardControllerMono> view = card; !cardInSlot_.Contains(view)) {
    cardInSlot_.Add(view);
  }
  updatedDepths_ = true;
}

void TreskCardsManagerMono::LateUpdate() {
  // A new layout waits for the queue and the flights to finish, as placing cards at once would cut
  // across them. Depths come after it, so those it changes are applied in the same frame.
  if (layoutChanged_ && IsIdle()) {
    layoutChanged_ = false;
    for (const auto& zone : zones) PlaceCards(zone);
  }
  if (std::exchange(updatedDepths_, false)) ApplyDepths();
}

void TreskCardsManagerMono::ApplyDepths() {
  cardInSlot_ = cardInSlot_.OrderBy([](const auto& view) { return view->Depth(); });
  const float step = (depthZRange.y - depthZRange.x) / static_cast<float>(numberOfDepthSlots);
  // The lowest depth gets the farthest z and higher ones come nearer: with the default range and
  // 40 slots the step is 1, giving 41, 40, 39 and so on. A locked card keeps its z but still uses
  // up a slot.
  float z = depthZRange.y;
  for (const auto& view : cardInSlot_) {
    const Node& node = view->GetNode();
    if (!view->LockDepth) node.SetPosition({node.Position().XY(), z});
    z -= step;
  }
}

}  // namespace tresk::match
