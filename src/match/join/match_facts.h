#pragma once

#include "analytics/suppliers.h"
#include "platform/base/ref.h"

namespace tresk::match {

/// What the analytics read of the joins, the room, the session and a match's end; bound as
/// `analytics::IMatchFacts` in the run's container.
class MatchFacts final : public RefCounted, public analytics::IMatchFacts {
 public:
  Ref<data::TableConfig> JoinedTable(const JoinRoomController& joins) const override;
  Optional<Join> LastJoin(const JoinRoomController& joins) const override;
  Room RoomOf(const ICurrentRoom& room) const override;
  Optional<int> ConnectedHumans(GameSessionProvider& sessions) const override;
};

}  // namespace tresk::match
