#pragma once

#include "platform/engine/animation/clip.h"
#include "ui/currency_gain/currency_gain.h"

namespace tresk {
struct Material;
}

namespace tresk::ui {

/// Shows one gain: icons fly from a source to a balance, which flashes, swells and counts up; then
/// it destroys itself. The controller gets every report, even if it is disabled on the way.
class CurrencyGainedAnimation : public Component {
 public:
  struct UpdateValuesParams {
    float scaleContainerSize = 1.05f;
    /// Seconds to grow, and again to shrink.
    float scaleContainerSpeed = 0.2f;
    float scaleLabelSize = 1;
    /// Seconds to count.
    float changeLabelSpeed = 0.5f;
  };

  /// Is stretched from the source, at its anchor (0, 0), to the target, at (1, 1).
  Node content;
  /// Of the animator on its own object; starts the flight.
  std::string animationTrigger = "Default";
  Handle<Text> deltaLabel;
  std::string deltaFormat = "+ {0}";

  const CurrencyGainedAnimationParams& Parameters() const { return *parameters_; }
  /// Whether its balance swells and counts for it now, from its arrival to its count's end.
  bool IsCounting() const { return counting_; }
  /// Without a flight, for whoever reports a gain that nothing shows.
  void SetParameters(CurrencyGainedAnimationParams parameters) {
    parameters_ = std::move(parameters);
  }
  void StartAnimation(CurrencyGainedAnimationParams parameters,
                      Handle<ICurrencyGainedAnimationsController> controller);
  void ResetTarget();
  /// Aims the flight again, for a screen that has changed its shape.
  void OrientationManager_OrientationChangedOneFrameAgo() { SetContainer(); }

  /// The flight of some children of `content`, which makes every report below.
  static Clip FlightClip(const List<Node>& icons);

  // The flight's clip calls these.
  void Collision(int icon);
  void TargetWasReached();
  void ControllerCanMoveOn();
  void AnimationDone();

  void OnDisable() override;

 protected:
  /// All of the next four.
  virtual void SetupAnimation();
  /// Covers the target with a copy of itself, so that the icons vanish behind it. The copy's texts
  /// keep up with the target's.
  void SetTarget();
  void SetDeltaLabel();
  void SetContainer();
  void SetCollision();
  /// Shows as many of them as suit the gain.
  void SetIcons(List<Node> currencyIcons);

 private:
  using Targets = List<Ref<CurrencyGainedAnimationTarget>>;

  Node TargetRect() const { return target_ ? target_->animationTarget : Node(); }
  Node TargetContainer() const { return target_ ? target_->container : Node(); }
  Routine UpdateValues(UpdateValuesParams tuning);
  Routine Swell(UpdateValuesParams tuning, Targets targets, bool growing);
  void ShowSwell(const UpdateValuesParams& tuning, const Targets& targets, float share) const;
  Routine CountUp(float seconds, Targets targets);
  Routine CollisionAnimation();
  void ShowBump(float share);

  Optional<CurrencyGainedAnimationParams> parameters_;
  Handle<ICurrencyGainedAnimationsController> controller_;
  Node source_;
  Ref<CurrencyGainedAnimationTarget> target_;
  List<Node> icons_;
  Vector2 targetStartPosition_;
  List<Ref<Material>> flashGraphics_;
  RoutineHandle collisionAnimation_;
  bool calledAnimationDone_ = false;
  bool calledCanMoveOn_ = false;
  bool calledTargetWasReached_ = false;
  bool counting_ = false;
};

}  // namespace tresk::ui
