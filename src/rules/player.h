#pragma once

#include <string>

namespace tresk::rules {

inline constexpr int kTeams = 2;
inline constexpr int kMaxSeats = 4;

/// Partners sit opposite each other, so the teams alternate around the table.
constexpr int TeamOf(int seat) { return seat % kTeams; }

/// One seat of a hand. Its id is also the id of its hand zone.
struct Player {
  Player(int id, int teamId);

  std::string ToString() const;
  bool operator==(const Player&) const = default;

  int Id;
  int TeamId;
};

}  // namespace tresk::rules
