#pragma once

#include <string>

#include "foundation/values/condition.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"

namespace tresk::clubs {
class TimeWindowFiller;
}

namespace tresk::progression {

/// Whether a live event of one type is on, in its visible or its active window; while the events
/// are not loaded it answers `ifNotReady`.
class SpecialEventActiveCondition : public SharedAsset, public ICondition {
 public:
  enum class EventWindow { Visible = 0, Active = 1 };

  bool Evaluate() override;

  std::string specialEventId;
  EventWindow eventWindow = EventWindow::Active;
  bool ifNotReady = false;
};

/// Whether the season pass's hint balloon is due: in the last hours of an active season, until it
/// is seen in this run.
class SpecialMissionHintCondition : public SharedAsset, public ICondition {
 public:
  bool Evaluate() override;
  void OnSpecialMissionPanelOpen() { hintHasBeenSeen = true; }

  bool hintHasBeenSeen = false;
};

/// Shows, each time it is shown, when the season pass's special tables are open.
class SpecialTableTimeWindowSetter : public Component {
 public:
  void OnEnable() override;

  Handle<clubs::TimeWindowFiller> timeWindowFiller;
};

/// Switches objects on, then others off, as the second layout of the tickets has them.
class EnableWithTicketVersionV2 : public Component {
 public:
  void Awake() override;

  List<Node> objectsToEnable;
  List<Node> objectsToDisable;
};

}  // namespace tresk::progression
