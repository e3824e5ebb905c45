/*
 * Seats players in two passes, first by preferred team and then wherever a seat is free.
 */
#include "server/multiplayer/seating.h"

#include "platform/base/json.h"

namespace tresk::server {

TeamPreferences ReadTeamPreferences(std::string_view text, const List<std::string>& players) {
  const Json given = Json::TryParse(text).ValueOrDefault();
  TeamPreferences preferences;
  for (const auto& player : players) {
    if (given[player].IsString()) preferences.Set(player, given[player].AsString());
  }
  return preferences;
}

List<std::string> SeatPlayers(const List<std::string>& players, int seats,
                              const TeamPreferences& preferences) {
  auto order = List<std::string>::Repeat("", seats);
  const auto sit = [&](const std::string& player, int first, int step) {
    // Stops once the player sits, so the second pass moves nobody. With 4 seats and three players
    // for "A", they get seats 0, 2 and then 1.
    for (int seat = first; seat < seats && !order.Contains(player); seat += step) {
      if (order[seat].empty()) order[seat] = player;
    }
  };
  for (const auto& player : players) {
    if (const auto* team = preferences.Find(player)) sit(player, *team == "B" ? 1 : 0, 2);
  }
  for (const auto& player : players) sit(player, 0, 1);
  return order;
}

}  // namespace tresk::server
