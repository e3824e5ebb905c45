#pragma once

#include <string>
#include <string_view>

#include "foundation/services/located.h"
#include "ftue/flow/ftue_step.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::ftue {

/// The guided first run: an ordered list of steps and the player's position in it, which the
/// server keeps in the user data "flowStep". Whatever is off, disabled or misconfigured reads as
/// completed, so the rest of the game asks `FlowCompleted` before it shows anything of its own.
/// `ServiceLocator::FTUEFlowController()`.
class FTUEFlowController : public SharedAsset {
 public:
  static constexpr std::string_view PLAYER_PREFS_COMPLETED = "ftue_completed_all";

  void Inject(Container& container) override;

  virtual bool FlowEnabled();
  virtual bool FlowCompleted();
  /// None at or past the end.
  virtual Optional<std::string> CurrentStepName();
  virtual void Initialization();
  virtual bool StepPassed(std::string_view name);
  virtual bool StepReached(std::string_view name);
  virtual bool StepShown(std::string_view name);
  /// True when the current step was shown and ran its action.
  virtual bool Show();
  virtual void Skip(std::string_view name);
  virtual void Proceed();
  virtual int CurrentStep();
  /// The configured steps that are meant for the player's join version.
  virtual List<Ref<FTUEStep>> Steps();

  void Init();
  /// Completes the flow for good: when the tutorial is skipped or finished.
  void SetFTUECompleted();
  void SetLegacyModeFtueCompleted();
  /// Marks the whole first run completed when its flow is over, and tells of the step.
  virtual void OpenAppDone();
  /// Marks the steps from the current one up to the named one as seen; the next `Proceed` passes
  /// them.
  void SkipToStep(std::string_view name);

  List<Ref<FTUEStep>> steps;
  Event<> OnStepChanged;
  Event<> OnStepShown;
  Event<> OnTutorialComplete;

 protected:
  /// The first step of `Steps` with that name, or -1.
  int IndexOf(std::string_view name);
  /// From the current step, past every one that may be left behind.
  int Advance();
  static List<Ref<FTUEStep>> ForJoinVersion(const List<Ref<FTUEStep>>& configured);
  static bool CompletedPreference();
  static void SetCompletedPreference();

 private:
  Task<> SaveStep(int step);

  Optional<List<Ref<FTUEStep>>> _actualSteps;
};

}  // namespace tresk::ftue

TRESK_LOCATED(FTUEFlowController, ftue::FTUEFlowController)
