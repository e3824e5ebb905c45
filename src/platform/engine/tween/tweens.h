#pragma once

#include <concepts>

#include "platform/engine/animation/property.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/tween/path.h"
#include "platform/engine/tween/tween.h"

/// Makes tweens: `tween::Scale(card, 1, 0.3).SetEase(Ease::OutBack).OnComplete(this, &Hand::Deal)`.
/// Times are in seconds and angles in degrees.
namespace tresk::tween {

/// The object that a tween changes, given as itself or as one of its components.
struct Target {
  Target(Node node) : node(std::move(node)) {}
  Target(const Component& component) : node(component.GetNode()) {}
  template <std::derived_from<Component> T>
  Target(const Handle<T>& component) : node(component->GetNode()) {}

  Node node;
};

Sequence NewSequence();

Tween To(const Target& target, const Property& property, AnimatedValue end, float seconds);
/// Any number: `tween::Value(0, 100, 1, {this, &Bar::SetScore})`. It dies with the setter's owner.
Tween Value(float from, float to, float seconds, Action<float> setter);

Tween Move(const Target& target, Vector3 worldPosition, float seconds);
Tween MoveLocal(const Target& target, Vector3 localPosition, float seconds);
Tween MoveAnchored(const Target& target, Vector2 anchoredPosition, float seconds);
Tween MoveAnchoredX(const Target& target, float x, float seconds);
Tween MoveAnchoredY(const Target& target, float y, float seconds);
/// From the path's first point, which may be `property::kPosition`, local or anchored, to its last.
Tween Follow(const Target& target, Path path, float seconds,
             const Property& position = property::kPosition);
Tween Resize(const Target& target, Vector2 sizeDelta, float seconds);
Tween Scale(const Target& target, AnimatedValue scale, float seconds);
/// The shortest way round, unless it is made relative.
Tween Rotate(const Target& target, float degrees, float seconds);
/// The object and all below it.
Tween Fade(const Target& target, float alpha, float seconds);
/// These change the object's own graphic.
Tween Tint(const Target& target, Color color, float seconds);
Tween FadeGraphic(const Target& target, float alpha, float seconds);
Tween Fill(const Target& target, float amount, float seconds);
Tween SliderValue(const Target& target, float value, float seconds);

/// Kicks the property by `punch` and lets it swing back, `vibrato` times a second. `elasticity`,
/// from 0 to 1, is how far the swings go to the other side.
Tween Punch(const Target& target, const Property& property, AnimatedValue punch, float seconds,
            int vibrato = 10, float elasticity = 1);
/// Throws the property about by up to `strength`, ever less, and ends where it began. `randomness`
/// is how far, in degrees, a throw may stray from the opposite of the last.
Tween Shake(const Target& target, const Property& property, float strength, float seconds,
            int vibrato = 10, float randomness = 90);

/// Kills every tween of that object.
void Kill(const Target& target, bool complete = false);
bool IsTweening(const Target& target);
/// How many tweens are alive, not counting those inside sequences.
int Count();

}  // namespace tresk::tween
