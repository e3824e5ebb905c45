#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "support/journey/player.h"
#include "support/journey/server_process.h"

namespace tresk {

/// People who meet through one `tresk_server` of their own, each in a game process with its own
/// profile, all on one stepped clock:
///
///     Online online(2);
///     online.StartAtHome();
///     for (Player* player : online.All()) player->Do("choose Table_1");
///     const List<Json> scores = online.PlayHand();  // one a player, their side first
class Online {
 public:
  explicit Online(int people, PlayerOptions options = {});
  ~Online();

  Player& operator[](int index) { return *players_.at(index); }
  List<Player*> All() const;
  int Count() const { return static_cast<int>(players_.size()); }

  /// Replaces a table of the catalogue by one that is open to all and costs 100 coins, with
  /// `fields` over that; and starts the server again with it. Call it before the players start.
  void SetTable(const std::string& id, const std::string& fields = "{}");
  void StartAtHome();
  /// The one at `index`, past the first, is gone for good (killed, if still playing), and a
  /// newcomer on a device of their own comes to home in their place.
  Player& Renew(int index);
  /// Ends the games of all but these, whom the test goes on to play: each would run a frame with
  /// every frame of theirs.
  void PlayOnly(std::initializer_list<const Player*> players);
  /// What `turn` tells on each device.
  List<Json> Turns();
  /// Each plays in their turn, until so many moves have been made.
  void PlayMoves(int moves);
  /// Each plays in their turn until every sheet shows the hand's score, which this gives.
  List<Json> PlayHand();
  /// The same until the sheet of the one at `index` shows the score, which this gives.
  Json PlayHandUntilTheSheetOf(int index);
  /// The coins that each one's top bar shows.
  List<int> Coins();
  /// The same as the server has them.
  List<int> ServerCoins();

  ServerProcess server;

 private:
  /// Each plays in their turn until `over` holds for what `turn` tells on each device; that.
  List<Json> PlayHandUntil(const std::function<bool(const List<Json>&)>& over);

  PlayerOptions options_;
  std::vector<std::unique_ptr<Player>> players_;
  List<std::string> userIds_;
};

}  // namespace tresk
