#pragma once

#include "platform/base/archive.h"

namespace tresk::server {

/// How long the server waits for players; all in seconds.
struct MultiplayerSettings {
  void Fields(Archive& field) {
    field("fullTableWait", fullTableWait);
    field("longestTableWait", longestTableWait);
    field("joinGrace", joinGrace);
    field("hiddenTableWait", hiddenTableWait);
    field("abandonedAfter", abandonedAfter);
    field("inviteExpiration", inviteExpiration);
    field("clubChallengeExpiration", clubChallengeExpiration);
    field("migrateAtMove", migrateAtMove);
    field("loseTimeUps", loseTimeUps);
    field("maxTurnSeconds", maxTurnSeconds);
    field("dealSeed", dealSeed);
    field("logTurns", logTurns);
  }

  /// For more players, before bots take the free seats: counted from the last who came, so that
  /// those who tap one table together meet at it...
  double fullTableWait = 3;
  /// ...but from the first no longer than this, which stays within the devices' own search.
  double longestTableWait = 4;
  /// For a matched player to join, before play starts without them.
  double joinGrace = 10;
  /// For the table of a player that the game's own full-screen ad hides, once a match, before the
  /// turns' clock goes on without them.
  double hiddenTableWait = 30;
  /// Before an empty match or a closed party is forgotten.
  double abandonedAfter = 120;
  double inviteExpiration = 20;
  double clubChallengeExpiration = 20;
  /// Moves every match to a new id after this many moves, to try the clients; 0 is never.
  int migrateAtMove = 0;
  /// Leaves out the first time-up of this many turns of every match, as if it were lost on its
  /// way to every device, to try the clients; 0 is never.
  int loseTimeUps = 0;
  /// The longest turn that a device may announce.
  int maxTurnSeconds = 120;
  /// Deals every match from this seed, so that a test knows its cards; 0 shuffles each afresh.
  int dealSeed = 0;
  /// Writes each match's turns and turn clock to the console, to follow a table that stands still.
  bool logTurns = false;
};

}  // namespace tresk::server
