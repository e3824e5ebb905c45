/*
 * Turns the settings of each kind of tweener into the tween that the base class plays. The base
 * calls `AssignTween` when it has no tween, so targets given as nodes, and the text to type over,
 * are read at that moment. `EnableAndScaleOutBack` stands apart: it builds and starts its own
 * sequence, without the base's controls.
 */
#include "ui/tweeners/tweeners.h"

#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"

namespace tresk::ui {
namespace {

// The beginning of the new text over what is left of the old one.
std::string Overtype(const std::u32string& from, const std::u32string& to, float share) {
  // The longer text sets the pace. From "abcd" to "xy", a share of 0.5 types 2 of 4 places and
  // gives "xycd"; a share of 1 types all 4 and leaves "xy".
  const auto length = static_cast<float>(std::max(from.size(), to.size()));
  const auto typed = static_cast<std::size_t>(RoundToInt(Clamp01(share) * length));
  // `substr` throws when it starts beyond the end, which `min` prevents once the new text has
  // outgrown the old one.
  return ToUtf8(to.substr(0, typed) + from.substr(std::min(typed, from.size())));
}

}  // namespace

Tween PositionTweener::AssignTween() {
  if (targetTransformPosition) targetPosition = targetTransformPosition.Position();
  return (local ? tween::MoveLocal : tween::Move)(target, targetPosition, duration);
}

Tween RectTransformPositionTweener::AssignTween() {
  if (targetTransformPosition) targetAnchoredPosition = targetTransformPosition.AnchoredPosition();
  return tween::MoveAnchored(target, targetAnchoredPosition, duration);
}

Tween RectTransformTweener::AssignTween() {
  // With `addToOriginal`, a start width of 100 and a target of 20 give 120, and a tween made again
  // still aims at 120, because `startSize_` is taken once.
  const Vector2 size = addToOriginal ? startSize_ + targetSize : targetSize;
  return tween::NewSequence()
      .Join(tween::To(target, property::kOffsetMin, targetOffsetMin, duration).SetEase(ease))
      .Join(tween::To(target, property::kOffsetMax, targetOffsetMax, duration).SetEase(ease))
      .Join(tween::Resize(target, size, duration).SetEase(ease).SetLoops(loops));
}

Tween RotationTweener::AssignTween() {
  if (local) return tween::To(target, property::kEulerAngles, targetEulers, duration);
  return tween::To(target, property::kWorldRotation, targetEulers.z, duration);
}

Tween RotationPunchTweener::AssignTween() {
  return tween::Punch(target, property::kEulerAngles, rotationPunch, duration, vibrato, elasticity);
}

Tween ScaleTweener::AssignTween() { return tween::Scale(target, targetScale, duration); }

Tween ScalePunchTweener::AssignTween() {
  return tween::Punch(target, property::kScale, scalePunch, duration, vibrato, elasticity);
}

Tween ImageColorTweener::AssignTween() { return tween::Tint(target, targetColor, duration); }

Tween ImageFillTweener::AssignTween() { return tween::Fill(target, targetPercent, duration); }

Tween CanvasGroupTweener::AssignTween() { return tween::Fade(target, targetAlpha, duration); }

Tween TextMeshProTweener::AssignTween() {
  // With neither flag set the result is an empty tween, so the base has nothing to play.
  const Tween typing = text ? TypeText() : Tween();
  return color ? tween::Tint(target, targetColor, duration) : typing;
}

Tween TextMeshProTweener::TypeText() {
  // Both texts are kept as code points, so a cut never falls inside a UTF-8 character. The old
  // text is caught here, before the first step overwrites the label.
  const auto type = [this, from = ToCodePoints(target->GetText()), to = ToCodePoints(targetText)](
                        float share) { target->SetText(Overtype(from, to, share)); };
  return tween::Value(0, 1, duration, {this, type}).SetTarget(target->GetNode());
}

void EnableAndScaleOutBack::Scale(int delay) {
  // Made active at scale 0 before the delay begins, so the objects stay unseen until their tweens
  // start.
  Shrink(true);
  const Sequence sequence = tween::NewSequence();
  for (const Node& element : elementsToScale) {
    // Every tween is inserted at the same time, so the objects grow together and not one after
    // another.
    sequence.Insert(static_cast<float>(delay),
                    tween::Scale(element, 1, 0.5f).SetEase(Ease::OutBack));
  }
}

void EnableAndScaleOutBack::Shrink(bool active) {
  for (const Node& element : elementsToScale) {
    element.SetLocalScale(0);
    element.SetActive(active);
  }
}

}  // namespace tresk::ui
