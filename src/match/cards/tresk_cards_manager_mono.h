#pragma once

#include "foundation/async/promise.h"
#include "match/cards/cards_manager.h"
#include "platform/engine/audio/audio_clip.h"

namespace tresk::rules {
class Game;
}

namespace tresk::match {

class ICurrentRoom;
class TreskCardControllerMono;
struct CardMove;

/// Gives the queue the pace of a real table: the deck slides in to deal, an opponent shows the card
/// before playing it, and a capture is gathered before it is taken. It starts with one lock held.
class TreskCardsManagerMono : public CardsManager {
 public:
  struct Capture {
    int card = 0;
    List<int> taken;
  };

  TreskCardsManagerMono() { SetConsumeEvents(false); }

  void LockConsume();
  void UnlockConsume();
  bool IsAnimating() const override { return forceAnimating_ || CardsManager::IsAnimating(); }
  float AnimationsProgress() const override;
  /// Everything that the rules have reported has been shown.
  bool IsIdle() const { return changesQueue.IsEmpty() && !IsAnimating(); }
  /// The table that the rules hold is not yet the one shown: another seat's card, or the cards
  /// that a capture takes, still wait to be moved, and no deal is shown before them.
  bool TableYetToShow() const;

  void OnGameStateChanged(const rules::GameStateChangedEventArgs& args) override;
  /// Shows the player's move before the room confirms it. It is taken back if another comes.
  void Predict(const rules::TreskCardStateChange& change);
  /// Puts a predicted move that the server has not taken back where it came from.
  void TakeBackPrediction();
  /// Off while the server cannot be reached: a tap then shows nothing that it has not taken.
  bool predicts = true;
  /// Only cards in the local player's hand pulse.
  void EnablePulseOnCard(int card, bool enable, ZoneController& sourceZone,
                         float singleVariationDuration, float targetScaleMultiplier);
  void SetCardDepth(TreskCardControllerMono& card);
  List<Handle<TreskCardControllerMono>> ViewsOf(int card) const;
  /// Without a flight.
  void PlaceCards(const Handle<ZoneController>& zone);
  /// Shows every change that waits, at once, silent and without a flight, as a table built again
  /// for its hand shows it as it stood. Those who follow the shown changes hear of each, and can
  /// tell them by `ShowingAtOnce`.
  void ShowAtOnce();
  bool ShowingAtOnce() const { return atOnce_; }

  void Inject(Container& container) override;
  void Awake() override;
  void LateUpdate() override;
  void OnRectChanged() override { layoutChanged_ = true; }

  Handle<ZoneController> deckZone;
  /// The nearest and the farthest z of a card.
  Vector2 depthZRange{1, 41};
  int numberOfDepthSlots = 40;
  AudioClip playCard;
  AudioClip takeCard;
  List<AudioClip> giveCard;
  /// Any card, playable or not.
  Event<> CardTapped;
  /// The card whose tap waits for it to land, if any: only the latest tap is played.
  Optional<int> tapWaitingToLand;

 protected:
  void ConsumeNextChange() override { StartRoutine(ConsumeRoutine()); }
  void MoveCardFromToZone(int card, ZoneController& sourceZone,
                          ZoneController& targetZone) override;

 private:
  Routine ConsumeRoutine();
  Routine GroupCapture(Capture capture, float stillSeconds);
  void Consume();
  void ConsumeNextConsecutive();
  bool IsNextDeal() const;
  List<int> CardsToElevate(const rules::CardStateChange& change) const;
  Promise<> ShowThenPlay(Handle<TreskCardControllerMono> view, Handle<ZoneController> hand,
                         Handle<ZoneController> table);
  void InternalMoveCardFromToZone(int card, ZoneController& sourceZone, ZoneController& targetZone);
  int CalculateCapturePivot(int card, const Optional<Capture>& capture) const;
  bool IsOthersHand(int zoneId) const;
  void PlayConsumeSound(const rules::GameStateChangedEventArgs& args);
  void ApplyDepths();
  void FollowAnimationsSpeed();

  Handle<rules::Game> game_;
  Handle<ICurrentRoom> room_;
  int consumeLocks_ = 1;
  float baseWaitUntil_ = 1;
  float dealingWaitUntil_ = 1;
  bool forceAnimating_ = false;
  bool atOnce_ = false;
  bool wasTresk_ = false;
  Optional<Capture> currentCapture_;
  List<int> currentElevatedCards_;
  Optional<rules::TreskCardStateChange> localChange_;
  int predictedMove_ = 0;
  bool blockNextSound_ = false;
  int giveCardCounter_ = 0;
  List<Handle<TreskCardControllerMono>> cardInSlot_;
  bool updatedDepths_ = false;
  bool layoutChanged_ = false;
};

}  // namespace tresk::match
