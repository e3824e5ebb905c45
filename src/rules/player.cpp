/*
 * Builds and prints a seat; the constructor checks the id before the team, so when both are out of
 * range the error names only the id.
 */
#include "rules/player.h"

#include "platform/base/errors.h"
#include "platform/base/format.h"

namespace tresk::rules {

Player::Player(int id, int teamId) : Id(id), TeamId(teamId) {
  if (id < 0 || id > kMaxSeats) {
    throw ArgumentError(Format("id must be between 0 and 4: {0}", id));
  }
  if (teamId < 0 || teamId >= kTeams) {
    throw ArgumentError(Format("teamId must be between 0 or 1: {0}", teamId));
  }
}

std::string Player::ToString() const { return Format("[Player: Id={0}, TeamId={1}]", Id, TeamId); }

}  // namespace tresk::rules
