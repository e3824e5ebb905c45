/*
 * Feeds a short run of state changes to the remote logger and compares the Info lines it writes,
 * word for word and in order.
 */
#include "match/logging/game_remote_logger.h"

#include <gmock/gmock.h>

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "support/engine/engine_test.h"

namespace tresk::match {
namespace {

using GameRemoteLoggerTest = EngineTest;
using rules::GameZone;

TEST_F(GameRemoteLoggerTest, WritesPlaysAndScoresButNotTheDealOrTheCapturePiles) {
  ServiceLocator::Log()->EnableLogs("Debug");
  const auto logger = Spawn<GameRemoteLogger>();
  const auto log = [&](const rules::IGameStateChange& change) {
    logger->LogGameStateChange(change, "GAME");
  };
  rules::TreskEndGame end;
  // Two score entries, of which just the first is filled, give "[3-1,0-0]" in the last line.
  end.PreviousScores.resize(2);
  end.PreviousScores[0].TotalScores = {3, 1};

  // A deal, from the deck to a hand: no line is expected for it, nor for the move to Captured1
  // below.
  log(rules::CardStateChange{{1}, GameZone::Deck, GameZone::Player0});
  log(rules::CardStateChange{{1}, GameZone::Player0, GameZone::Table});
  log(rules::TreskCardStateChange{{{5}, GameZone::Player1, GameZone::Table}, {1, 3}, true});
  log(rules::CardStateChange{{1, 3}, GameZone::Table, GameZone::Captured1});
  log(std::move(end));
  // ElementsAre matches the whole list, so a line too many fails as surely as a missing one.
  EXPECT_THAT(Logged(LogSeverity::Info),
              testing::ElementsAre("[GAME] CardStateChange Player0=>Table [1]",
                                   "[GAME] TreskCardStateChange Player1=>Table [5] [1,3] Tresk",
                                   "[GAME] TreskEndGame Unfinished [3-1,0-0]"));
}

}  // namespace
}  // namespace tresk::match
