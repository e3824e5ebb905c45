#pragma once

#include <cstdint>
#include <string>

#include "platform/base/action.h"
#include "platform/engine/scene/component.h"
#include "ui/currency_gain/currency_type.h"

namespace tresk {
class Text;
}

namespace tresk::ui {

class CurrencyGainedAnimation;

/// Where the icons of a gain land: a balance on the screen.
struct CurrencyGainedAnimationTarget : RefCounted {
  /// What the icons fly to, and bump.
  Node animationTarget;
  /// Both optional: the number that counts up, and what swells meanwhile.
  Handle<Text> label;
  Node container;
  /// Optional: turns the formatted number into the label's text.
  Func<std::string(const std::string&)> calculateLabel;
  /// How far a bump has raised `animationTarget` just now; gains may overlap.
  float lift = 0;

  void UpdateLabel(const std::string& text) const;
};

/// One gain to show.
struct CurrencyGainedAnimationParams {
  CurrencyType currency = CurrencyType::Coins;
  std::int64_t oldValue = 0;
  std::int64_t newValue = 0;
  /// The controller's current ones for the currency when unset.
  Node source;
  Ref<CurrencyGainedAnimationTarget> target;
  /// Whether every balance of the currency counts up, or only the target.
  bool updateAllTargetValues = true;
  /// Stands in for the gain in choosing how many icons fly.
  Optional<std::int64_t> deltaAnimation;
  Optional<List<std::string>> resourceIds;
  /// Flies even when nothing was gained.
  bool forceAnimation = false;
};

/// What gains and balances ask of the queue that orders the animations.
class ICurrencyGainedAnimationsController {
 public:
  using Target = Ref<CurrencyGainedAnimationTarget>;

  virtual ~ICurrencyGainedAnimationsController() = default;

  virtual void AddTarget(CurrencyType currency, Target target) = 0;
  virtual void RemoveTarget(CurrencyType currency, Target target) = 0;
  /// Where gains of that kind set out from: the latest source to be added that is still there.
  virtual void AddSource(CurrencyType /*currency*/, Node /*source*/) {}
  virtual void RemoveSource(CurrencyType /*currency*/, Node /*source*/) {}
  /// Whether a change of that kind has yet to reach its counter.
  virtual bool IsPending(CurrencyType /*currency*/) const { return false; }
  virtual Node GetCurrentSource(CurrencyType currency) = 0;
  virtual Target GetCurrentTarget(CurrencyType currency) = 0;
  virtual List<Target> GetActiveTargets(CurrencyType currency) = 0;
  virtual bool IsInMatchScene() = 0;
  /// What a count ends on. A newer change of the same balance, already shown, supersedes it.
  virtual std::int64_t FinalValue(const CurrencyGainedAnimationParams& gain) {
    return gain.newValue;
  }

  // An animation's reports.
  virtual void OnCollision(CurrencyGainedAnimation& animation) = 0;
  virtual void TargetReached(CurrencyGainedAnimation& animation) = 0;
  virtual void MoveOn() = 0;
  virtual void AnimationDone(CurrencyGainedAnimation& animation) = 0;
  /// The count has ended.
  virtual void AfterAnimation() = 0;
};

/// Offers a balance as the target of its currency's gains, while it is enabled.
class BaseCurrencyGainedAnimationTarget : public Component {
 public:
  Node animationTarget;
  Handle<Text> label;
  Node container;
  CurrencyType currency = CurrencyType::Coins;
  Handle<ICurrencyGainedAnimationsController> cgaController;

  /// Made on first use.
  virtual Ref<CurrencyGainedAnimationTarget> Target();

  void Inject(Container& services) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<CurrencyGainedAnimationTarget> target_;
};

/// Gains of its kind set out from its object, while it is the latest source to be enabled.
class CurrencySource : public Component {
 public:
  /// Makes it the latest.
  void Refresh();

  void Inject(Container& services) override;
  void OnEnable() override;
  void OnDisable() override;

  CurrencyType currency = CurrencyType::Coins;
  Handle<ICurrencyGainedAnimationsController> cgaController;
};

}  // namespace tresk::ui
