#pragma once

#include "match/join/join_operation.h"

namespace tresk::match {

/// The join of a scripted tutorial: the player at once, against the tutorial's bot.
class TutorialOperation final : public JoinOperation {
 public:
  data::PlayMode OpMode() const override { return data::PlayMode::Tutorial; }
  SeatedPlayers GetPlayers() const;

 protected:
  Promise<JoinOperationResult> ConnectToRoom() override;
};

}  // namespace tresk::match
