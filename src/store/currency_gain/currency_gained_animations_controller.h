#pragma once

#include <cstdint>
#include <map>

#include "foundation/services/located.h"
#include "platform/base/event.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/template.h"
#include "ui/currency_gain/currency_gain.h"

namespace tresk::data {
struct UserChangedEventArgs;
}

namespace tresk::store {

/// How gains of one kind look; a feature adds its own with `app.Add`. A kind without one is not
/// shown. The first that fits is used.
struct CurrencyGainTemplate {
  enum class Place { Anywhere, InMatch, OutsideMatch };

  ui::CurrencyType currency;
  Template build;
  Place place = Place::Anywhere;
};

/// Orders the animations in which gained currency flies to its counter. It queues the changes that
/// the user manager announces by itself; features `Enqueue` any other.
class CurrencyGainedAnimationsController : public Component,
                                           public ui::ICurrencyGainedAnimationsController {
 public:
  using CurrencyType = ui::CurrencyType;

  struct CurrencyGainedAnimationEventArgs {
    ui::CurrencyGainedAnimation& animation;
    const ui::CurrencyGainedAnimationParams& parameters;
  };
  using AnimationEvent = Event<const CurrencyGainedAnimationEventArgs&>;

  /// The queue is kept in the order of the kinds, and within a kind in that of arrival. A gain
  /// flies only where a counter of its kind stands as it sets out; a gain of the bar's kinds waits
  /// for the next bar, and any other flies nothing. One sent to a `target` of its own flies there
  /// or nowhere, and ends if that counter goes before it lands.
  void Enqueue(ui::CurrencyGainedAnimationParams parameters);
  void EnqueueUniqueFoodTruckIngredientAnimation(List<std::string> ingredients, int quantity);
  /// Whether a change of that kind has yet to reach its counter.
  bool IsPending(CurrencyType currency) const override;
  /// Whether a gain flies, or coins or tokens still wait to set off for their counter: what waits
  /// for a prize's coins to have landed.
  bool CoinsOrTokensToLand() const {
    return IsPlaying || IsPending(CurrencyType::Coins) || IsPending(CurrencyType::Tokens);
  }
  /// The balance from which the changes of that kind still to reach a counter count up, if any.
  Optional<std::int64_t> BalanceBeforeGains(CurrencyType currency) const;
  /// Whether experience still to reach a counter counts up from below the player's level: it
  /// brings a new level, to be celebrated as it lands.
  bool ExperienceBringsALevel() const;

  void AddSource(CurrencyType currency, Node source) override { sources_[currency].Add(source); }
  void RemoveSource(CurrencyType currency, Node source) override {
    sources_[currency].Remove(source);
  }
  void AddTarget(CurrencyType currency, Target target) override;
  /// Every one that flies to the same rectangle.
  void RemoveTarget(CurrencyType currency, Target target) override;
  Node GetCurrentSource(CurrencyType currency) override;
  Target GetCurrentTarget(CurrencyType currency) override;
  List<Target> GetActiveTargets(CurrencyType currency) override { return targets_[currency]; }
  bool IsInMatchScene() override;
  /// The balance of the newest change of its kind to have left the queue, without the gains that
  /// still wait for a counter: an older count that ends later does not take it back, and none
  /// shows a gain before it flies. While another of its kind flies or counts, its own figure.
  std::int64_t FinalValue(const ui::CurrencyGainedAnimationParams& gain) override;

  void OnCollision(ui::CurrencyGainedAnimation& animation) override;
  void TargetReached(ui::CurrencyGainedAnimation& animation) override;
  /// The queue is always open: only `wait` and the hold set its pace.
  void MoveOn() override {}
  void AnimationDone(ui::CurrencyGainedAnimation& animation) override;
  void AfterAnimation() override;

  void Start() override;
  void Update() override;

  /// While it is set, nothing leaves the queue: a screen is still revealing its prizes.
  bool wait = false;
  /// While it is set, the gains that wait for a counter go on waiting: a screen that shows its own
  /// prizes flies only those, not what was won before it opened.
  bool holdWaiting = false;
  /// From the start of an animation until none runs and none is queued.
  bool IsPlaying = false;
  /// Seconds between a gain and whatever follows it.
  float animationDelayTime = 0.5f;

  AnimationEvent AnimationStartedEvent;
  AnimationEvent TargetReachedEvent;
  AnimationEvent AnimationFinishedEvent;
  AnimationEvent OnCollisionEvent;

 private:
  /// A gain on its way, and the counter it flies to, which may go before it lands.
  struct Flight {
    Handle<ui::CurrencyGainedAnimation> animation;
    ui::CurrencyGainedAnimationParams parameters;
    Target target;
  };

  void OnUserChanged(const data::UserChangedEventArgs& change);
  /// `again` for a gain that waited for a counter: it waits no more.
  void Show(ui::CurrencyGainedAnimationParams parameters, bool again);
  void CountFromTheShownBalance(ui::CurrencyGainedAnimationParams& gain, bool again);
  /// Whether a count of that kind's balance runs now.
  bool AnotherCounts(CurrencyType currency) const;
  /// What the gains of that kind that wait for a counter add to the balance.
  std::int64_t Waiting(CurrencyType currency) const;
  Routine Play(ui::CurrencyGainedAnimationParams parameters, Template build, bool again);
  bool Groundable(const ui::CurrencyGainedAnimationParams& gain, bool again) const;
  /// Keeps the gain until a counter of its kind is there.
  /// The currency's flight has ended, landed or not.
  void Land(data::CurrencyType currency);
  void Ground(ui::CurrencyGainedAnimationParams gain);
  /// Takes back the gains whose counter has gone before they landed, as a screen's own counter
  /// that leaves with its screen; a gain of the bar's waits for the next bar.
  void GroundLostFlights();
  /// Sends one waiting gain to a counter of its kind that is there now.
  bool FlyAgain();
  bool Withdrawn(const ui::CurrencyGainedAnimation& animation) const {
    return &animation == withdrawing_;
  }
  void RefreshIsPlaying();

  List<ui::CurrencyGainedAnimationParams> queue_;
  List<Flight> flights_;
  /// A gain that found no counter of its kind, or lost it, and where that was.
  struct Grounded {
    ui::CurrencyGainedAnimationParams gain;
    bool inMatch = false;
  };
  /// Oldest first. They hold no count.
  List<Grounded> grounded_;
  /// The animation being taken back, whose last reports tell nothing.
  const ui::CurrencyGainedAnimation* withdrawing_ = nullptr;
  /// The kinds that have left the queue and not reached their target.
  List<CurrencyType> inFlight_;
  /// For each kind in flight, the balance that its first change counts up from.
  std::map<CurrencyType, std::int64_t> flightFrom_;
  int running_ = 0;
  /// Game time until which the queue is held. A window at rest sleeps between frames, and that time
  /// passes outside the frames' own steps, so the hold counts by the clock, not by the steps.
  double holdUntil_ = 0;
  /// The new balance of the last change of each kind that left the queue (a forced one is none).
  std::map<CurrencyType, std::int64_t> shownBalances_;
  std::map<CurrencyType, List<Node>> sources_;
  std::map<CurrencyType, List<Target>> targets_;
};

/// Holds the controller's queue of shown gains, or lets it go; nothing without a controller.
void HoldCurrencyAnimations(bool hold);
/// Lets the user manager hold the controller's queue while a match starts.
void HoldGainsWhileMatchesStart(AppBuilder& app);

}  // namespace tresk::store

TRESK_LOCATED(CurrencyGainedAnimationsController, store::CurrencyGainedAnimationsController)
