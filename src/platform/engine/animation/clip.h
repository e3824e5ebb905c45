#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/action.h"
#include "platform/engine/animation/ease.h"
#include "platform/engine/animation/property.h"
#include "platform/engine/scene/component.h"

namespace tresk {

/// The course of one property through a clip: a start value, then legs one after the other.
/// The functions of `anim` below begin one: `anim::Scale(0.8).To(1.1, 0.2).To(1, 0.1).Of(card)`.
class Track {
 public:
  /// Without a start value the track sets out from wherever the property is.
  using Start = std::optional<AnimatedValue>;

  Track(const Property& property, Start start) : property_(&property), start_(start) {}
  Track(Action<float> drive, float start) : drive_(std::move(drive)), start_(start) {}

  Track To(AnimatedValue value, float seconds, Ease ease = Ease::OutQuad) &&;
  /// Jumps to `value`, `seconds` after the last leg.
  Track Set(AnimatedValue value, float seconds) &&;
  Track Wait(float seconds) &&;

  /// The object that moves, or its path below the animator's; by default the animator's own.
  Track Of(Node target) &&;
  Track Of(std::string path) &&;
  /// Says that what a driven track hands on only changes looks, as the properties that
  /// `OnlyChangesLooks` knows: the place, turn, size or colour of the animator's object or of one
  /// below it.
  Track OnlyLooks() &&;

  float Length() const { return legs_.empty() ? 0 : legs_.back().endTime; }
  /// Whether it only changes how the animator's object, or one below it, looks: no call, no
  /// switching on or off, no size that a layout might pass on.
  bool OnlyChangesLooks() const;
  AnimatedValue Sample(float time, AnimatedValue found) const;

 private:
  friend class Clip;
  friend class Poser;

  struct Leg {
    float endTime;
    std::optional<AnimatedValue> value;  // absent while waiting
    Ease ease;
  };

  const Property* property_ = nullptr;
  Action<float> drive_;
  bool drivesLooks_ = false;
  Start start_;
  std::vector<Leg> legs_;
  std::variant<std::string, Node> target_;
};

/// A call at a moment of a clip. It is given the animator's object.
struct ClipEvent {
  float time = 0;
  std::function<void(const Node&)> call;
};

/// Tracks and events that run side by side, for as long as the longest of them.
class Clip {
 public:
  using Item = std::variant<Track, ClipEvent>;

  Clip() = default;
  Clip(std::initializer_list<Item> items);

  void Add(Item item);
  float Length() const { return length_; }
  const std::vector<Track>& Tracks() const { return tracks_; }
  /// In order of time.
  const std::vector<ClipEvent>& Events() const { return events_; }
  /// A clip without length or events that holds the values on which this one ends.
  Clip EndPose() const;

 private:
  std::vector<Track> tracks_;
  std::vector<ClipEvent> events_;
  float length_ = 0;
};

namespace anim {

/// Fades the object and all below it.
inline Track Alpha(Track::Start start = {}) { return {property::kAlpha, start}; }
inline Track Scale(Track::Start start = {}) { return {property::kScale, start}; }
inline Track Scale(float x, float y) { return Scale(Vector2{x, y}); }
/// Measured from the place that the scene or a layout gave the object.
inline Track Move(Track::Start start = {}) { return {property::kAnchoredPosition, start}; }
inline Track Move(float x, float y) { return Move(Vector2{x, y}); }
inline Track Size(Track::Start start = {}) { return {property::kSizeDelta, start}; }
inline Track Rotate(Track::Start start = {}) { return {property::kRotation, start}; }
/// Angles about all three axes, for flips.
inline Track Turn(Track::Start start = {}) { return {property::kEulerAngles, start}; }
inline Track Tint(Track::Start start = {}) { return {property::kColor, start}; }
inline Track Fill(Track::Start start = {}) { return {property::kFillAmount, start}; }
/// For objects below the animator's: `anim::Active(false).Set(true, 0.5).Of(glow)`.
inline Track Active(bool start) { return {property::kActive, start}; }
/// Hands a number to any component: `anim::Drive({bar, &Bar::SetGlow}, 0).To(1, 0.3)`, followed by
/// `.OnlyLooks()` when that is all the component changes.
inline Track Drive(Action<float> setter, float start) { return {std::move(setter), start}; }

/// Makes a clip last at least that long.
inline ClipEvent Lasting(float seconds) { return {seconds, nullptr}; }

inline ClipEvent Call(float time, Action<> callback) {
  return {time, [callback = std::move(callback)](const Node&) { callback.InvokeIfSet(); }};
}

/// Calls the component of that class on the animator's object, or on its nearest ancestor with one.
template <class T, class Result, class... Parameters, class... Args>
ClipEvent Call(float time, Result (T::*method)(Parameters...), Args... args) {
  return {time, [=](const Node& node) {
            const Handle<T> component = node.GetInParent<T>();
            Action<Args...>(*component, method)(args...);
          }};
}

}  // namespace anim
}  // namespace tresk
