/*
 * Drives timelines once per frame and turns elapsed time into a position, a loop and an eased
 * progress that each kind shows in its own way. Advancing handles the delay and direction, then
 * seeks; seeking crosses the loops in between, shows the new moment and raises its events.
 * Callbacks can seek or kill the same timeline, so the code checks again after them before it goes
 * on. Nested timelines are skipped here because their sequence seeks them.
 */
#include "platform/engine/tween/timeline.h"

#include <algorithm>
#include <limits>

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/saturate.h"
#include "platform/base/static.h"
#include "platform/engine/scene/frame_loop.h"

namespace tresk {
namespace {

// A frame that spans more loops than this skips the earlier ones.
constexpr int kMaxLoopsPerSeek = 8;

class Timelines : public RefCounted {
 public:
  Timelines() { FrameLoop::On(Phase::Animation).Subscribe(this, &Timelines::Advance); }

  std::vector<Ref<Timeline>> launched;

 private:
  // A tween made by a callback in here waits for the next frame.
  void Advance() {
    const std::size_t count = launched.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Holds its own reference, since a callback may launch another timeline and so move the
      // vector's elements.
      const Ref<Timeline> timeline = launched[i];
      if (timeline->nested || timeline->IsDestroyed()) continue;
      const float seconds =
          timeline->unscaledTime ? Clock::UnscaledDeltaTime() : Clock::DeltaTime();
      if (!RunCallback([&] { timeline->Advance(seconds); })) timeline->Kill();
    }
    std::erase_if(launched, [](const auto& one) { return one->nested || one->IsDestroyed(); });
  }
};

}  // namespace

Handle<Timeline> Timeline::Launch(Ref<Timeline> timeline) {
  return Singleton<Timelines>().launched.emplace_back(std::move(timeline));
}

std::vector<Ref<Timeline>> Timeline::Launched() {
  std::vector<Ref<Timeline>> alive = Singleton<Timelines>().launched;
  std::erase_if(alive, [](const auto& one) { return one->nested || one->IsDestroyed(); });
  return alive;
}

bool Timeline::AnyPlaying() {
  return std::ranges::any_of(Singleton<Timelines>().launched, [](const Ref<Timeline>& one) {
    return one->playing && !one->nested && !one->IsDestroyed();
  });
}

void Timeline::SetTarget(Node target) {
  target_ = std::move(target);
  hasTarget_ = true;
}

void Timeline::Listen(Moment moment, Action<> callback) {
  listeners_.emplace_back(moment, std::move(callback));
}

double Timeline::Length() const {
  if (loopLength <= 0) return 0;
  return loops < 0 ? std::numeric_limits<double>::infinity() : double{loopLength} * loops;
}

void Timeline::Advance(float seconds) {
  if (IsOrphan()) return Kill();
  if (!playing) return;
  if (backwards) {
    if (position_ <= seconds) return Rewind();
    return Seek(position_ - seconds, true);
  }
  if (position_ < 0) {
    // Time beyond the delay is not lost: with a delay of 1, 0.9 already waited and a frame of 0.3,
    // the timeline starts at 0.2.
    waited_ += seconds;
    if (waited_ < delay) return;
    seconds = waited_ - delay;
  }
  JumpTo(std::max(position_, 0.) + seconds, true);
}

void Timeline::Seek(double position, bool notify) {
  // A timeline that has never begun has nothing to put back.
  if (position < 0 && !begun_) return;
  if (!std::exchange(begun_, true)) {
    Begin();
    Raise(Moment::Start);
  }
  position = position < 0 ? kBeforeStart : std::min(position, Length());
  if (position == position_ || IsDestroyed()) return;
  position_ = position;

  // The guard also avoids dividing by a zero loop length, as such a timeline cannot get past
  // position 0.
  int loop = position > 0 ? SaturateToInt(position / loopLength) : 0;
  // The very end belongs to the last loop: at 6 in three loops of 2, the division gives 3 but the
  // loop is 2.
  if (loops > 0) loop = std::min(loop, loops - 1);
  CrossLoops(loop, notify);
  ShowLoop(IsComplete() ? loopLength : position - double{loopLength} * loop, notify);
  // A callback may have moved or killed the timeline.
  if (!notify || position_ != position || IsDestroyed()) return;
  Raise(Moment::Update);
  if (!IsComplete()) return;
  Raise(Moment::StepComplete);
  // A nested timeline stays as it is, since its sequence may seek it back and through again.
  if (!nested) playing = false;
  Raise(Moment::Complete);
}

void Timeline::JumpTo(double position, bool notify) {
  Seek(position, notify);
  if (!IsComplete()) return;
  playing = false;
  if (autoKill && notify) Kill();
}

void Timeline::Pause() {
  if (std::exchange(playing, false)) Raise(Moment::Pause);
}

void Timeline::Rewind() {
  const bool moved = position_ >= 0;
  playing = false;
  waited_ = 0;
  Seek(kBeforeStart, false);
  if (moved) Raise(Moment::Rewind);
}

void Timeline::Kill() {
  if (IsDestroyed()) return;
  // Comes before the event, so a listener that kills the timeline again returns early.
  MarkDestroyed();
  Raise(Moment::Kill);
}

void Timeline::Raise(Moment moment) {
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    if (listeners_[i].first == moment) RunCallback([&] { listeners_[i].second.InvokeIfSet(); });
  }
}

void Timeline::ShowLoop(double time, bool notify) {
  if (IsDestroyed() || IsOrphan()) return;
  const bool begun = time >= 0;
  float progress = !begun ? 0 : loopLength > 0 ? static_cast<float>(time / loopLength) : 1;
  // Flipped before easing, so odd loops retrace the eased values: a quarter of the way in shows
  // the value at 0.75.
  if (loopType == LoopType::Yoyo && loop_ % 2 == 1) progress = 1 - progress;
  progress = curve ? curve->Evaluate(progress * curve->Duration()) : Evaluate(ease, progress);
  Show(progress, begun, loopType == LoopType::Incremental ? loop_ : 0, notify);
}

// Plays out each loop that is left behind, so that a sequence misses none of its callbacks.
void Timeline::CrossLoops(int loop, bool notify) {
  const double position = position_;
  // A jump from loop 0 to loop 20 starts crossing at 12.
  loop_ = std::clamp(loop_, loop - kMaxLoopsPerSeek, loop + kMaxLoopsPerSeek);
  while (loop_ != loop && position_ == position) {
    const bool forward = loop_ < loop;
    ShowLoop(forward ? loopLength : 0, notify);
    loop_ += forward ? 1 : -1;
    // Puts the parts at the near edge of the loop being entered, silently, so that a sequence's
    // callbacks can run again in it. A yoyo turns round where it is and needs no reset.
    if (loopType != LoopType::Yoyo) ShowLoop(forward ? kBeforeStart : loopLength, false);
    if (notify && forward) Raise(Moment::StepComplete);
  }
}

}  // namespace tresk
