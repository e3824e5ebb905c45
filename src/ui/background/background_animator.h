#pragma once

#include "platform/engine/scene/routine.h"
#include "platform/engine/scene/template.h"

namespace tresk::ui {

class RotatingDiamond;

/// Lays a lattice of diamonds over the backdrop, which is the graphic of its object, and flips them
/// now and then so that a set share stays lit. The material's pattern scale gives the tiles.
/// Everything on it moves a few times a second, not at every frame: a faint diamond that turns in a
/// second changes its pixels by less than a level from one frame to the next, and a screen that
/// only shows the backdrop then sleeps between its steps instead of drawing again at every frame.
class BackgroundAnimator : public Component {
 public:
  static constexpr double kStepSeconds = 0.25;

  /// Used in turn; each puts a `RotatingDiamond` and a graphic on its object.
  List<Template> diamondPrefabs;
  /// The share of the diamonds in view that should be lit.
  float visibleRatio = 0;
  float transitionTime = 0;
  /// Seconds between a diamond's decisions: the average, and the spread to either side.
  float avgStayTime = 0;
  float randomDeviation = 0;

  /// Places the diamonds, making them the first time, and lights a random share of those in view.
  void Arrange();
  void OrientationChanged() { Arrange(); }

  void Start() override { Arrange(); }
  void OnEnable() override { StartRoutine(Animate()); }

 protected:
  /// Moves the diamonds on by that many seconds, and decides which of them turn.
  virtual void Step(float seconds);

 private:
  struct Tile {
    Handle<RotatingDiamond> diamond;
    float timer;
  };

  Routine Animate();
  void SpawnDiamonds();
  Vector2 GetLocalPosition(int row, int col) const;
  float DrawStayTime() const;
  void Decide(Tile& tile, int& shown);

  int tiles_ = 0;
  List<Tile> lattice_;
  int visibleDiamonds_ = 0;
};

/// Also lets a round patch of light on the backdrop swell and shrink.
class BackgroundAnimatorWithPulse : public BackgroundAnimator {
 public:
  /// The patch; its scale is the radius.
  Node cookie;
  bool pulseEnabled = true;
  /// The radius while it does not pulse.
  float defaultValue = 0;
  float radiusMin = 0;
  float radiusMax = 0;
  /// Seconds from one extreme to the other.
  float singleVariationDuration = 0;

 protected:
  void Step(float seconds) override;

 private:
  float timer_ = 0;
  float direction_ = 1;
};

}  // namespace tresk::ui
