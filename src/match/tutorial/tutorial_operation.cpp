/*
 * Joins without waiting for any room: the promise is already fulfilled, with locally made seats
 * and a random integer.
 */
#include "match/tutorial/tutorial_operation.h"

#include <algorithm>
#include <limits>

#include "platform/base/random.h"
#include "platform/engine/services/localization.h"

namespace tresk::match {

Promise<JoinOperationResult> TutorialOperation::ConnectToRoom() {
  using Limits = std::numeric_limits<int>;
  return Promise<JoinOperationResult>::Fulfilled(
      JoinOperationResult{GetPlayers(), Random::Shared().Next(Limits::min(), Limits::max())});
}

SeatedPlayers TutorialOperation::GetPlayers() const {
  // The player takes seat 0 and bots fill the rest: a table for two gets just "tutorial_1".
  SeatedPlayers players{JoinArgs.currentUser};
  for (int seat = 1; seat < JoinArgs.table->maxPlayers; ++seat) {
    auto bot = MakeRef<data::TreskUser>();
    bot->UserId = Format("tutorial_{0}", seat);
    bot->name = Localization::TextOr("TutorialBotName", "BOT");
    // The floor matters for new players: level 2 with a draw of -3 would give -1, so the bot gets
    // 1.
    bot->SetLevel(std::max(1, JoinArgs.currentUser->Level() + Random::Shared().Next(-3, 4)));
    players.Add(bot);
  }
  return players;
}

}  // namespace tresk::match
