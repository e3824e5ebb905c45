/*
 * Checks how a match handler keeps track of who is present, as seen from Anna's device with Bruno
 * as the other player. Messages come in from Bruno's side or by Deliver, Settle lets them arrive,
 * and each change of status is noted in changes as text such as "bruno Human>Bot". A player who is
 * away counts as a bot until he is back.
 */
#include "multiplayer/handlers/online_match.h"

namespace tresk::multiplayer {
namespace {

using testing::ElementsAre;

constexpr int kPause = 44;
constexpr int kLeave = 52;
constexpr int kTimer = 27;

class Seats : public OnlineMatch {
 protected:
  void SetUp() override {
    OnlineMatch::SetUp();
    players->PlayerStateChanged.Subscribe(this, [this](const PlayerStateChangedEventArgs& change) {
      changes.Add(
          Format("{0} {1}>{2}", Who(change.Player->PlayerId), change.OldStatus, change.NewStatus));
    });
  }

  std::string Who(const std::string& id) const { return id == annaId ? "anna" : "bruno"; }
  // BrunoGot hands over what came since the last call, so a test reads 1 and then 0, not both
  // together. Slot 1 of a pause is 1 for going away and 0 for coming back.
  List<int> PausesToBruno() {
    return BrunoGot(kPause).Select([](const KorvexData& pause) { return *pause.GetInt(1); });
  }

  List<std::string> changes;
};
TRESK_OVER_BOTH_TRANSPORTS(Seats);

TEST_P(Seats, KnowTheirPlayersInOrder) {
  EXPECT_EQ(players->Humans(), 2);
  EXPECT_EQ(players->ConnectedHumans(), 2);
  const auto& order = players->MatchOrder();
  EXPECT_EQ(order[players->MyPeerId()]->PlayerId, annaId);
  EXPECT_EQ(players->MatchOrderForPlayer(order[1]), 1);
  const auto stranger = MakeRef<KorvexBot>("carla", "Carla");
  EXPECT_THROW(players->MatchOrderForPlayer(stranger), KeyNotFoundError);
}

TEST_P(Seats, APlayerWhoGoesIsABotUntilBack) {
  Await(bruno->socket->LeaveMatchAsync(matchId));
  Settle();
  EXPECT_THAT(changes, ElementsAre("bruno Human>Bot"));
  // Humans still counts the seat of a player who has gone; ConnectedHumans does not.
  EXPECT_EQ(players->ConnectedHumans(), 1);
  EXPECT_EQ(players->Humans(), 2);

  Await(bruno->socket->JoinMatchAsync(matchId));
  Settle();
  EXPECT_THAT(changes, ElementsAre("bruno Human>Bot", "bruno Bot>Human"));

  BrunoSends(kPause, R"(["",1])");
  BrunoSends(kPause, R"(["",0])");
  BrunoSends(kLeave, "[]");
  Settle();
  EXPECT_THAT(changes, ElementsAre("bruno Human>Bot", "bruno Bot>Human", "bruno Human>Bot",
                                   "bruno Bot>Human", "bruno Human>Bot"));
  EXPECT_FALSE(players->MatchOrder()[1]->Connected());
}

TEST_P(Seats, AMinimizedGameIsPausedForTheOthersOnce) {
  lifecycle->Minimize(true);
  Settle();
  EXPECT_THAT(PausesToBruno(), ElementsAre(1));
  EXPECT_THAT(changes, ElementsAre("anna Human>Bot"));  // the server's echo

  lifecycle->Minimize(false);
  Settle();
  EXPECT_THAT(PausesToBruno(), ElementsAre(0));
  EXPECT_THAT(changes, ElementsAre("anna Human>Bot", "anna Bot>Human"));
}

TEST_P(Seats, AStalePauseOfThisDeviceIsCorrected) {
  // Anna's own pause arrives although her game was not minimized: the handler marks her as away,
  // then sends a 0 that puts it right.
  Deliver(kPause, KorvexData().SetInt(1, 1), annaId);
  EXPECT_THAT(changes, ElementsAre("anna Human>Bot"));
  Settle();
  EXPECT_THAT(PausesToBruno(), ElementsAre(0));
  EXPECT_THAT(changes, ElementsAre("anna Human>Bot", "anna Bot>Human"));
}

TEST_P(Seats, TheServersClockCorrectsWhoIsThere) {
  struct Case {
    std::string present;
    List<std::string> changes;
  };
  // Slot 3 lists the ids present. An empty list means that nobody is, while a blank text, one that
  // is no list, or a list of numbers changes nothing.
  const Case cases[] = {
      {"[]", {"anna Human>Bot", "bruno Human>Bot"}},
      {"  ", {}},
      {"not a list", {}},
      {R"([1, 2])", {}},
      {Format(R"(["{0}"])", annaId), {"bruno Human>Bot"}},
  };
  for (const auto& [present, expected] : cases) {
    // New handlers start with both players present but without this test's listener, so the
    // subscription is made again for each case.
    MakeHandlers();
    changes.Clear();
    players->PlayerStateChanged.Subscribe(this, [this](const PlayerStateChangedEventArgs& change) {
      changes.Add(
          Format("{0} {1}>{2}", Who(change.Player->PlayerId), change.OldStatus, change.NewStatus));
    });
    Deliver(kTimer, KorvexData().SetInt(1, 7).SetInt(2, 5).SetString(3, present), "");
    EXPECT_EQ(changes, expected) << present;
  }
}

TEST_P(Seats, LeavingIsToldAndAClosedHandlerHearsNothing) {
  Await(players->Leave());
  Settle();
  EXPECT_THAT(BrunoGot(kLeave).Select(&KorvexData::ToString), ElementsAre("[]"));
  EXPECT_THAT(changes, ElementsAre("anna Human>Bot"));

  players->Dispose();
  BrunoSends(kPause, R"(["",1])");
  Settle();
  EXPECT_THAT(changes, ElementsAre("anna Human>Bot"));
}

}  // namespace
}  // namespace tresk::multiplayer
