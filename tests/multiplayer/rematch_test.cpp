/*
 * Takes two players from a finished match into the next one. Start plays up to the end of the
 * first match, the players ask through its match-over handler, and Rematch then brings those who
 * asked together. One of them leads and searches for the party while the other waits for the
 * leader's match. Both need to have heard who asked before Rematch is called, which is why time is
 * stepped after asking.
 */
#include <gmock/gmock.h>

#include "multiplayer/handlers/korvex_match_state_handler.h"
#include "online_devices.h"

namespace tresk::multiplayer {
namespace {

/// Anna and Bruno have played a match, and its time to ask for another has begun.
class Rematches : public OnlineDevices {
 protected:
  // Takes the seats first and the minimum second, the reverse of StartFirst and Add. Start(4)
  // therefore means four seats and a minimum of two.
  void Start(int players = 2, int minPlayers = 2) {
    anna = StartFirst("anna-device", minPlayers, players);
    bruno = Add("bruno-device", minPlayers, players);
    args = MakeRef<MatchArgs>(players);
    const auto mine = anna->layer->RandomMatch(args, {}, {});
    const auto his = bruno->layer->RandomMatch(args, {}, {});
    annaSession = Await(mine);
    brunoSession = Await(his);
    for (const auto& session : {annaSession, brunoSession}) {
      // Asking for a rematch belongs to the time after a match, so both sessions have to be ended
      // before BothAsk.
      Await(session->MatchStateHandler()->EndMatch(20));
    }
    // The device with the lower user id, compared as text, leads. The ids are not fixed by the
    // test, so either player may be the leader, and tests that depend on the role use leader and
    // follower instead of names.
    const bool annaLeads = anna->userId < bruno->userId;
    leader = annaLeads ? anna : bruno;
    follower = annaLeads ? bruno : anna;
  }
  void BothAsk() {
    Await(annaSession->MatchStateHandler().Cast<IMatchOverHandler>()->AskRematch());
    Await(brunoSession->MatchStateHandler().Cast<IMatchOverHandler>()->AskRematch());
    StepSeconds(1);
  }
  Ref<IGameSession> SessionOf(const Ref<Device>& device) const {
    return device == anna ? annaSession : brunoSession;
  }

  Ref<MatchArgs> args = MakeRef<MatchArgs>(2);
  Ref<Device> anna, bruno, leader, follower;
  Ref<IGameSession> annaSession, brunoSession;
};
TRESK_OVER_BOTH_TRANSPORTS(Rematches);

TEST_P(Rematches, TwoWhoAskedPlayTheNextMatchTogether) {
  Start();
  BothAsk();
  const auto first = annaSession->SessionId();
  const auto mine = anna->layer->Rematch(annaSession, {}, {});
  const auto his = bruno->layer->Rematch(brunoSession, {}, {});
  const auto next = Await(mine);
  ExpectOneMatch(next, Await(his));
  EXPECT_NE(next->SessionId(), first);
  ExpectSeated(*anna, next);
  EXPECT_TRUE(Seats(next).Contains(bruno->userId));
  // Moving on to the next match ends the session of the last.
  EXPECT_FALSE(annaSession->Alive());
}

TEST_P(Rematches, AFollowerWaitsForItsLeaderOnlySoLong) {
  Start();
  BothAsk();
  // The leader asked but does not call Rematch, so no match will come. The follower still waits
  // after 10 seconds and has given up after 21.
  const auto waiting = follower->layer->Rematch(SessionOf(follower), {}, {});
  StepSeconds(10);
  EXPECT_FALSE(waiting.IsCompleted());
  StepSeconds(11);
  EXPECT_THROW(Await(waiting), MatchNotFoundException);
}

TEST_P(Rematches, AFollowerWhoCancelsStopsWaiting) {
  Start();
  BothAsk();
  PromiseCancellationToken::Source cancel;
  const auto waiting = follower->layer->Rematch(SessionOf(follower), cancel.Token(), {});
  StepSeconds(1);
  cancel.Cancel();
  // A tenth of a second is far below the waiting limit, so only the cancel can have ended the
  // wait.
  StepSeconds(0.1);
  EXPECT_TRUE(waiting.IsCancelled());
}

TEST_P(Rematches, OneWhoDidNotAskInTimeIsNotTakenAlong) {
  Start();
  Await(SessionOf(leader)->MatchStateHandler().Cast<IMatchOverHandler>()->AskRematch());
  StepSeconds(1);
  // The follower did not ask and is turned away within a second. A wait that runs out throws the
  // same type, so the message is checked to tell the two apart.
  const auto left = follower->layer->Rematch(SessionOf(follower), {}, {});
  StepSeconds(1);
  try {
    Await(left);
    ADD_FAILURE() << "taken along";
  } catch (const MatchNotFoundException& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("asked for the rematch"));
  }
}

TEST_P(Rematches, TwoOfFourWhoAskedPlayTogetherWhenNobodyElseComes) {
  Start(4);
  BothAsk();
  const auto mine = anna->layer->Rematch(annaSession, {}, {});
  const auto his = bruno->layer->Rematch(brunoSession, {}, {});
  StepSeconds(6);  // the leader's party finds nobody for the two other seats
  const auto next = Await(mine);
  ExpectOneMatch(next, Await(his));
  // Two bots take the seats that nobody came for.
  EXPECT_EQ(Seats(next).Count(), 4);
  EXPECT_TRUE(Seats(next).Contains(anna->userId));
  EXPECT_TRUE(Seats(next).Contains(bruno->userId));
}

TEST_P(Rematches, TwoOfFourCannotPlayWhereTheTableWantsMore) {
  Start(4, 2);
  // The first match has to start with only two players, so the minimum of three is set afterwards
  // through new layers. The finished sessions are kept and passed on to these.
  for (const auto& device : {anna, bruno}) Compose(*device, 3, 4);
  BothAsk();
  // The party of two stays below the minimum of three, and no bot makes up for a missing person.
  const auto mine = leader->layer->Rematch(SessionOf(leader), {}, {});
  StepSeconds(6);
  EXPECT_THROW(Await(mine), MatchNotFoundException);
  while (TakeError("")) {
  }
}

}  // namespace
}  // namespace tresk::multiplayer
