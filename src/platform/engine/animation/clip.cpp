/*
 * Builds up property tracks and gathers them with timed calls into clips. A track is made by
 * chaining calls on a temporary, each of which moves it on to the next. Legs carry their end time
 * counted from the start of the clip, so sampling is a walk to the first leg that has not ended
 * yet.
 */
#include "platform/engine/animation/clip.h"

#include <algorithm>

namespace tresk {

Track Track::To(AnimatedValue value, float seconds, Ease ease) && {
  legs_.push_back({Length() + seconds, value, ease});
  return std::move(*this);
}

Track Track::Set(AnimatedValue value, float seconds) && {
  return std::move(*this).To(value, seconds, Ease::Step);
}

Track Track::Wait(float seconds) && {
  legs_.push_back({Length() + seconds, std::nullopt, Ease::Step});
  return std::move(*this);
}

bool Track::OnlyChangesLooks() const {
  static const Property* const kLooks[] = {&property::kAlpha,        &property::kColor,
                                           &property::kColorAlpha,   &property::kFillAmount,
                                           &property::kScale,        &property::kRotation,
                                           &property::kEulerAngles,  &property::kAnchoredPosition,
                                           &property::kAnchoredX,    &property::kAnchoredY,
                                           &property::kLocalPosition};
  if (drive_) return drivesLooks_;
  // A `Node` target never qualifies, since it may lie outside the animator's object.
  return std::holds_alternative<std::string>(target_) &&
         std::ranges::find(kLooks, property_) != std::end(kLooks);
}

Track Track::OnlyLooks() && {
  drivesLooks_ = true;
  return std::move(*this);
}

Track Track::Of(Node target) && {
  target_ = std::move(target);
  return std::move(*this);
}

Track Track::Of(std::string path) && {
  target_ = std::move(path);
  return std::move(*this);
}

// `Scale(0.8).To(1.1, 0.2).To(1, 0.1)` at 0.25 is halfway through its second leg; `OutQuad` makes
// that 0.75, so the result is 1.025.
AnimatedValue Track::Sample(float time, AnimatedValue found) const {
  AnimatedValue value = start_.value_or(found);
  float legStart = 0;
  for (const Leg& leg : legs_) {
    const AnimatedValue end = leg.value.value_or(value);
    if (time < leg.endTime) {
      const float progress = InverseLerp(legStart, leg.endTime, time);
      // Unclamped, because `Back` and `Elastic` leave the range from 0 to 1.
      return LerpUnclamped(value, end, Evaluate(leg.ease, progress));
    }
    value = end;
    legStart = leg.endTime;
  }
  return value;
}

Clip::Clip(std::initializer_list<Item> items) {
  for (const Item& item : items) Add(item);
}

void Clip::Add(Item item) {
  if (auto* track = std::get_if<Track>(&item)) {
    length_ = std::max(length_, track->Length());
    tracks_.push_back(std::move(*track));
    return;
  }
  auto& event = std::get<ClipEvent>(item);
  length_ = std::max(length_, event.time);
  if (!event.call) return;
  // Events of equal time keep the order in which they were added.
  const auto place = std::ranges::upper_bound(events_, event.time, {}, &ClipEvent::time);
  events_.insert(place, std::move(event));
}

Clip Clip::EndPose() const {
  Clip pose;
  for (Track track : tracks_) {
    // Emptying the legs brings the track's length to 0, so `Sample` returns the new start at once.
    for (const Track::Leg& leg : std::exchange(track.legs_, {})) {
      if (leg.value) track.start_ = leg.value;
    }
    pose.Add(std::move(track));
  }
  return pose;
}

}  // namespace tresk
