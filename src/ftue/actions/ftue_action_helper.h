#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"

namespace tresk::data {
class TableConfig;
}

namespace tresk::ftue {

class FTUEFlowController;

/// What the first-run screens' buttons do: start a scripted tutorial for a player who asked for
/// one, else a real first match on a training table, and move the flow on once the join settles.
class FTUEAction_Helper : public Component {
 public:
  void PlayMatch1() { PlayMatch(1); }
  void PlayMatch2() { PlayMatch(2); }
  void PlayMatch3() { PlayMatch(3); }
  /// The next tutorial, or the first match.
  void Play2();
  void EndMatch1() { EndMatch(1); }
  void EndMatch2() { EndMatch(2); }
  void EndMatch3() { EndMatch(3); }
  /// Offers the reward of that tutorial.
  void EndMatch(int tutorialId);

  Promise<> StartTutorial(int tutorialId);
  Promise<> StartJoinRoomOperation(Ref<data::TableConfig> tableConfig);
  /// The table of a first real match.
  static Ref<data::TableConfig> GetConfig(int players, bool treskone,
                                          const std::string& tableMaterial = "Table_1");

  Handle<FTUEFlowController> controller;
  /// When the configuration names none.
  std::string tableMaterial = "Table_1";

 private:
  void PlayMatch(int tutorialId);
  void PlayFirstMatch();
  Task<> JoinThenProceed(Ref<data::TableConfig> table, bool tutorial);
};

/// Reports the start of the player's first real match, once, and marks the flow's first match.
class FTUESendEventIfFirstStartMatchThenProceedIfMultiplayer : public SharedAsset {
 public:
  void SendEventAndProceed();

  Handle<FTUEFlowController> controller;
  bool IsFirstStartMatch = false;
};

/// Reports the end of that match.
class FTUESendEventIfFirstEndMatch : public SharedAsset {
 public:
  void SendEvent();

  Handle<FTUESendEventIfFirstStartMatchThenProceedIfMultiplayer> startMatch;
};

/// Reads the last join's mode, and changes nothing.
class FTUEFlowProceedIfMultiplayer : public SharedAsset {
 public:
  void Proceed();

  Handle<FTUEFlowController> controller;
};

}  // namespace tresk::ftue
