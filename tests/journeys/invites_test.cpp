#include "support/journey/online.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// Anna invites Bruno to a table from the chooser, as the friends list would have her do.
class Invites : public testing::Test {
 protected:
  void SetUp() override {
    online.StartAtHome();
    brunoId = UserId(bruno);
  }
  void AnnaInvitesBruno(const std::string& table = "Table_1") {
    anna.Do("invite " + brunoId);
    anna.WaitFor("ChooseTablePanel");
    anna.Step(1);
    anna.Do("choose " + table);
    anna.WaitFor("Invite Sent Popup");
    bruno.WaitFor("InvitePopup");
    bruno.Step(1);
    EXPECT_TRUE(anna.Sees("Invite/Guest"));
  }
  /// Once the invite has ended, the chooser says so, and a table is a plain match again.
  void AnnaIsOnHerOwn() {
    anna.WaitFor("ChooseTablePanel");
    anna.Step(1);
    EXPECT_FALSE(anna.Sees("Invite/Guest"));
    anna.Do("choose Table_1");
    anna.WaitFor("JoinRoomSpinner");
    EXPECT_FALSE(anna.Sees("Invite Sent Popup"));
    // Leaving a search is another journey.
    anna.Kill();
  }
  /// Anna searches a four-seat table, the answer of her entry into its matchmaking stalled, when
  /// Bruno invites her to Table_1.
  void BrunoInvitesAnnaAsSheSearches() {
    const std::string annaId = UserId(anna);
    anna.Do("stall AddMatchmaker 1");
    anna.Do("choose TableS_1");
    anna.WaitFor("JoinRoomSpinner");
    bruno.Do("invite " + annaId);
    bruno.WaitFor("ChooseTablePanel");
    bruno.Step(1);
    bruno.Do("choose Table_1");
    bruno.WaitFor("Invite Sent Popup");
  }

  /// Both sit at `table` from Anna's challenge, and the server goes away mid-hand and comes back
  /// without the match: each is told so and brought home; Anna's coins as the server had them
  /// before the challenge.
  int ChallengeCutByTheServer(const std::string& table) {
    const int before = online.ServerCoins()[0];
    AnnaInvitesBruno(table);
    bruno.Tap("Accept");
    for (Player* player : online.All()) player->WaitFor("GameTablePanel");
    online.PlayMoves(2);
    for (Player* player : online.All()) {
      player->Expect("onnect");
      // The server that comes back has no match to rejoin.
      for (const char* text : {"Match not found", "JoinMatchAsync", "Cannot rejoin match"}) {
        player->Expect(text);
      }
    }
    online.server.Kill();
    for (Player* player : online.All()) player->Step(2);
    online.server.Start();
    for (Player* player : online.All()) {
      player->WaitFor("Toast/Plate/Message");
      // The one goes home, the other to the tables, and back from there.
      for (int tries = 0; tries < 100 && !player->Sees("New Home"); ++tries) {
        if (player->CanTap("ChooseTablePanel/Back")) player->Tap("ChooseTablePanel/Back");
        player->Step(0.2);
      }
      player->WaitFor("New Home");
      EXPECT_FALSE(player->Sees("GameTablePanel"));
    }
    return before;
  }

  Online online{2};
  Player& anna = online[0];
  Player& bruno = online[1];
  std::string brunoId;
};

TEST_F(Invites, AnAcceptedInviteSeatsBothAtOneTable) {
  AnnaInvitesBruno();
  bruno.Tap("Accept");
  anna.WaitFor("GameTablePanel");
  bruno.WaitFor("GameTablePanel");
  const List<Json> turns = online.Turns();
  EXPECT_EQ(turns[0]["seats"], turns[1]["seats"]);
  // Each badge across the table names the other player, as a matchmade table does.
  const std::string annaName = anna.Text("Near/Badge/Plate/Name");
  const std::string brunoName = bruno.Text("Near/Badge/Plate/Name");
  EXPECT_NE(annaName, brunoName);
  EXPECT_EQ(bruno.Text("Far/Badge/Plate/Name"), annaName);
  EXPECT_EQ(anna.Text("Far/Badge/Plate/Name"), brunoName);
  // Leaving in the middle of a match is another journey.
  anna.Kill();
  bruno.Kill();
}

// At a table of four the invited partner sits across, named there and on the side of the two on
// the hand's sheet, as the rivals are on theirs: the party's ticket carries the names of both.
TEST_F(Invites, AnInvitedPartnerIsNamedAcrossTheTableAndOnTheSheetsSideOfTheTwo) {
  AnnaInvitesBruno("TableS_1");
  bruno.Tap("Accept");
  anna.WaitFor("GameTablePanel");
  bruno.WaitFor("GameTablePanel");
  const std::string annaName = anna.Text("Near/Badge/Plate/Name");
  const std::string brunoName = bruno.Text("Near/Badge/Plate/Name");
  EXPECT_EQ(anna.Text("Far/Badge/Plate/Name"), brunoName);
  EXPECT_EQ(bruno.Text("Far/Badge/Plate/Name"), annaName);
  online.PlayHand();
  EXPECT_EQ(anna.Text("Sides/Ours/Names"), "You\n" + brunoName);
  EXPECT_EQ(bruno.Text("Sides/Ours/Names"), "You\n" + annaName);
  EXPECT_THAT(anna.Text("Sides/Theirs/Names"), testing::HasSubstr("\n")) << "two rivals";
  anna.Kill();
  bruno.Kill();
}

// The invite carries the inviter's name alone: the guest's card shows her as her profile has her,
// at her level rather than at the first.
TEST_F(Invites, TheGuestsCardShowsTheInviterAtHerLevel) {
  const std::string annaId = UserId(anna);
  for (Player* player : online.All()) player->Kill();
  online.server.Kill();
  online.server.WriteDevelopers({annaId});
  online.server.Start();
  online.StartAtHome();
  const Json added = Json::Parse(
      anna.Do(R"(call Developer_AddCurrency {"id":"currency.level","amount":2})")["answer"]
          .AsString());
  ASSERT_EQ(added["result"], Json("ok")) << added.ToString();
  AnnaInvitesBruno();
  bruno.Step(1);
  EXPECT_EQ(bruno.Text("Inviter/Badge/Lines/Experience/Level"), "3");
  bruno.Tap("Decline");
  bruno.WaitUntilGone("InvitePopup");
  // A level gained since: the next invite shows it, where Bruno's game showed her as it had read
  // her for the first.
  anna.WaitFor("ChooseTablePanel");
  anna.Step(1);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(1);
  anna.Do(R"(call Developer_AddCurrency {"id":"currency.level","amount":1})");
  AnnaInvitesBruno();
  bruno.Step(1);
  EXPECT_EQ(bruno.Text("Inviter/Badge/Lines/Experience/Level"), "4");
  bruno.Tap("Decline");
  bruno.WaitUntilGone("InvitePopup");
}

// Asked for while another screen is still on its way in, the chooser waits for it, as a tap in the
// friends list could come only once that screen had settled.
TEST_F(Invites, AnInviteAskedForWhileAScreenOpensWaitsForIt) {
  anna.Tap("Settings");
  anna.Do("invite " + brunoId);
  anna.WaitFor("ChooseTablePanel");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("Invite/Guest"));
}

TEST_F(Invites, ADeclinedInviteTakesTheSenderBackToTheChooser) {
  AnnaInvitesBruno();
  bruno.Tap("Decline");
  bruno.WaitUntilGone("InvitePopup");
  anna.WaitUntilGone("Invite Sent Popup");
  anna.WaitFor("ChooseTablePanel");
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
  AnnaIsOnHerOwn();
}

TEST_F(Invites, AWithdrawnInviteLeavesTheGuest) {
  AnnaInvitesBruno();
  anna.Tap("Cancel");
  anna.WaitUntilGone("Invite Sent Popup");
  bruno.WaitUntilGone("InvitePopup");
  EXPECT_FALSE(bruno.Sees("GameTablePanel"));
  AnnaIsOnHerOwn();
}

TEST_F(Invites, AnUnansweredInviteExpiresOnBothSides) {
  AnnaInvitesBruno();
  anna.Step(21);
  anna.WaitUntilGone("Invite Sent Popup");
  bruno.WaitUntilGone("InvitePopup");
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
  EXPECT_FALSE(bruno.Sees("GameTablePanel"));
  AnnaIsOnHerOwn();
}

// The invite runs out while Anna has left the chooser for another screen: nothing is drawn on the
// chooser that she left, and back on it the invite is over.
TEST_F(Invites, AnInviteThatEndsWhileTheChooserIsLeftShowsItOverOnTheWayBack) {
  AnnaInvitesBruno();
  anna.Do("open Store");
  anna.WaitFor("Store");
  anna.Step(22);
  bruno.WaitUntilGone("InvitePopup");
  anna.Back();
  AnnaIsOnHerOwn();
}

// Bruno accepts as soon as the invite shows, while its popup is still on its way in, and his
// device fails to join the invite's party: the popup goes, with a word, rather than stay with
// neither a button nor a countdown.
TEST_F(Invites, AnInviteThatCannotBeAcceptedClosesItsPopup) {
  bruno.Tap("Training");
  bruno.WaitFor("TrainingPanel");
  for (const char* text :
       {"while calling Api", "ConnectionError:", "[MULTIPLAYER] Unknown exception"}) {
    bruno.Expect(text);
  }
  bruno.Do("fail JoinParty");
  anna.Do("invite " + brunoId);
  anna.WaitFor("ChooseTablePanel");
  anna.Step(1);
  anna.Do("choose Table_1");
  bruno.Tap("Accept");
  bruno.WaitUntilGone("InvitePopup");
  EXPECT_EQ(bruno.Text("Toast"), "CONNECTION ERROR");
  EXPECT_TRUE(bruno.Sees("TrainingPanel"));
  anna.WaitUntilGone("Invite Sent Popup");
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
}

// Cut off as he accepts, Bruno would wait under the join's spinner, with nothing to tap, until the
// network came back: the accept gives up after the invite's own life, and he is home again.
TEST_F(Invites, AnInviteAcceptedWhileCutOffGivesUpAndLeavesTheGuestHome) {
  AnnaInvitesBruno();
  // The socket's tries to reach the server are all that may be logged: nothing is a fault.
  bruno.Expect("ConnectionError: Cannot connect");
  bruno.Do("offline");
  bruno.Tap("Accept");
  bruno.WaitFor("JoinRoomSpinner");
  bruno.Step(21);
  bruno.WaitUntilGone("JoinRoomSpinner");
  bruno.WaitUntilGone("InvitePopup");
  EXPECT_EQ(bruno.Text("Toast"), "CONNECTION ERROR");
  EXPECT_TRUE(bruno.CanTap("New Home/Screen/Body/Room/Play"));
  EXPECT_FALSE(bruno.Sees("GameTablePanel"));
  anna.WaitUntilGone("Invite Sent Popup");
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
}

// Anna's match comes to Bruno just as his socket drops, and it cannot connect again: his join, and
// the turning down of the invite that follows it, would wait for the socket until the invite's own
// life ran out; he is told at the table's search limit, and no seat is held for him afterwards.
TEST_F(Invites, AMatchThatComesAsTheGuestsSocketDropsIsWaitedForNoLongerThanTheSearchsTimeLimit) {
  AnnaInvitesBruno();
  for (const char* text :
       {"onnect", "while calling Api", "MatchNotFoundException",
        "Exception while waiting for challenge matchmaking", "[MULTIPLAYER] Unknown exception"}) {
    bruno.Expect(text);
  }
  bruno.Do("late JoinMatch");
  bruno.Tap("Accept");
  bruno.WaitFor("JoinRoomSpinner");
  bruno.Step(1);
  DropTheSocketAsTheAnswerComes(bruno, "JoinMatch", [&] { return bruno.Sees("JoinRoomSpinner"); });
  bruno.WaitUntilGone("InvitePopup");
  EXPECT_EQ(bruno.Text("Toast"), "CONNECTION ERROR");
  EXPECT_TRUE(bruno.CanTap("New Home/Screen/Body/Room/Play"));
  EXPECT_FALSE(SitsAtATableOnceTheSocketIsBack(bruno));
  anna.Kill();
}

// At a four-seat table the two look for the other two seats together, and the match found comes to
// Anna just as her socket drops, and it cannot connect again: her join would wait for the socket
// under the spinner until it came back, and then seat her late; she is told at the table's search
// limit, and no seat is held for her afterwards.
TEST_F(Invites, TheSendersMatchFoundAsHerSocketDropsIsWaitedForNoLongerThanTheSearchsTimeLimit) {
  AnnaInvitesBruno("TableS_1");
  for (const char* text : {"onnect", "while calling Api", "MatchNotFoundException"}) {
    anna.Expect(text);
  }
  anna.Do("late JoinMatch");
  bruno.Tap("Accept");
  for (double waited = 0; waited < 10 && !bruno.Sees("GameTablePanel"); waited += 0.5) {
    bruno.Step(0.5);
  }
  DropTheSocketAsTheAnswerComes(anna, "JoinMatch", [&] { return anna.Sees("JoinRoomSpinner"); });
  EXPECT_EQ(anna.Text("Toast"), "CONNECTION ERROR");
  EXPECT_FALSE(SitsAtATableOnceTheSocketIsBack(anna));
  bruno.Kill();
}

// Bruno accepts, and Anna's socket drops just as she makes the match for the two of them, and it
// cannot connect again: the making would wait for the socket, under the invite's popup that has
// nothing left to tap, until it came back; she is told at the table's search limit, and no match is
// held for her afterwards. Bruno is told at once that the invite is called off, where he waited out
// its 20-s life under the spinner and was then told of a connection error, his own being fine.
TEST_F(Invites, TheSendersMatchMadeAsHerSocketDropsIsWaitedForNoLongerThanTheSearchsTimeLimit) {
  AnnaInvitesBruno();
  for (const char* text : {"onnect", "while calling Api", "MatchNotFoundException"}) {
    anna.Expect(text);
  }
  // Her party goes with her connection, and with it the invite that Bruno had accepted.
  for (const char* text : {"Exception while waiting for challenge matchmaking", "TaskCancelled",
                           "[MULTIPLAYER] Unknown exception"}) {
    bruno.Expect(text);
  }
  anna.Do("late CloseParty");
  bruno.Tap("Accept");
  anna.Step(0.5);
  double waited = 0;
  Optional<double> brunoTold;
  DropTheSocketAsTheAnswerComes(anna, "CloseParty", [&] {
    if (!brunoTold && !bruno.Sees("JoinRoomSpinner")) {
      brunoTold = waited;
      EXPECT_EQ(bruno.Text("Toast"), "INVITE CANCELLED");
    }
    waited += 0.5;
    return anna.Sees("Invite Sent Popup");
  });
  EXPECT_EQ(anna.Text("Toast"), "CONNECTION ERROR");
  EXPECT_LE(brunoTold.ValueOr(99), 1) << "Bruno, once Anna's connection has closed";
  bruno.WaitUntilGone("JoinRoomSpinner");
  EXPECT_FALSE(SitsAtATableOnceTheSocketIsBack(anna));
  bruno.Kill();
}

// Anna sends the invite with the network away: its send waits for the socket. Her invite runs out,
// or she calls it off, and its popup goes, where it stayed, its button doing nothing, until the
// network came back; Bruno is not invited once it is back.
TEST_F(Invites, AnInviteSentOfflineThatRunsOutOrIsCalledOffClosesItsPopup) {
  anna.Expect("onnect");
  for (const bool callOff : {false, true}) {
    anna.Do("invite " + brunoId);
    anna.WaitFor("ChooseTablePanel");
    anna.Step(1);
    anna.Do("offline");
    anna.Do("choose Table_1");
    anna.WaitFor("Invite Sent Popup");
    if (callOff) {
      anna.Step(1);
      anna.Tap("Cancel");
    } else {
      anna.Step(21);
      EXPECT_EQ(anna.Text("Toast"), "INVITE EXPIRED");
    }
    anna.Step(1);
    EXPECT_FALSE(anna.Sees("Invite Sent Popup")) << (callOff ? "called off" : "run out");
    EXPECT_TRUE(anna.CanTap("Table_1/PlayNow"));
    anna.Do("online");
    bool invited = false;
    for (int frame = 0; frame < 40; ++frame) {
      anna.Step(0.25);
      invited = invited || bruno.Sees("InvitePopup");
    }
    EXPECT_FALSE(invited) << (callOff ? "called off" : "run out");
    EXPECT_FALSE(anna.Sees("Invite Sent Popup"));
    anna.Back();
    anna.WaitFor("New Home");
  }
}

// Both are seated, but Bruno's start of the match fails: the spinner that his accept opened goes
// with the popup, rather than stay over his screen with nothing to tap.
TEST_F(Invites, AnAcceptedInviteWhoseMatchCannotStartLeavesTheGuestWhereHeWas) {
  AnnaInvitesBruno();
  for (const char* text : {"while calling Api", "ConnectionError:"}) bruno.Expect(text);
  bruno.Do("fail StartMatch 1");
  bruno.Tap("Accept");
  bruno.WaitFor("JoinRoomSpinner");
  bruno.WaitUntilGone("JoinRoomSpinner");
  bruno.WaitUntilGone("InvitePopup");
  EXPECT_FALSE(bruno.Sees("GameTablePanel"));
  EXPECT_TRUE(bruno.CanTap("New Home/Screen/Body/Room/Play"));
  anna.Kill();
}

// The table's price has gone up on the server since the devices read it, so the server refuses
// Bruno's start of the invite's match: the toast tells him, and no error of the game's is logged,
// which would fail the journey.
TEST_F(Invites, AnAcceptedInviteWhoseStartTheServerRefusesIsToldByTheToast) {
  for (Player* player : online.All()) player->Do("stall readConfigObjects");
  online.server.Kill();
  online.SetTable("Table_1", R"({"bet": {"type": "Coins", "value": 5000}})");
  AnnaInvitesBruno();
  bruno.Tap("Accept");
  bruno.WaitUntilGone("InvitePopup");
  EXPECT_EQ(bruno.Text("Toast"), "SOMETHING WENT WRONG...");
  EXPECT_FALSE(bruno.Sees("GameTablePanel"));
  anna.Kill();
}

// Anna is searching a table of her own when Bruno's invite comes: her spinner turns it down, and
// Bruno calls it off while her answer is on its way. Its end, told to her as well, must leave her
// search alone rather than end it under a spinner with nothing to tap.
TEST_F(Invites, AnInviteThatEndsWhileTheGuestSearchesLeavesHerSearchAlone) {
  anna.Do("stall Multiplayer_DeclineChallenge 1");
  BrunoInvitesAnnaAsSheSearches();
  bruno.Step(1);
  bruno.Tap("Cancel");
  bruno.WaitUntilGone("Invite Sent Popup");
  anna.Step(2);
  anna.Do("heal");
  anna.WaitFor("GameTablePanel");
}

// When her device cannot turn the invite down, it withdraws her from the matchmaker as well: her
// search ends, and so does its spinner, which would otherwise stay with nothing to tap.
TEST_F(Invites, ASearchEndedByAnInviteThatCouldNotBeTurnedDownLeavesTheChooser) {
  for (const char* text : {"while calling Api", "Arranged failure", "TaskCancelled"}) {
    anna.Expect(text);
  }
  anna.Do("fail Multiplayer_DeclineChallenge 1");
  BrunoInvitesAnnaAsSheSearches();
  anna.Step(2);
  anna.Do("heal");
  anna.WaitUntilGone("JoinRoomSpinner");
  EXPECT_TRUE(anna.CanTap("TableS_1/PlayNow"));
}

TEST(InvitesOfAShortLife, AnInviteThatRunsOutOnTheServerFirstIsToldOnceAndIsNoFault) {
  Online online{2};
  online.server.WriteConfig("multiplayer_server.json", R"({"type": "multiplayerServer",
      "serverOnly": true, "content": {"fullTableWait": 3, "joinGrace": 10, "abandonedAfter": 120,
      "inviteExpiration": 8, "clubChallengeExpiration": 8, "migrateAtMove": 0}})");
  online.server.Start();
  online.StartAtHome();
  Player& anna = online[0];
  Player& bruno = online[1];
  anna.Do("invite " + UserId(bruno));
  anna.WaitFor("ChooseTablePanel");
  anna.Step(1);
  anna.Do("choose Table_1");
  anna.WaitFor("Invite Sent Popup");
  bruno.WaitFor("InvitePopup");
  anna.Step(8.5);
  EXPECT_FALSE(anna.Sees("Invite Sent Popup")) << "the server's life of 8 s, not the popup's 20 s";
  anna.WaitUntilGone("Invite Sent Popup");
  EXPECT_EQ(anna.Text("Toast"), "INVITE EXPIRED");
  bruno.WaitUntilGone("InvitePopup");
  EXPECT_EQ(bruno.Text("Toast"), "INVITE EXPIRED");
  anna.WaitFor("ChooseTablePanel");
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
}

// An invitation that comes while a store card's purchase is on its way opens over the store, which
// stays on under it: the card's wait, out of sight under the invitation, has the screen's spinner
// in its place until the answer comes, and the invitation then takes the taps.
TEST_F(Invites, AnInviteOverTheStoreWhileACardsPurchaseIsOnItsWayShowsTheSpinnerOverIt) {
  const std::string annaId = UserId(anna);
  BuyTokensWithTheCompletionHeld(anna);
  anna.WaitFor("tokens_1/Buy/Wait");
  EXPECT_FALSE(anna.Sees("LoadingScreen"));
  bruno.Do("invite " + annaId);
  bruno.WaitFor("ChooseTablePanel");
  bruno.Step(1);
  bruno.Do("choose Table_1");
  bruno.WaitFor("Invite Sent Popup");
  anna.WaitFor("InvitePopup");
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/invite-over-store-wait.png");
  ASSERT_TRUE(anna.Sees("Store")) << "the store went from under the invitation";
  EXPECT_TRUE(anna.Sees("LoadingScreen")) << "the card's wait under the invitation, no spinner";
  anna.Do("heal");
  ASSERT_TRUE(anna.SeesWithin("Toast/Plate", 10));
  EXPECT_FALSE(anna.Sees("LoadingScreen"));
  anna.Tap("Decline");
  anna.WaitUntilGone("InvitePopup");
  EXPECT_TRUE(anna.Sees("Store"));
}

// A challenge at the Osteria, which is free, cost nothing: when the server loses it mid-hand, home
// offers nothing back.
TEST_F(Invites, AFreeChallengeThatTheServerLostOffersNothingBack) {
  const int before = ChallengeCutByTheServer("Table_0");
  anna.WaitFor("New Home/TeamButton");
  EXPECT_FALSE(anna.SeesWithin("RefundTablePopup", 3));
  EXPECT_EQ(online.ServerCoins()[0], before);
}

// A challenge at a table with an entry offers that entry back, and gives it.
TEST_F(Invites, APaidChallengeThatTheServerLostOffersItsEntryBack) {
  const int before = ChallengeCutByTheServer("Table_1");
  AtTheRefundsOffer(anna);
  anna.Shot("/tmp/tresk/build/refund_challenge.png");
  EXPECT_EQ(anna.Text("RefundCoins/Amount"), "100");
  EXPECT_EQ(online.ServerCoins()[0], before - 100);
  TakeTheRefund(anna);
  EXPECT_EQ(online.ServerCoins()[0], before);
}

}  // namespace
}  // namespace tresk
