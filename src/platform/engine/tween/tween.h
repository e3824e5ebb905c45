#pragma once

#include "platform/base/action.h"
#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/animation/ease.h"
#include "platform/engine/scene/node.h"

namespace tresk {

class Timeline;

enum class LoopType {
  Restart,
  /// Back and forth; each way is one loop.
  Yoyo,
  /// Each loop goes on from where the last one ended.
  Incremental,
};

/// A handle to a change over time; tweens.h makes them. A tween plays by itself from the frame in
/// which it is made, reads its start value when it begins, and is killed when it completes or its
/// target is destroyed. The handle then tests false, and every call on it does nothing.
class Tween {
 public:
  static constexpr int kForever = -1;
  enum class Moment { Start, Update, StepComplete, Complete, Rewind, Pause, Kill };

  Tween() = default;
  explicit Tween(Handle<Timeline> timeline) : timeline_(std::move(timeline)) {}

  explicit operator bool() const { return static_cast<bool>(timeline_); }
  bool IsPlaying() const;
  bool IsComplete() const;
  /// In seconds, over all loops and without the delay.
  float Duration() const;
  float Elapsed() const;

  // Settings, for a tween that has not begun.

  /// The default is `OutQuad`; for a sequence, `Linear`.
  Tween SetEase(Ease ease) const;
  Tween SetEase(AnimationCurve curve) const;
  Tween SetDelay(float seconds) const;
  /// Below 0 is for ever; 0 counts as 1.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  /// The end value is an offset from the start.
  Tween SetRelative(bool relative = true) const;
  /// The duration is a speed, in units a second.
  Tween SetSpeedBased(bool speedBased = true) const;
  Tween SetUnscaledTime(bool unscaled = true) const;
  /// Without it a complete tween stays, and can be played backwards or again.
  Tween SetAutoKill(bool autoKill) const;
  /// Ties the tween's life to an object, and lets `tween::Kill` find it by that.
  Tween SetTarget(Node target) const;
  /// Jumps to the end value now, and goes from there to the present one.
  Tween From() const;

  // Listeners add up, and lapse with their owner.

  Tween On(Moment moment, Action<> callback) const;
  template <class Owner, class F>
  Tween OnComplete(Owner&& owner, F call) const {
    return On(Moment::Complete, {owner, std::move(call)});
  }
  /// However it ends: after completing too.
  template <class Owner, class F>
  Tween OnKill(Owner&& owner, F call) const {
    return On(Moment::Kill, {owner, std::move(call)});
  }
  template <class Owner, class F>
  Tween OnPause(Owner&& owner, F call) const {
    return On(Moment::Pause, {owner, std::move(call)});
  }
  /// When it is rewound, or reaches its start playing backwards.
  template <class Owner, class F>
  Tween OnRewind(Owner&& owner, F call) const {
    return On(Moment::Rewind, {owner, std::move(call)});
  }
  template <class Owner, class F>
  Tween OnUpdate(Owner&& owner, F call) const {
    return On(Moment::Update, {owner, std::move(call)});
  }

  // Control. A tween inside a sequence obeys only the sequence.

  /// Goes on in the direction it had.
  Tween Play() const;
  Tween PlayForward() const;
  Tween PlayBackwards() const;
  Tween Pause() const;
  /// Back to the start, delay included, and paused.
  void Rewind() const;
  void Restart() const;
  /// Jumps there and pauses, without running a sequence's callbacks on the way.
  void Goto(float seconds) const;
  /// Jumps to the end, running the callbacks on the way. An endless tween has no end.
  void Complete() const;
  void Kill(bool complete = false) const;

 protected:
  friend class Sequence;

  Handle<Timeline> timeline_;
};

/// Tweens, pauses and callbacks on one time line, itself a tween; `tween::NewSequence` makes one.
/// An empty one completes in its first frame.
class Sequence : public Tween {
 public:
  using Tween::Tween;

  /// After all that is there.
  Sequence Append(const Tween& tween) const;
  /// Together with what was appended last.
  Sequence Join(const Tween& tween) const;
  Sequence Insert(float time, const Tween& tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence PrependInterval(float seconds) const;

  Sequence AppendCallback(Action<> callback) const;
  Sequence InsertCallback(float time, Action<> callback) const;
  template <class Owner, class F>
  Sequence AppendCallback(Owner&& owner, F call) const {
    return AppendCallback({owner, std::move(call)});
  }
  template <class Owner, class F>
  Sequence InsertCallback(float time, Owner&& owner, F call) const {
    return InsertCallback(time, {owner, std::move(call)});
  }
};

}  // namespace tresk
