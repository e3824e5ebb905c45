#pragma once

#include <string>

#include "navigation/tutorials/actions.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"

namespace tresk {
class ICondition;
}

namespace tresk::ftue {

/// Whether the condition holds: no condition does, and one that fails does not.
bool ConditionHolds(const Ref<ICondition>& condition);

/// One step of a first-run flow: shown at most once on this device, with a condition to be shown
/// and one to be left behind, and maybe an action when it is shown.
class FTUEStep : public RefCounted {
 public:
  using IAction = navigation::IAction;

  /// Marked as seen; the flag belongs to the device.
  bool Shown() const;
  void SetShown(bool shown) const;
  bool CanShow() const;
  bool CanProceed() const;

  /// Runs the action unless the step cannot show or was shown; true when an action ran.
  bool Show();
  /// Marks an unseen, skippable step as seen, and tells so.
  void Skip();
  void SkipForced() const { SetShown(true); }

  std::string name;
  /// For players who joined at this version or later; for all when empty.
  std::string version;
  bool skippable = false;
  Ref<ICondition> showCondition;
  Ref<ICondition> proceedCondition;
  Ref<IAction> action;

  Event<> OnStepShown;
  Event<> OnStepSkipped;
};

}  // namespace tresk::ftue
