/*
 * Makes a tween only when it is needed, and lets a container drive several of them together.
 * `Play` and `Rewind` first go through `Revive`, which asks the subclass for a tween when none is
 * left, while `TweenSetup` alone adds the settings and the end callbacks. The container hands its
 * calls to its list of tweeners and counts the end events that come back while it is enabled.
 */
#include "ui/tweeners/base_tweener.h"

namespace tresk::ui {

void BaseTweener::Play() {
  Revive();
  OnPlay.Raise();
  tween_.PlayForward();
}

void BaseTweener::Rewind() {
  Revive();
  OnRewind.Raise();
  tween_.PlayBackwards();
}

void BaseTweener::RewindFromEnd() {
  Revive();
  tween_.Goto(duration);
  Rewind();
}

void BaseTweener::ResetTween() {
  // The rewind callback from `TweenSetup` looks at this flag, so a silent reset does not raise
  // `OnRewindEnd`.
  resetting_ = true;
  tween_.Rewind();
  resetting_ = false;
}

void BaseTweener::Kill() {
  OnKill.Raise();
  tween_.Kill();
}

void BaseTweener::TweenSetup() {
  // A `Play` that came before the waking gives way to the tween that has the settings.
  const bool wasPlaying = tween_.IsPlaying();
  tween_.Kill();
  Revive();
  if (!tween_) return;
  useCurve ? tween_.SetEase(tweenCurve) : tween_.SetEase(ease);
  tween_.SetUnscaledTime(ignoresTimescale)
      .SetDelay(delay)
      .SetLoops(loops, loopType)
      .SetAutoKill(autoKill)
      .SetRelative(relative)
      .SetSpeedBased(speedBased)
      .OnComplete(this, [this] { OnPlayEnd.Raise(); })
      .OnRewind(this, [this] {
        if (!resetting_) OnRewindEnd.Raise();
      });
  // Resumes the tween directly, since the earlier `Play` has already raised `OnPlay`.
  if (wasPlaying) tween_.Play();
  if (autoPlay) Play();
}

void BaseTweener::Revive() {
  // Paused at once, so that a new tween waits for its caller to choose a direction.
  if (!tween_) tween_ = AssignTween().Pause();
}

void TweenersContainer::FetchTweeners() {
  tweeners = GetNode().GetAllInChildren<BaseTweener>().Where(
      [](const auto& tweener) { return !tweener->ignoresContainer; });
}

void TweenersContainer::Play() {
  ForEach(&BaseTweener::Play);
  OnPlay.Raise();
}

void TweenersContainer::Rewind() {
  ForEach(&BaseTweener::Rewind);
  OnRewind.Raise();
}

void TweenersContainer::Awake() {
  if (fetchOnAwake) FetchTweeners();
}

void TweenersContainer::OnEnable() {
  for (const auto& tweener : tweeners) {
    tweener->OnPlayEnd.Subscribe(this, &TweenersContainer::TweenerPlayEndHandler);
    tweener->OnRewindEnd.Subscribe(this, &TweenersContainer::TweenerRewindEndHandler);
  }
}

void TweenersContainer::OnDisable() {
  for (const auto& tweener : tweeners) {
    if (!tweener) continue;
    tweener->OnPlayEnd.Unsubscribe(this);
    tweener->OnRewindEnd.Unsubscribe(this);
  }
}

void TweenersContainer::ForEach(void (BaseTweener::*operation)()) const {
  for (const auto& tweener : tweeners) (*tweener.*operation)();
}

void TweenersContainer::TweenerPlayEndHandler() {
  // The count is not set back: with 3 tweeners the third end raises the event and a fourth does
  // not.
  if (++playEndCount_ == tweeners.Count()) OnAllPlayEnd.Raise();
}

void TweenersContainer::TweenerRewindEndHandler() {
  if (++rewindEndCount_ == tweeners.Count()) OnAllRewindEnd.Raise();
}

}  // namespace tresk::ui
