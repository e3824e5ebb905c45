#pragma once

#include "foundation/async/promise.h"
#include "navigation/navigation_args.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
}

namespace tresk::navigation {

/// Brings a panel in and takes it out. The navigator stays locked until the promises settle.
class AbstractTransitionProvider : public Component {
 public:
  virtual Promise<> EnterTransition(NavigationArgs args) = 0;
  virtual Promise<> ExitTransition(NavigationArgs args) = 0;
};

/// Switches the content on or off, and takes one frame.
class NoTransitionProvider : public AbstractTransitionProvider {
 public:
  Promise<> EnterTransition(NavigationArgs) override { return Show(true); }
  Promise<> ExitTransition(NavigationArgs) override { return Show(false); }

  Node content;

 private:
  Promise<> Show(bool visible);
};

/// Drives the bools "Visible" and "Animate" of an animator, such as that of a kit frame.
class AnimatorTransitionProvider : public AbstractTransitionProvider {
 public:
  Promise<> EnterTransition(NavigationArgs args) override { return Show(true, std::move(args)); }
  Promise<> ExitTransition(NavigationArgs args) override { return Show(false, std::move(args)); }

  /// That of its own object, unless it is set.
  Handle<Animator> animator;

 private:
  Promise<> Show(bool visible, NavigationArgs args);
};

/// A screen's entrance and exit, written in code. Delays are in seconds.
class SceneAnimation : public Component {
 public:
  virtual Promise<> InAnimation(float delay) = 0;
  virtual Promise<> OutAnimation(float delay) = 0;
};

class ScriptAnimationTransitionProvider : public AbstractTransitionProvider {
 public:
  Promise<> EnterTransition(NavigationArgs) override {
    return scriptAnimation->InAnimation(enterAnimationDelay);
  }
  Promise<> ExitTransition(NavigationArgs) override {
    return scriptAnimation->OutAnimation(exitAnimationDelay);
  }

  Handle<SceneAnimation> scriptAnimation;
  float enterAnimationDelay = 0;
  float exitAnimationDelay = 0;
};

/// Fulfilled, from the next frame on, when the animator has played its state through or can play
/// no more: unlike a routine's wait, it cannot leave a navigation hanging. One that has not come to
/// rest once the frames gave it time for twice its longest clip and 3 s more ends too, with a
/// warning that names its state.
Promise<> AnimatorRests(Handle<Animator> animator);

}  // namespace tresk::navigation
