#pragma once

#include "platform/base/ref.h"

namespace tresk {

/// Shows the loading screen while it lives, and so lifts it on every way out of a scope. With a
/// delay, the screen shows only when what it covers takes longer than that.
class LoadingCover {
 public:
  explicit LoadingCover(float delay = 0);
  ~LoadingCover();
  LoadingCover(const LoadingCover&) = delete;
  LoadingCover& operator=(const LoadingCover&) = delete;

 private:
  struct State : RefCounted {
    bool over = false;
    bool shown = false;
  };
  Ref<State> state_ = MakeRef<State>();
};

}  // namespace tresk
