#pragma once

#include "platform/base/random.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {

struct RotatingDiamondData {
  /// A lit diamond takes a random opacity between these.
  float minAlpha = 0;
  float maxAlpha = 1;
  /// What flipping away does: multiplies the scale, and fades.
  bool scaleAnimation = true;
  Vector2 scaleBy;
  bool fadeAnimation = true;
  float fadeTo = 0;
};

/// The backdrop's own source of chance, apart from the game's, so that the flips, which come and go
/// with the frames, leave the game's draws as they would be without a backdrop.
Random& BackdropRandom();

/// One tile of the animated backdrop: the graphic of its object, which flips away and back.
class RotatingDiamond : public Component {
 public:
  RotatingDiamondData config;

  /// Whether it lies in view. Setting it shows or hides the object.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Flipped() const { return flipped_; }
  /// At once.
  void SetFlipped(bool flipped);
  /// To the other state, unless it is out of view or flipping. The change is paced for one second,
  /// and cut short or held when `time` is another.
  void Flip(float time);

  void AssignRandomAlpha() { SetAlpha(RandomAlpha()); }
  void SetAlpha(float alpha);

  void Awake() override { AssignRandomAlpha(); }
  /// Moves a flip under way on by that many seconds. The backdrop steps all its diamonds at once.
  void Advance(float seconds);

 private:
  /// A flip under way. It is stepped by the backdrop, not waited for, as a backdrop of hundreds of
  /// diamonds would otherwise keep as many waits pending.
  struct Turn {
    float time;
    float elapsed = 0;
    Vector2 fromScale, toScale;
    float fromAlpha, toAlpha;
  };

  float RandomAlpha() const;
  Vector2 ScaleWhen(bool flipped);

  bool visible_ = true;
  bool flipped_ = false;
  Optional<Vector2> lastScale_;
  Optional<Turn> turn_;
};

}  // namespace tresk::ui
