#pragma once

#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::navigation {

/// What a step of the first-time flow does. That flow knows it as `FTUEStep::IAction`.
class IAction {
 public:
  virtual ~IAction() = default;

  virtual void Execute() = 0;
};

/// Runs its actions in order; an error ends the run.
class MultiAction : public SharedAsset, public IAction {
 public:
  void Execute() override {
    for (const auto& action : actions) action->Execute();
  }

  List<Ref<IAction>> actions;
};

class MotraEventAction : public SharedAsset, public IAction {
 public:
  void Execute() override { action.Raise(); }

  Event<> action;
};

}  // namespace tresk::navigation
