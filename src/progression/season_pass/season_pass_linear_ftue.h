#pragma once

#include <string>

#include "ftue/flow/flow_variants.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"

namespace tresk::progression {

struct SeasonPassContext;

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
