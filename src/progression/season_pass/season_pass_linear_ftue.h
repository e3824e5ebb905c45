#pragma once

#include <string>
#include <string_view>

#include "ftue/flow/flow_variants.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"
#include "progression/season_pass/season_pass_ftue.h"

namespace tresk::progression {

struct SeasonPassContext;

/// The season pass's linear tutorial, over the season pass's panel. No screen opens it: the
/// step popup, "SeasonPassFTUE", is the tour that the panel offers.
inline constexpr char kSeasonPassFTUELinear[] = "SeasonPassFTUELinear";

/// The state of the season pass's linear tutorial: its step is the player's on the server
/// ("flowSeasonPassStep"), its completion and hold are the player's preferences on this device.
class SeasonPassFlowControllerConfiguration : public ftue::FlowControllerConfigurationBase {
 public:
  /// On while a season runs, under keys of its own.
  SeasonPassFlowControllerConfiguration();

  bool FlowEnabled() override;
  int CurrentStep() override;
  void SetCurrentStep(int step) override { SetSeasonPassStep(step); }
  bool FlowCompleted() override;
  void SetFlowCompleted(bool completed) override;
  bool OnHold() override;
  void SetOnHold(bool onHold) override;
  bool CheckStepDifference(const data::TreskUser& oldUser, const data::TreskUser& newUser) override;

  /// Sends the step; the player's record changes when the server's own comes back.
  void SetSeasonPassStep(int step) { Store(step).Forget(); }

 private:
  Task<> Store(int step);
};

/// The linear tutorial's name for the step of the same page in the step popup.
std::string_view LinearStepName(SEASONPASS_STEP step);

/// The linear tutorial's steps, in order: "start", "slider", "lock", "exitPanel", "extraPass",
/// "firstExtra". Its position is `SeasonPassFlowControllerConfiguration`'s, so a step change
/// arrives with the player's record.
class SeasonPassLinearFlow : public ftue::FTUEFlowControllerDataModel {
 public:
  SeasonPassLinearFlow();
  void Inject(Container& container) override;

 private:
  void OnUserChanged(const data::UserChangedEventArgs& change);
};

/// "SeasonPassFTUELinear": one page for each step of the linear flow, filled from a
/// `SeasonPassFTUEContext` as the step popup is. Any other context, or a flow that is off or
/// over, closes it.
class SeasonPassFTUEFiller : public Component, public SeasonPassTourViews {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void Fill(Ref<navigation::IPanelContext> context) { FillFlow(std::move(context)).Forget(); }
  void OnTutorialComplete();
  void FTUEOnHold(bool value);
  void ProceedToBuyPopup() { ToBuyPopup().Forget(); }
  void CloseFTUEifHasProgress() { CloseOnProgress().Forget(); }
  void JumpToLastLockedTier() { JumpToLocked().Forget(); }
  void JumpToFirstElement() { JumpToFirst().Forget(); }
  /// Shows the page of the flow's current step and does what arriving there asks.
  void ShowCurrentStep();
  /// The page's button: the step is done.
  void Proceed();
  /// Leaves for home or the chooser from "exitPanel", keeping the step.
  void LeaveTo(std::string panel);

  Handle<SeasonPassLinearFlow> controller;
  /// The page of each step, by the step's name.
  List<std::pair<std::string, Node>> pages;
  Event<> OnStepChanged;

 private:
  void RelayStepChanged();
  void SkipStep(const std::string& name);
  Optional<std::string> StepName() const;
  Task<> FillFlow(Ref<navigation::IPanelContext> context);
  Task<> ToBuyPopup();
  Task<> CloseOnProgress();
  Task<> GoBack();
  Task<> JumpToLocked();
  Task<> JumpToFirst();

  List<std::string> skipped_;
};

/// Shows the season's last golden chest, ready to open, in `chestContainer`.
class SeasonPassTutorialFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Node chestContainer;
};

/// Puts the chest of the golden track's last tier, ready, in the container, in place of what was
/// there; without such a chest, or its art, the container keeps what it has.
void ShowLastExtraChest(const Node& container, const SeasonPassContext& season);

/// Reports the steps of the season pass's tutorial, as the access flow `access_flow_id`.
class SeasonPass_FTUE_AnalyticsHelper : public SharedAsset {
 public:
  void LogSeasonPassFTUEStep(const std::string& step);

  std::string access_flow_id = "season_pass_01";
};

}  // namespace tresk::progression
