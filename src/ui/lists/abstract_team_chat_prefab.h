#pragma once

#include "platform/engine/scroll/list_view.h"

namespace tresk::clubs {
struct TeamChatMessage;
class TeamData;
}  // namespace tresk::clubs

namespace tresk::ui {

/// The base of the rows of a club's chat.
class AbstractTeamChatPrefab : public ListCell {
 public:
  virtual void Fill(const clubs::TeamChatMessage& message, const clubs::TeamData& teamData) = 0;
  /// Fills only what decides its size, for `CalculateSize`.
  virtual void FakeFill(const clubs::TeamChatMessage& message, const clubs::TeamData& teamData) = 0;
  virtual void Clear() = 0;
  virtual float CalculateSize() = 0;
};

}  // namespace tresk::ui
