#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/animation/animator.h"

namespace tresk {
class IPromiseTimer;
}

namespace tresk::ui {

/// Waits for animators, first asking in the next frame. A looping state has ended after one play.
/// The forms that take a component run on it, and stay pending if its object is deactivated.
class AnimatorExtensions {
 public:
  /// Until the first layer has played its state through.
  static Routine WaitAnimation(Handle<Animator> animator);
  static Promise<> WaitAnimation(Handle<Animator> animator, Component& mono);
  static Promise<> WaitAnimation(Handle<Animator> animator, IPromiseTimer& pt);

  /// Until a layer has played that state through.
  static Routine WaitAnimation(Handle<Animator> animator, std::string stateName,
                               int layerIndex = 0);
  static Promise<> WaitAnimation(Handle<Animator> animator, Component& mono, std::string stateName,
                                 int layerIndex = 0);

  /// Until a layer is that far into that state; with a negative time, until it is in it.
  static Routine WaitAnimatorState(Handle<Animator> animator, std::string stateName, int layerIndex,
                                   float normalizedTime);
  static Promise<> WaitAnimatorState(Handle<Animator> animator, Component& mono,
                                     std::string stateName, int layerIndex, float normalizedTime);

  /// False without an animator, too.
  static bool ContainsParam(const Handle<Animator>& animator, const AnimatorKey& name) {
    return animator && animator->HasParameter(name);
  }
};

}  // namespace tresk::ui
