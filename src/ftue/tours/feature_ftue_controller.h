#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/enum_names.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::ftue {

class FTUEController;

/// One step of a feature's tour, and the order in which it is considered: higher first.
template <class TStepsEnum>
struct FtueStepElement {
  TStepsEnum stepId{};
  int priority = 0;
};

/// The untyped half of a tour's step machine: steps by name, in the player's named first-run steps.
class FeatureFtueSteps {
 public:
  static Handle<FTUEController> Controller();
  /// The step set, loaded; at once when it is known.
  static Promise<> Load();
  static bool Seen(const std::string& step);
  static Promise<bool> Save(std::string step, bool raiseEvent);
  static Promise<bool> SaveAll(List<std::string> steps, bool raiseEvent);
};

template <class TFeatureContext, class TStepsEnum>
class IFeatureFTUEController {
 public:
  virtual ~IFeatureFTUEController() = default;
  virtual bool FlowEnabled() = 0;
  virtual bool FlowCompleted() = 0;
  virtual Promise<> Init() = 0;
  virtual TStepsEnum GetStep(const Ref<TFeatureContext>& ctx) = 0;
  virtual Promise<bool> SetStep(TStepsEnum stepId, bool raiseEvent) = 0;
  virtual Promise<bool> SetMultipleSteps(List<TStepsEnum> steps, bool raiseEvent) = 0;
  virtual bool CheckStep(TStepsEnum stepId, const Ref<TFeatureContext>& ctx) = 0;
  virtual bool CanOpenFTUE(const Ref<TFeatureContext>& ctx) = 0;
};

/// The step machine of one feature's tour. A step is stored under the name of its enum value, with
/// the player's other first-run steps, so renaming a value shows that step again; value 0, `NONE`,
/// is no step. A feature supplies whether the tour applies, which step comes now, and each step's
/// condition; the tour is completed once every step of `ftueElements` is stored.
template <class TFeatureContext, class TStepsEnum>
class FeatureFTUEControllerBase : public SharedAsset,
                                  public IFeatureFTUEController<TFeatureContext, TStepsEnum> {
 public:
  Handle<FTUEController> FTUEController() const { return FeatureFtueSteps::Controller(); }

  Promise<> Init() override { return FeatureFtueSteps::Load(); }

  /// False while the step set is not loaded, unless the list is empty.
  virtual bool IsFtueCompleted() {
    return ftueElements.All([](const auto& element) {
      return FeatureFtueSteps::Seen(std::string(EnumName(element.stepId)));
    });
  }

  Promise<bool> SetStep(TStepsEnum stepId, bool raiseEvent) override {
    return FeatureFtueSteps::Save(std::string(EnumName(stepId)), raiseEvent);
  }

  Promise<bool> SetMultipleSteps(List<TStepsEnum> steps, bool raiseEvent) override {
    return FeatureFtueSteps::SaveAll(
        steps.Select([](TStepsEnum step) { return std::string(EnumName(step)); }), raiseEvent);
  }

  bool CanOpenFTUE(const Ref<TFeatureContext>& ctx) override {
    return ctx && this->FlowEnabled() && !this->FlowCompleted();
  }

  List<FtueStepElement<TStepsEnum>> ftueElements;

 protected:
  /// The rule of every tour's `CheckStep`: a stored step, or `NONE`, never shows; else the step's
  /// own condition decides.
  bool Unseen(TStepsEnum stepId) const {
    return stepId != TStepsEnum{} && !FeatureFtueSteps::Seen(std::string(EnumName(stepId)));
  }

  /// The rule of every tour's `GetStep` once its precondition holds: the first step, by priority,
  /// whose `CheckStep` holds.
  TStepsEnum FirstDueStep(const Ref<TFeatureContext>& ctx) {
    ftueElements =
        ftueElements.OrderByDescending([](const auto& element) { return element.priority; });
    for (const auto& element : ftueElements) {
      if (this->CheckStep(element.stepId, ctx)) return element.stepId;
    }
    return TStepsEnum{};
  }
};

}  // namespace tresk::ftue
