#pragma once

#include <optional>
#include <vector>

#include "platform/engine/tween/tween.h"

namespace tresk {

/// What a `Tween` points to: the clock, loops and listeners that all kinds of tween share.
/// A kind only says how to show a moment of one loop.
class Timeline : public RefCounted {
 public:
  using Moment = Tween::Moment;

  /// A position before the start, at which not even what takes no time has happened.
  static constexpr double kBeforeStart = -1;

  /// Hands a new timeline to the frame loop.
  static Handle<Timeline> Launch(Ref<Timeline> timeline);
  /// Those that the frame loop drives.
  static std::vector<Ref<Timeline>> Launched();
  /// Whether one of those plays, and so needs the next frame.
  static bool AnyPlaying();

  float loopLength = 0;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::optional<AnimationCurve> curve;
  bool relative = false;
  bool speedBased = false;
  bool unscaledTime = false;
  bool autoKill = true;
  bool nested = false;
  bool playing = true;
  bool backwards = false;

  void SetTarget(Node target);
  const Node& Target() const { return target_; }
  void Listen(Moment moment, Action<> callback);

  double Length() const;
  double Position() const { return position_; }
  bool IsComplete() const { return position_ >= Length(); }
  /// Nothing that it changes or calls is left.
  virtual bool IsOrphan() const { return hasTarget_ && !target_; }

  void Advance(float seconds);
  /// Shows that position. Listeners and a sequence's callbacks run only when `notify` is set.
  void Seek(double position, bool notify);
  /// The same for a timeline that nobody else drives, which completes on reaching its end.
  void JumpTo(double position, bool notify);
  void Pause();
  void Rewind();
  virtual void Kill();
  virtual void Reverse() {}

 protected:
  /// Once, before anything is shown.
  virtual void Begin() {}
  /// `progress` is eased, and below 0 only through the ease; `begun` is false before the start.
  /// `laps` counts the loops to add in an incremental tween.
  virtual void Show(float progress, bool begun, int laps, bool notify) = 0;

 private:
  void Raise(Moment moment);
  void ShowLoop(double time, bool notify);
  void CrossLoops(int loop, bool notify);

  Node target_;
  bool hasTarget_ = false;
  std::vector<std::pair<Moment, Action<>>> listeners_;
  double position_ = kBeforeStart;
  float waited_ = 0;
  int loop_ = 0;
  bool begun_ = false;
};

}  // namespace tresk
