#pragma once

#include <map>

#include "match/cards/card_controller.h"
#include "match/zones/zone_controller.h"
#include "platform/base/event.h"
#include "rules/play/state_change.h"
#include "ui/debug_gui/i_draw_debug_gui.h"

namespace tresk::match {

using CardViews = List<Handle<ICardController>>;

inline List<int> IdsOf(const rules::CardList& cards) { return List<int>::From(cards); }

class ICardsManager {
 public:
  virtual ~ICardsManager() = default;
  virtual bool ConsumeEvents() const = 0;
  virtual void SetConsumeEvents(bool consume) = 0;
  virtual CardViews Controllers() const = 0;
  virtual bool IsAnimating() const = 0;
  /// That of the card which is furthest behind; 1 when none moves.
  virtual float AnimationsProgress() const = 0;
  virtual float AnimationsDuration() const = 0;
  virtual void SetAnimationsDuration(float seconds) = 0;
  virtual void RegisterController(const Handle<ICardController>& controller) = 0;
  virtual void UnregisterController(const Handle<ICardController>& controller) = 0;
  virtual CardViews GetControllers(int cardID) const = 0;
  virtual void MoveAllCardsInZone(const Handle<ZoneController>& targetZone,
                                  const List<int>& ignoreList = {}) = 0;
  virtual Handle<ZoneController> GetZoneByID(int id) const = 0;
  virtual const List<Handle<ZoneController>>& Zones() const = 0;
};

/// Keeps the table's card views, queues the changes that the rules report, and shows them one at a
/// time. Whatever has to keep step with what the player sees follows `GameStateChangeConsume`.
class CardsManager : public Component, public ICardsManager, public ui::IDrawDebugGUI {
 public:
  bool ConsumeEvents() const override { return consumeEvents_; }
  void SetConsumeEvents(bool consume) override { consumeEvents_ = consume; }
  CardViews Controllers() const override { return controllersList_; }
  bool IsAnimating() const override { return !currentlyAnimating.IsEmpty(); }
  float AnimationsProgress() const override;
  float AnimationsDuration() const override { return animationsDuration; }
  void SetAnimationsDuration(float seconds) override { animationsDuration = seconds; }
  void RegisterController(const Handle<ICardController>& controller) override;
  void UnregisterController(const Handle<ICardController>& controller) override;
  void ClearControllers();
  CardViews GetControllers(int cardID) const override;
  void MoveAllCardsInZone(const Handle<ZoneController>& targetZone,
                          const List<int>& ignoreList = {}) override;
  Handle<ZoneController> GetZoneByID(int id) const override;
  const List<Handle<ZoneController>>& Zones() const override { return zones; }

  virtual void OnGameStateChanged(const rules::GameStateChangedEventArgs& args);
  /// Changes are numbered from 1 as they are queued. This is the newest that waits, or 0.
  int LastQueuedMove() const { return changesQueue.IsEmpty() ? 0 : changesQueue.Last().number; }
  int LastConsumedMove() const { return lastConsumed_; }

  std::string ToString() const;
  /// The line that the developer window shows under its switch for `ConsumeEvents`.
  std::string DebugGUI() const;
  /// A switch "Consume Events", which holds the table still while it is off.
  void OnDebugGUI() override;

  void Update() override;

  float animationsDuration = 0.5f;
  /// How far the moving cards must have come before the next change is shown.
  float waitUntil = 1;
  AnimationCurve movingCurve = AnimationCurve::Linear();
  AnimationCurve rotatingCurve = AnimationCurve::Linear();
  AnimationCurve scalingCurve = AnimationCurve::Linear();
  List<Handle<ZoneController>> zones;
  /// Raised before any card of the change moves.
  Event<const rules::GameStateChangedEventArgs&> GameStateChangeConsume;

 protected:
  struct QueuedChange {
    rules::IGameStateChange change;
    int number;
  };

  virtual void OnGameStateChangeConsume(const rules::GameStateChangedEventArgs& args);
  virtual void ConsumeNextChange();
  virtual bool ChangeZones(const List<int>& affectedCards, ZoneController& fromZone,
                           ZoneController& toZone);
  virtual void MoveCardFromToZone(int card, ZoneController& sourceZone, ZoneController& targetZone);
  virtual void MoveCardInZone(int card, ZoneController& targetZone);
  CardMotion Motion(float duration) const;

  /// May hold a card several times; each idle frame takes one away.
  List<int> currentlyAnimating;
  List<QueuedChange> changesQueue;
  bool updateAllCardsInZone = true;

 private:
  void Show(const rules::CardStateChange& change);

  std::map<int, CardViews> controllers_;
  CardViews controllersList_;
  bool consumeEvents_ = true;
  int consumeNext_ = 0;
  int queuedCount_ = 0;
  int lastConsumed_ = 0;
};

}  // namespace tresk::match
