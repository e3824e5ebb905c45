#pragma once

#include <string>

#include "foundation/values/condition.h"
#include "navigation/back_button/back_button_manager.h"
#include "platform/base/task.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::navigation {

class IAsyncCondition {
 public:
  virtual ~IAsyncCondition() = default;

  virtual Task<bool> Evaluate() = 0;
};

/// True once the player has passed a first-time step; false if the steps cannot be loaded.
class FtueStepPassedAsyncCondition : public SharedAsset, public IAsyncCondition {
 public:
  explicit FtueStepPassedAsyncCondition(std::string targetStep = {})
      : targetStep(std::move(targetStep)) {}

  Task<bool> Evaluate() override;

  std::string targetStep;
};

class PanelIsOpenCondition : public SharedAsset, public ICondition {
 public:
  explicit PanelIsOpenCondition(std::string panelName = {}) : panelName(std::move(panelName)) {}

  bool Evaluate() override;

  std::string panelName;
};

/// Gives the back key another meaning while its condition holds during the first-time flow.
class BackButtonBlockDuringFTUE : public BaseBackButtonListener {
 public:
  void OnBackAction() override;

  Ref<ICondition> condition;
  Event<> ActionWhileFTUE;
  Event<> ActionPostFTUE;
};

}  // namespace tresk::navigation
