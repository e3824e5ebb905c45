/*
 * Builds tweens as timeline objects and hands each to Timeline::Launch. A factory picks a timeline
 * class, sets its loopLength from the seconds given and, for tweens on an object, ties it to that
 * object's node. The timeline then has Begin to read start values and Show to turn a progress into
 * a written value. Most factories go through To, which animates a Property in a straight line;
 * paths, plain numbers and swings have timelines of their own. Kill, IsTweening and Count work on
 * the list of launched timelines.
 */
#include "platform/engine/tween/tweens.h"

#include <algorithm>
#include <functional>

#include "platform/base/random.h"
#include "platform/base/saturate.h"
#include "platform/engine/tween/sequence_timeline.h"

namespace tresk::tween {
namespace {

// Euclidean length over the first `slots` parts, so what lies in the unused ones does not count
// towards a distance.
float Magnitude(AnimatedValue value, int slots) {
  const float parts[] = {value.x, value.y, value.z, value.w};
  float sum = 0;
  for (int i = 0; i < slots; ++i) sum += parts[i] * parts[i];
  return std::sqrt(sum);
}

// Compares addresses, so a copy of one of these properties would not count as an angle.
bool IsAngle(const Property& property) {
  return &property == &property::kRotation || &property == &property::kWorldRotation ||
         &property == &property::kEulerAngles;
}

/// Goes straight from a start value to an end value.
class StraightTimeline : public Timeline {
 public:
  // Resolves first, as there is nothing to swap until both ends are known, and writes the new
  // start at once instead of waiting for a frame. The relative flag is read here for good: setting
  // it afterwards has no effect.
  void Reverse() override {
    Resolve();
    std::swap(start_, end_);
    Write(start_);
  }

 protected:
  StraightTimeline(AnimatedValue end, int slots) : end_(end), slots_(slots) {}

  virtual AnimatedValue Read() const = 0;
  virtual void Write(AnimatedValue value) = 0;
  virtual AnimatedValue NearestEnd(AnimatedValue /*start*/, AnimatedValue end) const { return end; }

 private:
  // Runs once, in Reverse or in Begin, whichever comes first. A second run would read the property
  // again and undo the swap, or add a relative offset twice.
  void Resolve() {
    if (std::exchange(resolved_, true)) return;
    start_ = Read();
    end_ = relative ? start_ + end_ : NearestEnd(start_, end_);
  }

  void Begin() override {
    Resolve();
    // With speedBased, loopLength holds a speed until now and a time from here on: from (0, 0) to
    // (3, 4) at speed 10 gives 5 / 10 = 0.5 seconds. A speed of 0 is left alone, which avoids
    // dividing by it.
    if (speedBased && loopLength > 0) loopLength = Magnitude(end_ - start_, slots_) / loopLength;
  }

  void Show(float progress, bool /*begun*/, int laps, bool /*notify*/) override {
    // Laps carry the value on past the end: lap 2 at progress 0.25 gives 2.25 times the whole way.
    // The interpolation is unclamped for this, and for eases that overshoot.
    progress += static_cast<float>(laps);
    // At exactly 1 the end value itself is written, free of rounding from the interpolation.
    Write(progress == 1 ? end_ : LerpUnclamped(start_, end_, progress));
  }

  AnimatedValue start_;
  AnimatedValue end_;
  int slots_;
  bool resolved_ = false;
};

class PropertyTimeline : public StraightTimeline {
 public:
  // Holds the property by reference, so it must outlive the timeline. The node is kept here too,
  // so a later SetTarget does not change which object is written.
  PropertyTimeline(Node node, const Property& property, AnimatedValue end)
      : StraightTimeline(end, property.slots), node_(std::move(node)), property_(property) {}

  bool IsOrphan() const override { return !node_ || Timeline::IsOrphan(); }

 private:
  AnimatedValue Read() const override { return property_.get(node_); }
  void Write(AnimatedValue value) override { property_.set(node_, value); }

  AnimatedValue NearestEnd(AnimatedValue start, AnimatedValue end) const override {
    if (!IsAngle(property_)) return end;
    // From 350 to 10 degrees the difference is 20, so the end becomes 370 and the turn does not
    // run back through 180.
    return start + AnimatedValue{DeltaAngle(start.x, end.x), DeltaAngle(start.y, end.y),
                                 DeltaAngle(start.z, end.z)};
  }

  Node node_;
  const Property& property_;
};

// There is nothing to read a present value from, so the start is the `from` it was given, and
// values go out through the setter.
class NumberTimeline : public StraightTimeline {
 public:
  NumberTimeline(float from, float to, Action<float> setter)
      : StraightTimeline(to, 1), from_(from), setter_(std::move(setter)) {}

  bool IsOrphan() const override { return !setter_ || Timeline::IsOrphan(); }

 private:
  AnimatedValue Read() const override { return from_; }
  void Write(AnimatedValue value) override { setter_(value.x); }

  float from_;
  Action<float> setter_;
};

class PathTimeline : public Timeline {
 public:
  PathTimeline(Path path, const Property& position) : path_(std::move(path)), position_(position) {}

 private:
  void Begin() override {
    if (speedBased && loopLength > 0) loopLength = path_.Length() / loopLength;
  }
  // Laps are ignored, so an incremental loop runs over the same path again.
  void Show(float progress, bool /*begun*/, int /*laps*/, bool /*notify*/) override {
    position_.set(Target(), path_.At(progress));
  }

  Path path_;
  const Property& position_;
};

/// Swings through offsets from the start value, and comes back to it.
class SwingTimeline : public Timeline {
 public:
  SwingTimeline(const Property& property, std::vector<AnimatedValue> offsets)
      : property_(property), offsets_(std::move(offsets)) {
    ease = Ease::Linear;
    // A zero offset at both ends makes the swing leave from the start value and come back to it
    // exactly.
    offsets_.insert(offsets_.begin(), AnimatedValue{});
    offsets_.emplace_back();
  }

 private:
  void Begin() override { start_ = property_.get(Target()); }

  void Show(float progress, bool /*begun*/, int /*laps*/, bool /*notify*/) override {
    // The square root makes each swing slower than the one before.
    const std::size_t swings = offsets_.size() - 1;
    // With 4 swings, progress 0.25 gives position 2: half the swings are over in the first quarter
    // of the time.
    const float position = std::sqrt(Clamp01(progress)) * static_cast<float>(swings);
    // At progress 1 the position equals the number of swings. Held to the last swing, it gives t =
    // 1 there and does not index past the final offset.
    const std::size_t swing = std::min(SaturateToInt<std::size_t>(position), swings - 1);
    const float t = Evaluate(Ease::InOutSine, position - static_cast<float>(swing));
    property_.set(Target(), start_ + Lerp(offsets_[swing], offsets_[swing + 1], t));
  }

  const Property& property_;
  std::vector<AnimatedValue> offsets_;
  AnimatedValue start_;
};

Tween Launch(Ref<Timeline> timeline, float seconds) {
  timeline->loopLength = std::max(seconds, 0.f);
  return Tween(Timeline::Launch(std::move(timeline)));
}

Tween Launch(Ref<Timeline> timeline, float seconds, const Target& target) {
  // Checked before launching, so a null target leaves no tween behind.
  if (!target.node) throw NullReferenceError("A tween needs a target");
  return Launch(std::move(timeline), seconds).SetTarget(target.node);
}

// `offset` is given the number of a swing; the swings then shrink evenly to nothing.
Tween Swing(const Target& target, const Property& property, float seconds, int vibrato,
            const std::function<AnimatedValue(int)>& offset) {
  // At least 2, one swing out and one back. A vibrato of 10 over 0.5 seconds gives 5 swings, with
  // 4 offsets scaled by 1, 0.8, 0.6 and 0.4.
  const int count = std::max(SaturateToInt(static_cast<float>(vibrato) * seconds), 2);
  std::vector<AnimatedValue> offsets;
  for (int i = 0; i < count - 1; ++i) {
    offsets.push_back(offset(i) * (1 - static_cast<float>(i) / static_cast<float>(count)));
  }
  return Launch(MakeRef<SwingTimeline>(property, std::move(offsets)), seconds, target);
}

}  // namespace

Sequence NewSequence() { return Sequence(Timeline::Launch(MakeRef<SequenceTimeline>())); }

Tween To(const Target& target, const Property& property, AnimatedValue end, float seconds) {
  return Launch(MakeRef<PropertyTimeline>(target.node, property, end), seconds, target);
}

// Has no target, so the Kill below does not find it by an object unless SetTarget is called.
Tween Value(float from, float to, float seconds, Action<float> setter) {
  return Launch(MakeRef<NumberTimeline>(from, to, std::move(setter)), seconds);
}

Tween Move(const Target& target, Vector3 worldPosition, float seconds) {
  return To(target, property::kPosition, worldPosition, seconds);
}

Tween MoveLocal(const Target& target, Vector3 localPosition, float seconds) {
  return To(target, property::kLocalPosition, localPosition, seconds);
}

Tween MoveAnchored(const Target& target, Vector2 anchoredPosition, float seconds) {
  return To(target, property::kAnchoredPosition, anchoredPosition, seconds);
}

Tween MoveAnchoredX(const Target& target, float x, float seconds) {
  return To(target, property::kAnchoredX, x, seconds);
}

Tween MoveAnchoredY(const Target& target, float y, float seconds) {
  return To(target, property::kAnchoredY, y, seconds);
}

Tween Follow(const Target& target, Path path, float seconds, const Property& position) {
  return Launch(MakeRef<PathTimeline>(std::move(path), position), seconds, target);
}

Tween Resize(const Target& target, Vector2 sizeDelta, float seconds) {
  return To(target, property::kSizeDelta, sizeDelta, seconds);
}

Tween Scale(const Target& target, AnimatedValue scale, float seconds) {
  return To(target, property::kScale, scale, seconds);
}

Tween Rotate(const Target& target, float degrees, float seconds) {
  return To(target, property::kRotation, degrees, seconds);
}

Tween Fade(const Target& target, float alpha, float seconds) {
  return To(target, property::kAlpha, alpha, seconds);
}

Tween Tint(const Target& target, Color color, float seconds) {
  return To(target, property::kColor, color, seconds);
}

Tween FadeGraphic(const Target& target, float alpha, float seconds) {
  return To(target, property::kColorAlpha, alpha, seconds);
}

Tween Fill(const Target& target, float amount, float seconds) {
  return To(target, property::kFillAmount, amount, seconds);
}

Tween SliderValue(const Target& target, float value, float seconds) {
  return To(target, property::kSliderValue, value, seconds);
}

Tween Punch(const Target& target, const Property& property, AnimatedValue punch, float seconds,
            int vibrato, float elasticity) {
  // With punch 10, elasticity 0.5 and 5 swings, the offsets come to 10, -4, 6 and -2. At
  // elasticity 0 the odd ones are zero.
  return Swing(target, property, seconds, vibrato,
               [&](int swing) { return swing % 2 == 0 ? punch : punch * -Clamp01(elasticity); });
}

Tween Shake(const Target& target, const Property& property, float strength, float seconds,
            int vibrato, float randomness) {
  float angle = Random::Shared().NextFloat(0.f, 360.f);
  return Swing(target, property, seconds, vibrato, [&](int /*swing*/) {
    // The angle builds on the last throw: half a turn, plus or minus up to `randomness`. At 0 the
    // throws stay on one line, whose direction is random.
    angle += 180 + Random::Shared().NextFloat(-randomness, randomness);
    return AnimatedValue(Affine::Rotation(angle).xAxis * strength);
  });
}

void Kill(const Target& target, bool complete) {
  // A null node could otherwise match timelines that have no target.
  if (!target.node) return;
  for (const Ref<Timeline>& timeline : Timeline::Launched()) {
    if (timeline->Target() == target.node) Tween(timeline).Kill(complete);
  }
}

bool IsTweening(const Target& target) {
  return target.node && std::ranges::any_of(Timeline::Launched(), [&](const auto& timeline) {
           // A paused tween does not count here, though Kill still reaches it.
           return timeline->playing && timeline->Target() == target.node;
         });
}

int Count() { return static_cast<int>(Timeline::Launched().size()); }

}  // namespace tresk::tween
