#include "platform/engine/tween/sequence_timeline.h"

#include <algorithm>

#include "platform/base/log.h"

namespace tresk {

void SequenceTimeline::Insert(float time, Ref<Timeline> child) {
  if (!child || child->nested || child == this) return;
  child->nested = true;
  // A sequence must know how long each of its parts lasts.
  child->speedBased = false;
  if (child->loops < 0) child->loops = 1;
  Add({time + child->delay, child, {}}, child->Length());
}

void SequenceTimeline::Insert(float time, Action<> callback) {
  Add({time, nullptr, std::move(callback)}, 0);
}

void SequenceTimeline::Shift(float seconds) {
  for (Entry& entry : entries_) entry.time += seconds;
  joinTime += seconds;
  loopLength += seconds;
}

// One that will end by itself is left to, since somebody may be waiting for that.
bool SequenceTimeline::IsOrphan() const {
  if (Timeline::IsOrphan()) return true;
  if (Target() || entries_.empty() || (playing && loops > 0)) return false;
  return std::ranges::all_of(entries_, [](const Entry& entry) {
    return entry.child ? entry.child->IsOrphan() : !entry.callback;
  });
}

void SequenceTimeline::Kill() {
  if (IsDestroyed()) return;
  Timeline::Kill();
  for (const Entry& entry : entries_) {
    if (entry.child) entry.child->Kill();
  }
}

void SequenceTimeline::Add(Entry entry, double length) {
  loopLength = std::max(loopLength, entry.time + static_cast<float>(length));
  entries_.insert(std::ranges::upper_bound(entries_, entry.time, {}, &Entry::time),
                  std::move(entry));
}

void SequenceTimeline::Show(float progress, bool begun, int /*laps*/, bool notify) {
  // At the very end every part is told to end, whatever the rounding of its own length.
  constexpr double kPastEnd = 1e-3;
  const double time = !begun          ? kBeforeStart
                      : progress >= 1 ? loopLength + kPastEnd
                                      : std::max(0.f, progress * loopLength);
  const bool forward = time >= std::exchange(shown_, time);
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && shown_ == time && !IsDestroyed(); ++i) {
    Show(entries_[forward ? i : count - 1 - i], time, notify);
  }
}

void SequenceTimeline::Show(Entry& entry, double time, bool notify) {
  if (const Ref<Timeline> child = entry.child) {
    if (!child->IsOrphan()) child->Seek(time - entry.time, notify);
    return;
  }
  const bool passed = time >= entry.time;
  const bool passedBefore = std::exchange(entry.passed, passed);
  if (passed && !passedBefore && notify) RunCallback([&] { entry.callback.InvokeIfSet(); });
}

}  // namespace tresk
