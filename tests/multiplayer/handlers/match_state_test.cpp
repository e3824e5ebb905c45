#include "multiplayer/handlers/online_match.h"

namespace tresk::multiplayer {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kEndMatch = 28;
constexpr int kAskRematch = 32;
constexpr int kRestore = 56;
constexpr int kTimerOpCode = 27;
constexpr int kPauseMessage = 44;
constexpr int kLeave = 52;

class MatchEnd : public OnlineMatch {
 protected:
  void SetUp() override {
    OnlineMatch::SetUp();
    matchState->RematchCountdown.Subscribe(this, [this](int left) { counts.Add(left); });
  }

  /// Whether the rematch is settled, and how.
  std::string Readiness() const {
    const auto ready = matchState->RematchReady();
    if (ready.State() == PromiseState::Pending) return "pending";
    return ready.Result() ? "ready" : "left out";
  }
  void BrunoAsks() {
    const auto party = Await(bruno->socket->CreatePartyAsync(true, 4));
    BrunoSends(kAskRematch, Format(R"(["","{0}"])", party.Id));
  }

  List<int> counts;
};
TRESK_OVER_BOTH_TRANSPORTS(MatchEnd);

TEST_P(MatchEnd, TheTimeToAskCountsDownOnEveryDevice) {
  auto& faults = net::Network::Get().faults;
  faults.Add({.target = "SendMatchState"});
  EXPECT_ANY_THROW(Await(matchState->EndMatch(3)));
  EXPECT_EQ(matchState->CurrentState(), MatchState::Ending);
  faults.Clear();
  while (TakeError("")) {
  }

  EXPECT_EQ(Await(matchState->EndMatch(3)), Ref<IMatchOverHandler>(matchState));
  EXPECT_EQ(matchState->CurrentState(), MatchState::MatchOver);
  BrunoSends(kEndMatch, R"(["",2])");  // both devices end the match

  StepSeconds(1.1);
  EXPECT_THAT(counts, ElementsAre(2, 1));
  EXPECT_EQ(Readiness(), "pending");
  StepSeconds(1);
  EXPECT_THAT(counts, ElementsAre(2, 1, 1, 0));
  Settle();
  EXPECT_EQ(Readiness(), "ready");
  StepSeconds(2);
  EXPECT_THAT(counts, ElementsAre(2, 1, 1, 0, 0));
  EXPECT_EQ(Readiness(), "ready");
}

TEST_P(MatchEnd, ARematchIsReadyOnceEverybodyThereHasAsked) {
  Await(matchState->EndMatch(20));
  EXPECT_TRUE(Await(matchState->AskRematch()));
  Settle();
  EXPECT_EQ(Readiness(), "pending");
  BrunoAsks();
  Settle();
  EXPECT_EQ(Readiness(), "ready");
  // What the rematch reads of the session's handler.
  const auto asTasks = Ref<IMatchStateHandler>(matchState).As<IMatchStateHandlerAsync>();
  ASSERT_TRUE(asTasks);
  EXPECT_THAT(asTasks->RematchParties().Keys(), ElementsAre(annaId, bruno->Id()));
  EXPECT_THAT(counts.Count(), testing::Lt(3));
}

// A game sent to the background as its player asks, by a minimised window or a full-screen ad.
TEST_P(MatchEnd, OneWhoAskedAndWentToTheBackgroundDoesNotAnswerForOneWhoIsThere) {
  Await(matchState->EndMatch(20));
  BrunoSends(kPauseMessage, R"(["",1])");
  BrunoAsks();
  Settle();
  EXPECT_EQ(Readiness(), "pending");
  Await(matchState->AskRematch());
  Settle();
  EXPECT_EQ(Readiness(), "ready");
}

// Where the Rematch tap shows a full-screen ad, each asker is in the background as the asks come:
// once both are back, everybody there has asked.
TEST_P(MatchEnd, TwoWhoAskedFromTheBackgroundAreReadyOnceTheyAreBack) {
  Await(matchState->EndMatch(20));
  lifecycle->Minimize(true);
  BrunoSends(kPauseMessage, R"(["",1])");
  Await(matchState->AskRematch());
  BrunoAsks();
  Settle();
  EXPECT_EQ(Readiness(), "pending");
  lifecycle->Minimize(false);
  BrunoSends(kPauseMessage, R"(["",0])");
  Settle();
  EXPECT_EQ(Readiness(), "ready");
}

// One who said that he was leaving is not waited for.
TEST_P(MatchEnd, OneWhoHasGoneIsNotWaitedFor) {
  BrunoSends(kLeave, R"([""])");
  Await(bruno->socket->LeaveMatchAsync(matchId));
  Settle();
  Await(matchState->AskRematch());
  Settle();
  EXPECT_EQ(Readiness(), "ready");
}

// One whose connection dropped without a word may be back in a moment: he is waited for, until
// the time to ask is up.
TEST_P(MatchEnd, OneCutOffIsWaitedForUntilTheTimeToAskIsUp) {
  Await(matchState->EndMatch(3));
  Await(bruno->socket->LeaveMatchAsync(matchId));
  Settle();
  Await(matchState->AskRematch());
  Settle();
  EXPECT_EQ(Readiness(), "pending");
  StepSeconds(3.5);
  EXPECT_EQ(Readiness(), "ready");
}

TEST_P(MatchEnd, APlayerNoLongerInTheMatchIsLeftOut) {
  Deliver(kTimerOpCode, KorvexData().SetInt(1, 1).SetInt(2, 5).SetString(3, "[]"), "");
  Deliver(kEndMatch, KorvexData().SetInt(1, 1), annaId);
  StepSeconds(1.5);
  EXPECT_EQ(Readiness(), "left out");
}

TEST_P(MatchEnd, AClosedHandlerLeavesThePlayerOut) {
  Await(matchState->EndMatch(2));
  Settle();
  matchState->Dispose();
  matchState->Dispose();
  EXPECT_EQ(Readiness(), "left out");
  EXPECT_FALSE(matchState->Alive());
  StepSeconds(3);
  EXPECT_THAT(counts, IsEmpty());
  EXPECT_THROW(Await(matchState->AskRematch()), ObjectDisposedError);
}

TEST_P(MatchEnd, ARestoreRequestIsReported) {
  List<std::string> requests;
  matchState->RestoreMoveRequested.Subscribe(
      this, [&](const KorvexMatchState& request) { requests.Add(request.State.ToString()); });
  Deliver(kRestore, KorvexData().SetInt(1, 1).SetInt(2, 4), bruno->Id());
  EXPECT_THAT(requests, ElementsAre(R"(["",1,4])"));
}

}  // namespace
}  // namespace tresk::multiplayer
