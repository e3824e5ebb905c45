#pragma once

#include <string>

#include "platform/base/action.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
}

namespace tresk::ftue {

/// The view of one step of a tour in its popup. Its animator plays the triggers "open" and
/// "close", and calls back when each animation has ended.
class FeatureFtueElementView : public Component {
 public:
  virtual void Open();
  virtual void Close();
  /// Called by the enter and the exit animation when they end; one that comes late, or twice,
  /// raises nothing.
  void OnEndEnterAnimationCallback();
  void OnEndEndAnimationCallback();

  Node container;
  Handle<Animator> animator;
  List<Node> toActivateOnEnter;
  List<Node> toActivateOnExit;
  List<Node> toDeactivateOnEnter;
  List<Node> toDeactivateOnExit;
  /// Opening the step opens the popup's shared background, and closing it closes that.
  bool backgroundOnOpenOnEnter = false;
  bool backgroundCloseOnExit = false;
  /// The popup's step button shows while the step is open.
  bool buttonEnabled = false;
  Event<> OnEndEnterAnimation;
  Event<> OnEndExitAnimation;
  bool waitingForEnterAnimation = false;
  bool waitingForEndAnimation = false;
};

/// The view of one step.
template <class TStepsEnum>
class FeatureFtueElementBase : public FeatureFtueElementView {
 public:
  virtual TStepsEnum StepId() const = 0;
};

/// One page of a step made of several.
struct FeatureFtueMultipleStepElement {
  Node step;
  Action<> OnOpenup;
  Action<> OnClosed;
};

/// The pages of a step, moved on by taps on its overlay; the last stays.
class FeatureFtuePages {
 public:
  void Reset() { currentStep = 0; }
  /// After a tap: the animator has been told to move on.
  void Advance(FeatureFtueElementView& view);

  std::string advanceKey = "advance";
  List<FeatureFtueMultipleStepElement> steps;
  int currentStep = 0;
};

/// A step made of several pages.
template <class TStepsEnum>
class FeatureFtueMultipleStepsElementBase : public FeatureFtueElementBase<TStepsEnum> {
 public:
  void Open() override {
    pages.Reset();
    FeatureFtueElementView::Open();
  }
  void Close() override {
    FeatureFtueElementView::Close();
    pages.Reset();
  }
  /// Bound to the tap on the page's overlay.
  void OnOverlayClick() { pages.Advance(*this); }

  FeatureFtuePages pages;
};

}  // namespace tresk::ftue
