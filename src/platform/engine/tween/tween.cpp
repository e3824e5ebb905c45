/*
 * Gives callers a light handle on a timeline that may already be gone: setters and controls then
 * do nothing, and queries return false or 0. Setters write straight into the timeline, while
 * playback controls first lock it and refuse one that a sequence drives. The sequence calls place
 * tweens and callbacks using two marks, the end of the loop and the start of the last appended
 * thing.
 */
#include "platform/engine/tween/tween.h"

#include <cmath>

#include "platform/engine/tween/sequence_timeline.h"

namespace tresk {
namespace {

// The type comes from the field alone when the value is given in braces, so an empty pair can
// clear an optional.
template <class T>
void Configure(const Handle<Timeline>& timeline, T Timeline::* field, T value) {
  if (timeline) (*timeline).*field = std::move(value);
}

// Holds the timeline through its callbacks; empty when it is dead or a sequence drives it.
Ref<Timeline> Free(const Handle<Timeline>& timeline) {
  return timeline && !timeline->nested ? timeline.Lock() : nullptr;
}

}  // namespace

bool Tween::IsPlaying() const { return timeline_ && timeline_->playing; }

bool Tween::IsComplete() const { return timeline_ && timeline_->IsComplete(); }

float Tween::Duration() const { return timeline_ ? static_cast<float>(timeline_->Length()) : 0; }

float Tween::Elapsed() const {
  // Before the start the position is negative, which is reported as 0.
  return timeline_ ? static_cast<float>(std::max(timeline_->Position(), 0.)) : 0;
}

Tween Tween::SetEase(Ease ease) const {
  Configure(timeline_, &Timeline::ease, ease);
  // A curve takes precedence over the ease when a loop is shown, so an old one must be cleared.
  Configure(timeline_, &Timeline::curve, {});
  return *this;
}

Tween Tween::SetEase(AnimationCurve curve) const {
  Configure(timeline_, &Timeline::curve, {std::move(curve)});
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  Configure(timeline_, &Timeline::delay, seconds);
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  // Zero loops would give the timeline no length, so it counts as one; a negative number repeats
  // without end.
  Configure(timeline_, &Timeline::loops, loops == 0 ? 1 : loops);
  Configure(timeline_, &Timeline::loopType, type);
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  Configure(timeline_, &Timeline::relative, relative);
  return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) const {
  Configure(timeline_, &Timeline::speedBased, speedBased);
  return *this;
}

Tween Tween::SetUnscaledTime(bool unscaled) const {
  Configure(timeline_, &Timeline::unscaledTime, unscaled);
  return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
  Configure(timeline_, &Timeline::autoKill, autoKill);
  return *this;
}

Tween Tween::SetTarget(Node target) const {
  if (timeline_) timeline_->SetTarget(std::move(target));
  return *this;
}

Tween Tween::From() const {
  if (timeline_) timeline_->Reverse();
  return *this;
}

Tween Tween::On(Moment moment, Action<> callback) const {
  if (timeline_) timeline_->Listen(moment, std::move(callback));
  return *this;
}

Tween Tween::Play() const {
  if (const auto timeline = Free(timeline_)) {
    // Plays only if there is somewhere to go: backwards needs a position that has started,
    // forwards one short of the end.
    timeline->playing = timeline->backwards ? timeline->Position() >= 0 : !timeline->IsComplete();
  }
  return *this;
}

Tween Tween::PlayForward() const {
  Configure(timeline_, &Timeline::backwards, false);
  return Play();
}

Tween Tween::PlayBackwards() const {
  Configure(timeline_, &Timeline::backwards, true);
  return Play();
}

Tween Tween::Pause() const {
  if (const auto timeline = Free(timeline_)) timeline->Pause();
  return *this;
}

void Tween::Rewind() const {
  if (const auto timeline = Free(timeline_)) timeline->Rewind();
}

void Tween::Restart() const {
  // Also clears the time waited, so the delay runs again.
  Rewind();
  PlayForward();
}

void Tween::Goto(float seconds) const {
  if (const auto timeline = Free(timeline_)) {
    // The tween stays still at the new position. Without notification it is not killed on reaching
    // the end, and update and completion events are not raised.
    timeline->playing = false;
    timeline->JumpTo(std::max(seconds, 0.f), false);
  }
}

void Tween::Complete() const {
  const auto timeline = Free(timeline_);
  // An endless tween has no end to jump to.
  if (!timeline || std::isinf(timeline->Length())) return;
  // Seeking cuts this down to the timeline's length.
  timeline->JumpTo(std::numeric_limits<double>::max(), true);
}

void Tween::Kill(bool complete) const {
  const Tween self = *this;  // a callback may reassign this very handle
  if (complete) self.Complete();
  // If completing has already killed the tween, the handle is empty and the event is not raised
  // twice.
  if (const auto timeline = Free(self.timeline_)) timeline->Kill();
}

// The empty interval moves the join time to the current end. In a sequence 2 long, a tween of 3
// runs from 2 to 5, and a tween joined next also starts at 2.
Sequence Sequence::Append(const Tween& tween) const { return AppendInterval(0).Join(tween); }

Sequence Sequence::Join(const Tween& tween) const {
  const auto sequence = timeline_.As<SequenceTimeline>();
  return sequence ? Insert(sequence->joinTime, tween) : *this;
}

Sequence Sequence::Insert(float time, const Tween& tween) const {
  if (const auto sequence = timeline_.As<SequenceTimeline>()) {
    sequence->Insert(time, tween.timeline_.Lock());
  }
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (const auto sequence = timeline_.As<SequenceTimeline>()) {
    // Must be read before the length grows, so that it marks the start of the interval.
    sequence->joinTime = sequence->loopLength;
    sequence->loopLength += std::max(seconds, 0.f);
  }
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
  if (const auto sequence = timeline_.As<SequenceTimeline>()) sequence->Shift(seconds);
  return *this;
}

Sequence Sequence::AppendCallback(Action<> callback) const {
  // Leaves the join time alone, so a later join still starts with the last appended tween or
  // interval.
  return timeline_ ? InsertCallback(timeline_->loopLength, std::move(callback)) : *this;
}

Sequence Sequence::InsertCallback(float time, Action<> callback) const {
  if (const auto sequence = timeline_.As<SequenceTimeline>()) {
    sequence->Insert(time, std::move(callback));
  }
  return *this;
}

}  // namespace tresk
