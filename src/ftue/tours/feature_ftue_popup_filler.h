#pragma once

#include "ftue/tours/feature_ftue_controller.h"
#include "ftue/tours/feature_ftue_elements.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
}

namespace tresk::ftue {

/// What every tour popup shares, whatever its feature: the objects it switches, the background,
/// the step button, and the way it closes.
class FeatureFtuePopup : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  Handle<Animator> background;
  Node backgroundGo;
  Node ftueButton;
  List<Node> toActivateOnEnter;
  List<Node> toActivateOnExit;
  List<Node> toDeactivateOnEnter;
  List<Node> toDeactivateOnExit;

 protected:
  /// Refills the popup: the player's steps have changed.
  virtual void OnFTUEContextUpdated(Ref<navigation::IPanelContext> ctx) = 0;
  /// Once no navigation is under way, if the popup is then the panel on top.
  Task<> ClosePopup();
  /// Opens `view`, with the background and the step button that it asks for.
  void OpenView(FeatureFtueElementView& view);
  void CloseView(FeatureFtueElementView& view);
};

/// The popup of one feature's tour: it shows the step that the feature's step machine picks, stores
/// it when the player taps, and so moves on to the next, until there is none and it closes. A step
/// whose save fails is offered again at the next opening.
template <class TFeatureContext, class TStepsEnum>
class FeatureFtuePopupFillerBase : public FeatureFtuePopup {
 public:
  using Controller_t = IFeatureFTUEController<TFeatureContext, TStepsEnum>;
  using Element = FeatureFtueElementBase<TStepsEnum>;

  virtual Controller_t& Controller() = 0;

  /// The panel's context; a context of another type does nothing.
  void Fill(Ref<navigation::IPanelContext> context) { RunFill(std::move(context)).Forget(); }
  /// Bound to the step button.
  void OnClickStep() { OnClickStep(true); }

  virtual void OnClickStep(bool raiseEvent) {
    const auto view = Find(currentStep);
    if (view) CloseView(*view);
    SaveStep(currentStep, raiseEvent).Forget();
  }

  List<Handle<Element>> ftueElements;
  TStepsEnum currentStep{};
  Ref<TFeatureContext> currentContext;

 protected:
  virtual Promise<> FillInternal(Ref<TFeatureContext> ctx) = 0;

  virtual Promise<> OpenNextStep(Ref<TFeatureContext> ctx) {
    currentStep = Controller().GetStep(ctx);
    if (currentStep == TStepsEnum{}) return Promise<>(ClosePopup());
    if (const auto view = Find(currentStep)) OpenView(*view);
    return Promise<>::Fulfilled();
  }

  void OnFTUEContextUpdated(Ref<navigation::IPanelContext>) override {
    if (currentContext) Fill(currentContext);
  }

  Handle<Element> Find(TStepsEnum step) const {
    return ftueElements.FirstOrDefault(
        [step](const Handle<Element>& view) { return view && view->StepId() == step; });
  }

 private:
  Task<> RunFill(Ref<navigation::IPanelContext> context) {
    if (!Controller().FlowEnabled() || Controller().FlowCompleted()) {
      co_await ClosePopup();
      co_return;
    }
    const auto ctx = context.As<TFeatureContext>();
    if (!ctx) co_return;
    currentContext = ctx;
    auto filled = co_await Settled(FillInternal(ctx));
    if (filled) filled = co_await Settled(OpenNextStep(ctx));
    if (!filled) LogTourError(filled.Error());
  }

  Task<> SaveStep(TStepsEnum step, bool raiseEvent) {
    const auto saved = co_await Settled(Controller().SetStep(step, raiseEvent));
    if (saved && saved.Value()) co_return;
    // The step stays unseen: the popup goes, rather than stay with its view closed.
    if (!saved) LogTourError(saved.Error());
    co_await ClosePopup();
  }

  static void LogTourError(const ErrorPtr& error);
};

void LogFeatureTourError(const ErrorPtr& error);

template <class TFeatureContext, class TStepsEnum>
void FeatureFtuePopupFillerBase<TFeatureContext, TStepsEnum>::LogTourError(const ErrorPtr& error) {
  LogFeatureTourError(error);
}

}  // namespace tresk::ftue
