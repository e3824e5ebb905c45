/*
 * Plays challenges between simulated devices and a test server, from the invitation to a shared
 * match or to one of the ways it can fail. Start signs the devices in, Invite sends and returns a
 * session promise without waiting for it, and Received steps time until the guest holds the
 * invitation, then gives its id. A test then answers, withdraws or lets time run before it awaits
 * the send, which stays pending until one of these settles it. Last come the devices' final
 * states, logged errors and current challenges.
 */
#include "multiplayer/challenges/challenge_records.h"
#include "multiplayer/challenges/korvex_challenge.h"
#include "online_devices.h"
#include "platform/net/api_records.h"

namespace tresk::multiplayer {
namespace {

using testing::ElementsAre;

/// Anna invites Bruno to a two-seat table; the invitation lasts 20 seconds on the server.
class Challenges : public OnlineDevices {
 protected:
  void Start() {
    anna = StartFirst("anna-device");
    bruno = Add("bruno-device");
  }
  // Seat 1 goes to Bruno and Anna keeps seat 0. The progress callback fills reports, so a test can
  // see the states that the sender was shown.
  IMultiplayerAsync::Session Invite(PromiseCancellationToken cancellation = {}) {
    return anna->layer->SendChallenge(
        args, {{1, bruno->userId}},
        Json::Object({{"tableId", "Table_1"}, {"inviteType", "Outgoing"}}), cancellation,
        {this, [this](const ChallengeProgress& progress) { reports.Add(progress.Challenge); }});
  }
  /// Waits until Bruno has been told of the invitation.
  std::string Received() {
    StepSeconds(0.5);
    EXPECT_EQ(bruno->received.Count(), 1);
    EXPECT_EQ(bruno->LastState(), ChallengeState::Active);
    return bruno->received.Last()->Id;
  }
  static void ExpectNoChallenge(const Device& device) {
    EXPECT_FALSE(device.layer->CurrentChallenge());
  }

  Ref<MatchArgs> args = MakeRef<MatchArgs>(2);
  Ref<Device> anna;
  Ref<Device> bruno;
  List<Ref<ChallengeData>> reports;
};
TRESK_OVER_BOTH_TRANSPORTS(Challenges);

TEST_P(Challenges, AnAcceptedInviteSeatsBothInOnePrivateMatch) {
  Start();
  const auto sent = Invite();
  const auto id = Received();
  EXPECT_EQ(bruno->received.Last()->MatchOrder().First().ParticipantData()->PlayerId, anna->userId);
  const auto accepted = bruno->layer->AcceptChallenge(id, {}, {});

  const auto mine = Await(sent);
  const auto his = Await(accepted);
  ExpectOneMatch(mine, his);
  EXPECT_TRUE(Seats(mine).Contains(bruno->userId));
  EXPECT_EQ(reports.Last()->State(), ChallengeState::Started);
  EXPECT_EQ(anna->LastState(), ChallengeState::Started);
  ExpectNoChallenge(*anna);
  ExpectNoChallenge(*bruno);
}

TEST_P(Challenges, ADeclinedInviteEndsTheSendAndTellsTheSender) {
  Start();
  const auto sent = Invite();
  Await(bruno->layer->RefuseChallenge(Received(), true));
  StepSeconds(0.5);
  EXPECT_THROW(Await(sent), CancelledError);  // an answer, and so no error in the log
  EXPECT_EQ(anna->LastState(), ChallengeState::Refused);
  ExpectNoChallenge(*anna);
  ExpectNoChallenge(*bruno);
}

TEST_P(Challenges, AWithdrawnInviteIsCancelledForTheGuest) {
  Start();
  PromiseCancellationToken::Source withdraw;
  const auto sent = Invite(withdraw.Token());
  const auto id = Received();
  withdraw.Cancel();
  StepSeconds(0.5);
  EXPECT_THROW(Await(sent), CancelledError);
  EXPECT_EQ(bruno->LastState(), ChallengeState::Cancelled);
  ExpectNoChallenge(*bruno);
  // Too late: the party and the challenge are gone.
  EXPECT_ANY_THROW(Await(bruno->layer->AcceptChallenge(id, {}, {})));
  // The failed accept may leave errors in the log; the loop takes them until none is left.
  while (TakeError("")) {
  }
}

TEST_P(Challenges, AnUnansweredInviteExpiresOnBothSides) {
  Start();
  const auto sent = Invite();
  Received();
  // One second past the 20 that an invitation lasts, with neither side having answered or
  // withdrawn.
  StepSeconds(21);
  EXPECT_THROW(Await(sent), CancelledError);
  EXPECT_EQ(anna->LastState(), ChallengeState::Expired);
  EXPECT_EQ(bruno->LastState(), ChallengeState::Expired);
  ExpectNoChallenge(*anna);
  ExpectNoChallenge(*bruno);
}

TEST_P(Challenges, AnUnreadableInvitationBlocksNoLaterOne) {
  Start();
  ChallengeDataObject broken{
      .partyId = "p", .challengerId = anna->userId, .challengeStatus = "Sideways"};
  // Raised straight on the socket, as if the server had sent a state that cannot be read. It must
  // leave no current challenge, and Received below still expects one invitation in all, so the
  // broken one must not be reported either.
  bruno->socket->ReceivedNotification.Raise(
      net::ApiNotification{.Code = 250, .Content = ToJson(broken, JsonMode::Fields)});
  EXPECT_TRUE(TakeError("Unknown challenge state Sideways"));
  ExpectNoChallenge(*bruno);

  const auto sent = Invite();
  const auto accepted = bruno->layer->AcceptChallenge(Received(), {}, {});
  ExpectOneMatch(Await(sent), Await(accepted));
}

TEST_P(Challenges, AnotherPartysStartLeavesTheSenderWaiting) {
  Start();
  const auto sent = Invite();
  Received();
  ChallengeDataObject other{
      .partyId = "another", .challengerId = anna->userId, .challengeStatus = "Started"};
  // The challenger is Anna herself but the party is not hers, so this start must neither settle
  // her send nor change the state of her own challenge.
  anna->socket->ReceivedNotification.Raise(
      net::ApiNotification{.Code = 252, .Content = ToJson(other, JsonMode::Fields)});
  StepSeconds(0.5);
  EXPECT_FALSE(sent.IsCompleted());
  EXPECT_EQ(anna->layer->CurrentChallenge()->ChallengeData->State(), ChallengeState::Active);
}

TEST_P(Challenges, AnInviteForAnotherIdOrStateIsNotAccepted) {
  Start();
  const auto sent = Invite();
  const auto id = Received();
  // A wrong id fails the accept and also leaves Bruno without a current challenge. The refusal
  // that follows therefore fails even with the right id, Anna gets no answer, and her send ends by
  // expiry.
  EXPECT_THROW(Await(bruno->layer->AcceptChallenge("elsewhere", {}, {})), ArgumentError);
  EXPECT_TRUE(TakeError("Challenge id does not correspond"));
  ExpectNoChallenge(*bruno);
  EXPECT_THROW(Await(bruno->layer->RefuseChallenge(id, true)), ArgumentError);
  EXPECT_TRUE(TakeError("Challenge id does not exists"));
  StepSeconds(21);
  EXPECT_THROW(Await(sent), CancelledError);
  while (TakeError("")) {
  }
}

TEST_P(Challenges, TheListingWaySeatsBothInTheMatchThatTheSenderFound) {
  Start();
  const auto sent = anna->layer->SendChallengeMatchListingVersion(
      args, {{1, bruno->userId}}, Json::Object({{"tableId", "Table_1"}}), 20, {}, {});
  const auto accepted = bruno->layer->AcceptChallengeMatchListingVersion(args, Received(), {}, {});
  ExpectOneMatch(Await(sent), Await(accepted));
  ExpectNoChallenge(*anna);
  ExpectNoChallenge(*bruno);
}

TEST_P(Challenges, TheListingWayWaitsForAnswersOnlySoLong) {
  Start();
  // The sender waits 3 seconds for answers. Received takes half a second of them and the step adds
  // 3 more, so the limit has passed at 3.5. Where an unanswered SendChallenge ends in
  // CancelledError, this way ends in TimeoutError.
  const auto sent = anna->layer->SendChallengeMatchListingVersion(
      args, {{1, bruno->userId}}, Json::Object({{"tableId", "Table_1"}}), 3, {}, {});
  Received();
  StepSeconds(3);
  EXPECT_THROW(Await(sent), TimeoutError);
  StepSeconds(0.5);
  EXPECT_EQ(bruno->LastState(), ChallengeState::Cancelled);
  ExpectNoChallenge(*anna);
}

/// Anna challenges Bruno and Carla to a four-seat table, so the matchmaker is asked for the fourth.
class PartyChallenges : public Challenges {
 protected:
  // Hides the two-seat Start of the base class; minPlayers decides whether three who accepted are
  // enough for a table of four.
  void Start(int minPlayers) {
    anna = StartFirst("anna-device", minPlayers, 4);
    bruno = Add("bruno-device", minPlayers, 4);
    carla = Add("carla-device", minPlayers, 4);
  }
  IMultiplayerAsync::Session InviteBoth() {
    return anna->layer->SendChallenge(MakeRef<MatchArgs>(4),
                                      {{1, bruno->userId}, {2, carla->userId}},
                                      Json::Object({{"tableId", "Table4_1"}}), {}, {});
  }
  // Returns the promise unawaited: it settles once the party's match is found or has failed, and
  // the test has to step time for that first.
  IMultiplayerAsync::Session Accepts(const Ref<Device>& device) {
    StepSeconds(0.5);
    return device->layer->AcceptChallenge(device->received.Last()->Id, {}, {});
  }

  Ref<Device> carla;
};
TRESK_OVER_BOTH_TRANSPORTS(PartyChallenges);

TEST_P(PartyChallenges, ThreeWhoAcceptedPlayWithABotWhenNobodyElseComes) {
  Start(3);
  const auto sent = InviteBoth();
  const auto his = Accepts(bruno);
  const auto hers = Accepts(carla);
  StepSeconds(6);  // the party's search for a fourth runs out
  const auto mine = Await(sent);
  ExpectOneMatch(mine, Await(his));
  ExpectOneMatch(mine, Await(hers));
  EXPECT_EQ(Seats(mine).Count(), 4);
  for (const auto& device : {anna, bruno, carla}) {
    EXPECT_TRUE(Seats(mine).Contains(device->userId));
    ExpectNoChallenge(*device);
  }
}

TEST_P(PartyChallenges, TooFewForTheTableFailTheSendAndFreeTheGuests) {
  // The same three players as above, but with a minimum of 4: when the search runs out, no bot
  // fills the gap and the send fails.
  Start(4);
  const auto sent = InviteBoth();
  const auto his = Accepts(bruno);
  const auto hers = Accepts(carla);
  StepSeconds(6);
  EXPECT_THROW(Await(sent), MatchNotFoundException);
  // Gives the cancellation time to reach the guests, whose pending accepts then fail as well.
  StepSeconds(1);
  EXPECT_TRUE(TakeError("Cannot find match in the time limit"));
  EXPECT_EQ(bruno->LastState(), ChallengeState::Cancelled);
  EXPECT_ANY_THROW(Await(his));
  EXPECT_ANY_THROW(Await(hers));
  while (TakeError("")) {
  }
  ExpectNoChallenge(*bruno);
}

}  // namespace
}  // namespace tresk::multiplayer
