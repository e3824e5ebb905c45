#pragma once

#include "platform/base/ref.h"

namespace tresk {

/// Shows the loading screen while it lives, and so lifts it on every way out of a scope. With a
/// delay, the screen shows only when what it covers takes longer than that. Covers add up: the
/// screen stays while any of them shows it, whichever ends first; and a navigation lifts only those
/// that were there before it began (`AnyShownSince`), so that a call tapped while a screen comes in
/// stays covered, and no second tap reaches it.
class LoadingCover {
 public:
  explicit LoadingCover(float delay = 0);
  ~LoadingCover();
  LoadingCover(const LoadingCover&) = delete;
  LoadingCover& operator=(const LoadingCover&) = delete;

  /// Counts the covers shown so far: a later cover has a larger count.
  static int Shown();
  /// Whether a cover shown after the `Shown()` count given still lives.
  static bool AnyShownSince(int shown);

 private:
  struct State : RefCounted {
    bool over = false;
    bool shown = false;
    int number = 0;
  };
  Ref<State> state_ = MakeRef<State>();
};

}  // namespace tresk
