/*
 * Checks the scoring of matchmaking queries on its own, then plays out whole scenes between the
 * peers anna, bruno and carla and a server: search, match, moves, turn clock, challenges,
 * rematches and table chat. A scene acts through a peer, lets the server work with Pass(seconds),
 * and only then looks at what arrived; Pass(0) delivers without a wait. Table messages travel
 * under a number: 8 carries moves, 20 begins a turn, 27 is a tick of its clock, 56 asks for moves
 * again, and -1 brings a refused message back. Take removes the messages it returns, so a later
 * look at the same number, or at states, sees only what is new or was not yet asked for.
 */
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "server/core/refusals.h"
#include "server/multiplayer/matches.h"
#include "server/multiplayer/query.h"
#include "server/online_peers.h"
#include "server/players/player.h"

namespace tresk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(MatchmakerQuery, ScoresAndRefuses) {
  const server::Properties anna = {.strings = {{"club", "c7"}, {"blocked", "u1 u2"}, {"none", ""}},
                                   .numbers = {{"league", 5}}};
  // An empty Optional means that the query refuses these properties, which is not the same as a
  // score of 0: "*" accepts anyone but earns nothing. A term with + must hold, one with - must
  // not, and a bare term only adds to the score. A term that holds adds its boost, or 1 without
  // one. In the boosted case league is 5, so the first term gives 10, >=6 fails and gives 0
  // without refusing, and >-1 gives 8, together 18.
  const std::pair<const char*, Optional<int>> cases[] = {
      {"*", 0},
      {"+properties.club:c7", 1},
      {"+label.properties.club:c8", {}},
      {"+properties.missing:1", {}},
      {"-properties.blocked:/.*u2.*/", {}},
      {"-properties.blocked:/.*u3.*/ -properties.none:", 0},
      {"properties.league:5^10 properties.league:>=6^9 +properties.league:>-1^8", 18},
      {"+properties.league:<5", {}},
      {"+properties.league:<=5.5", 1},
  };
  for (const auto& [text, score] : cases) {
    EXPECT_EQ(server::Query::Parse(text).Score(anna), score) << text;
  }
  // Text that cannot be read as a query has to throw rather than score as no match, so that a
  // mistaken query reaches the caller as a bad request. The cases include a term without the
  // properties prefix, one without a value, a comparison and a boost that are not numbers, and a
  // pattern that is never closed.
  for (const char* text : {"club:c7", "+properties.club", "properties.a:>x", "properties.a:1^b",
                           "properties.a:/.*b", "'; DROP TABLE accounts"}) {
    EXPECT_THROW(server::Query::Parse(text), server::BadRequest) << text;
  }
}

TRESK_OVER_BOTH_TRANSPORTS(Multiplayer);

TEST_P(Multiplayer, TicketsThatFitMeetAndBotsFillTheRest) {
  const auto ticket = Search(anna, "a", 4);
  Search(carla, "b", 4);
  Search(bruno, "a", 4);
  // One second is too short for a table of four with two fitting tickets; by four seconds in all,
  // the two are matched without the missing players.
  Pass(1);
  EXPECT_THAT(anna->matched, IsEmpty());

  Pass(3);
  ASSERT_EQ(anna->matched.Count(), 1);
  EXPECT_THAT(carla->matched, IsEmpty());
  EXPECT_EQ(anna->matched[0].Ticket, ticket);
  // Users stand in the order of their searches, so Bruno is second although Carla searched between
  // him and Anna. His Self has to be that same entry, not Anna's.
  EXPECT_EQ(bruno->matched[0].Self.Presence, bruno->matched[0].Users[1].Presence);
  EXPECT_EQ(bruno->matched[0].Self.Presence.UserId, bruno->user->Id());

  Join(anna);
  const auto label = Json::Parse(anna->match.Label);
  EXPECT_NE(label["seed"].AsInt(), 0);
  // The order has an entry for each of the four seats; the two without a player hold empty
  // strings.
  EXPECT_EQ(label["playerOrder"], Json::Array({anna->user->Id(), bruno->user->Id(), "", ""}));
  // Carla's ticket did not fit, so knowing the match's id is not enough to get in.
  EXPECT_EQ(StatusOf(carla->socket->JoinMatchAsync(anna->match.Id, {})), 403);
}

// A part-full table waits for whoever is still coming: counted from the last to come, and from the
// first no longer than the devices search.
TEST_P(Multiplayer, ThoseWhoComeWhileAFourSeatTableWaitsMeetAtIt) {
  Search(anna, "a", 4);
  Pass(1.5);
  Search(bruno, "a", 4);
  // Anna came at 0 s and Bruno at 1.5 s, so it is now 2.9 s. Anna alone has waited long, but
  // Bruno's arrival only 1.4 s ago still holds the table open. Carla joins at 2.9 s, and by 3.9 s
  // all three are matched.
  Pass(1.4);
  EXPECT_THAT(anna->matched, IsEmpty());
  Search(carla, "a", 4);
  Pass(0);
  EXPECT_THAT(anna->matched, IsEmpty()) << "carla came within the wait";
  Pass(1);
  ASSERT_EQ(anna->matched.Count(), 1);
  ASSERT_EQ(carla->matched.Count(), 1);
  EXPECT_EQ(anna->matched[0].MatchId, carla->matched[0].MatchId);
  EXPECT_EQ(anna->matched[0].Users.Count(), 3);
}

TEST_P(Multiplayer, EachPlayersCelebrationComesFromTheServerWhateverTheDeviceSays) {
  server.Run(bruno->user->Id(),
             [](server::Call& call) { server::Player(call).SetData("treskAnimation", "2"); });
  Search(anna, "a");
  Search(bruno, "a");
  Pass(3);
  ASSERT_EQ(anna->matched.Count(), 1);
  for (const auto& user : anna->matched[0].Users) {
    const bool isBruno = user.Presence.UserId == bruno->user->Id();
    // The fallback of -1 is neither expected value, so a property that is missing altogether fails
    // here instead of passing for Anna's 0.
    EXPECT_EQ(user.NumericProperties.GetOr("treskAnimation", -1), isBruno ? 2 : 0);
  }
}

TEST_P(Multiplayer, MovesWaitForEverySeatAndTheFirstOfAnIdStands) {
  const std::string first = R"(["",1,null,"AA==","guid-a"])";
  const std::string rival = R"(["",1,null,"BB==","guid-b"])";
  Search(anna, "a");
  Search(bruno, "a");
  // Without a third argument two searchers are enough, and the match is made with no wait for
  // more.
  Pass(0);
  Join(anna);
  anna->Send(8, first);
  Pass(1);
  // Bruno has a seat but has not joined, so the server holds Anna's move back, even from Anna
  // herself. It goes to both once he joins.
  EXPECT_THAT(anna->Take(8), IsEmpty());

  Join(bruno);
  Pass(0);
  EXPECT_THAT(anna->Take(8), ElementsAre(first));
  EXPECT_THAT(bruno->Take(8), ElementsAre(first));

  // Carla borrows the match without having joined it. Her move must not reach the table, which the
  // empty states at the end confirm.
  carla->match = anna->match;
  carla->Send(8, R"(["",2,null,"CC==","guid-c"])");
  // The rival claims id 1, which Anna's move already holds, so it returns to Bruno alone. The
  // unreadable text after it is dropped without a refusal, and the messages numbered -2 and 27,
  // which the server itself sends, are not passed on from a player.
  bruno->Send(8, rival);
  bruno->Send(8, "garbage");
  bruno->Send(-2, R"(["elsewhere"])");
  bruno->Send(27, R"(["",1,0])");
  bruno->Send(56, R"(["",1,0])");
  // Sending the very same move again is not a rival: Anna gets no refusal, and Bruno sees just one
  // copy of it, the one his request under 56 brings.
  anna->Send(8, first);
  Pass(0);
  EXPECT_THAT(bruno->Take(-1), ElementsAre(rival));
  EXPECT_THAT(bruno->Take(8), ElementsAre(first));
  EXPECT_THAT(anna->Take(8), ElementsAre(first));
  EXPECT_THAT(anna->states, IsEmpty());
  EXPECT_THAT(bruno->states, IsEmpty());
}

TEST_P(Multiplayer, RestoredMovesComeByIdWithTheirSendersAndTheMatchIsLeftOnDisconnect) {
  SeatAnnaAndBruno();
  const std::string third = R"(["",3,null,null,"guid-3"])";
  const std::string first = R"(["",1,"x",null,"guid-1"])";
  const std::string second = R"(["",2,null,"AQI=","guid-2"])";
  // The moves are sent with ids 3, 1, 2, so that an answer in order of arrival would differ from
  // one in order of id.
  anna->Send(8, third);
  bruno->Send(8, first);
  anna->Send(8, second);
  Pass(0);
  anna->states.Clear();
  bruno->states.Clear();

  const std::string rival = R"(["",3,null,null,"guid-x"])";
  // With 1 as its last number the request brings back moves 2 and 3 but not move 1, which is
  // Bruno's. With 0 there, further down, all three come.
  anna->Send(56, R"(["",0,1])");
  bruno->Send(8, rival);
  Pass(0);
  const auto restored = anna->states;
  ASSERT_EQ(restored.Count(), 2);
  EXPECT_EQ(restored[0].State, second);
  // A restored move carries the presence of whoever first sent it. The rival for id 3 was Bruno's,
  // so Anna's name on the third move also shows that he did not replace it.
  EXPECT_EQ(restored[0].UserPresence->UserId, anna->user->Id());
  EXPECT_EQ(restored[1].State, third);
  EXPECT_EQ(restored[1].UserPresence->UserId, anna->user->Id());
  EXPECT_THAT(bruno->Take(-1), ElementsAre(rival));

  anna->states.Clear();
  bruno->states.Clear();
  anna->Send(56, R"(["",0,0])");
  Pass(0);
  EXPECT_EQ(anna->Take(8), List<std::string>({first, second, third}));
  EXPECT_EQ(anna->states.Count(), 0);

  HangUp(bruno->user);
  anna->Send(20, R"(["",1,3])");
  Pass(1);
  const auto ticks = anna->Take(27).Select(Json::Parse);
  ASSERT_FALSE(ticks.IsEmpty());
  // The fourth field of a tick is a string that itself holds a JSON array, hence the second parse.
  // Bruno never left the match by a call; losing his connection was enough to take him off the
  // list.
  EXPECT_EQ(Json::Parse(ticks.Last()[3].AsString()), Json::Array({anna->user->Id()}));
}

TEST_P(Multiplayer, AMoveNoClientCanDecodeIsRefusedAndHoldsNoId) {
  SeatAnnaAndBruno();
  // Each text is readable JSON with one field wrong: data that is not base64 or lacks its padding,
  // a field of the wrong type, or an id that is a string, a fraction, zero or too large. The last
  // id is 2^32 + 2, which would become 2 if it were cut to 32 bits.
  for (const std::string garbage :
       {R"(["",2,null,"not base64!","guid-x"])", R"(["",2,null,"AAA","guid-x"])",
        R"(["",2,7,null,"guid-x"])", R"(["",2,null,[1],"guid-x"])", R"(["",2,null,null,9])",
        R"(["","2",null,null,"guid-x"])", R"(["",2.5,null,null])", R"(["",0,null,null])",
        R"(["",4294967298,null,null])"}) {
    bruno->Send(8, garbage);
    Pass(0);
    // Unlike text that is not JSON, such a move comes back to its sender, and nobody else hears of
    // it. Looking after each one keeps a failure tied to the text that caused it.
    EXPECT_THAT(bruno->Take(-1), ElementsAre(garbage));
    EXPECT_THAT(anna->states, IsEmpty()) << garbage;
    EXPECT_THAT(bruno->states, IsEmpty()) << garbage;
  }

  // Most of the refused moves named id 2. Had one of them taken the id, this move would come back
  // to Anna as a rival. The bare move shows that four fields are enough and that both contents may
  // be null.
  const std::string real = R"(["",2,"{}","AA==","guid-a"])";
  const std::string bare = R"(["",3,null,null])";
  anna->Send(8, real);
  anna->Send(8, bare);
  Pass(0);
  EXPECT_THAT(bruno->Take(8), ElementsAre(real, bare));
  EXPECT_THAT(anna->Take(-1), IsEmpty());
}

TEST_P(Multiplayer, TheTurnClockFallsToZeroAndNamesWhoIsPresent) {
  SeatAnnaAndBruno();
  anna->Send(20, R"(["",1,3])");
  Pass(1);
  // Bruno announces the same turn one second later. His message is passed on, so Anna holds two
  // under 20, but it must not start the clock anew: the ticks still run 2, 1, 0 from Anna's.
  bruno->Send(20, R"(["",1,3])");
  Await(bruno->socket->LeaveMatchAsync(bruno->match));
  Pass(5);

  EXPECT_EQ(anna->Take(20).Count(), 2);
  const auto ticks = anna->Take(27).Select(Json::Parse);
  const auto turnAndTime = [](const Json& tick) {
    return Format("{0}:{1}", tick[1].AsInt(), tick[2].AsInt());
  };
  // The time-up again, three seconds on, for as long as the turn goes no further.
  EXPECT_THAT(ticks.Select(turnAndTime), ElementsAre("1:2", "1:1", "1:0", "1:0"));
  EXPECT_EQ(Json::Parse(ticks.Last()[3].AsString()), Json::Array({anna->user->Id()}));

  anna->Send(20, R"(["",2,3])");
  Pass(4);
  EXPECT_THAT(anna->Take(27).Select(Json::Parse).Select(turnAndTime),
              ElementsAre("2:2", "2:1", "2:0"));
  // This stops the clock. The turn reached 0 at 3 s and 4 s have passed, so its time-up would
  // otherwise come again at 6 s, well within the next five seconds.
  anna->Send(28, R"(["",10])");
  Pass(5);
  EXPECT_THAT(anna->Take(27), IsEmpty());
}

// A server clock set back, as a time server may do, holds no turn up; one set on ends it at once.
TEST_P(Multiplayer, TheTurnClockRunsOnWhenTheServersClockIsSetBackOrOn) {
  SeatAnnaAndBruno();
  // Gives the time in the latest tick since the last look. With no tick at all it gives -1, so a
  // clock that stands still cannot be taken for one that has run out.
  const auto timeLeft = [&] {
    const auto ticks = anna->Take(27);
    return ticks.IsEmpty() ? -1 : Json::Parse(ticks.Last())[2].AsInt();
  };
  anna->Send(20, R"(["",1,20])");
  Pass(1);
  // The clock goes back a minute after one second of a 20 second turn. Five seconds later 14 must
  // be left, 20 less the 6 that truly passed; time taken from the date alone would leave far more.
  Clock::SetUtcTicks((DateTime::UtcNow() - TimeSpan::FromSeconds(60)).Ticks());
  Pass(5);
  EXPECT_EQ(timeLeft(), 14);
  Pass(20);
  EXPECT_EQ(timeLeft(), 0);

  anna->Send(20, R"(["",2,20])");
  Pass(1);
  Clock::SetUtcTicks((DateTime::UtcNow() + TimeSpan::FromDays(7)).Ticks());
  Pass(1);
  EXPECT_EQ(timeLeft(), 0);
}

// The turns' log, for following a table by hand, writes from the clock's own tick too.
TEST_P(Multiplayer, TheTurnLogLeavesTheClockAndTheMovesAsTheyAre) {
  // The setting is written while the server is down and takes effect with its start. The restart
  // ends the peers' connections, so they connect again before they are seated.
  server.Stop();
  server.WriteConfig("multiplayer_server.json",
                     R"({"type": "multiplayerServer", "content": {"logTurns": true}})");
  server.Start();
  ConnectAll();
  SeatAnnaAndBruno();
  anna->Send(20, R"(["",1,3])");
  bruno->Send(20, R"(["",1,3])");
  anna->Send(8, R"(["",1,null,"AA==","guid-a"])");
  Pass(5);

  EXPECT_EQ(bruno->Take(8).Count(), 1);
  const auto ticks = bruno->Take(27).Select(Json::Parse);
  // Five seconds show the count down to 0 but end before the time-up is repeated at six.
  EXPECT_THAT(ticks.Select([](const Json& tick) { return tick[2].AsInt(); }), ElementsAre(2, 1, 0));
}

TEST_P(Multiplayer, AMigratedMatchKeepsItsAliasAndMoves) {
  server.Stop();
  server.WriteConfig("multiplayer_server.json",
                     R"({"type": "multiplayerServer", "content": {"migrateAtMove": 1}})");
  server.Start();
  ConnectAll();
  SeatAnnaAndBruno();
  const std::string alias = anna->match.Id;
  // With migrateAtMove at 1, this first move makes the server carry the match over to a new one.
  // The message under -2 gives its id in the first field.
  anna->Send(8, R"(["",1,null,"AA==","guid-a"])");
  Pass(0);

  const auto newId = Json::Parse(anna->Take(-2).First())[0].AsString();
  EXPECT_EQ(StatusOf(bruno->socket->JoinMatchAsync(alias, {})), 404);
  // The old id now finds nothing, but the new match keeps it in its label as the alias. Bruno's
  // match must be replaced before he sends again, since the move has to come out of the new match.
  bruno->match = Await(bruno->socket->JoinMatchAsync(newId, {}));
  EXPECT_EQ(Json::Parse(bruno->match.Label)["alias"], Json(alias));
  bruno->states.Clear();
  bruno->Send(56, R"(["",1,0])");
  Pass(0);
  EXPECT_EQ(bruno->Take(8).Count(), 1);
}

TEST_P(Multiplayer, AListedMatchWaitsOnceMoreForASplitPartyThenStarts) {
  const auto search = [&](const Ref<Peer>& peer, const Json& userIds) {
    const auto parameters = Json::Object({{"maxPlayers", 4}, {"query", "*"}});
    return Call(peer, "SearchMatchToJoin",
                Json::Object({{"userIds", userIds}, {"parameters", parameters}}))["matchId"]
        .AsString();
  };
  const auto party = Await(anna->socket->CreatePartyAsync(true, 2));
  Await(bruno->socket->JoinPartyAsync(party.Id));
  const auto id = search(anna, Json::Array({anna->user->Id(), bruno->user->Id()}));
  // The party of two and Carla make three of four seats, so her search is given the match already
  // listed instead of a new one.
  EXPECT_EQ(search(carla, Json::Array({carla->user->Id()})), id);
  const auto partners = Json::Object({{anna->user->Id(), "A"}, {bruno->user->Id(), "A"}});
  Await(anna->socket->JoinMatchAsync(id, {{"teamPreferences", partners.ToString()}}));
  Await(carla->socket->JoinMatchAsync(id, {}));
  Pass(3);
  // Bruno, named as Anna's partner, has not come, so after three seconds the match announces one
  // more wait under -4 rather than starting without him.
  EXPECT_EQ(anna->Take(-4).Count(), 1);

  Await(bruno->socket->JoinMatchAsync(id, {}));
  Pass(3);
  const auto order = Json::Parse(anna->Take(-3).First())["playerOrder"].Items();
  // Bruno joins last, yet takes the third seat and not the one beside Anna, because both are in
  // team A and partners sit with an opponent between them. The seat left over goes to a bot.
  EXPECT_THAT(order.Select([](const Json& seat) { return seat["playerId"].StringOr("bot"); }),
              ElementsAre(anna->user->Id(), carla->user->Id(), bruno->user->Id(), "bot"));
}

// Those who come to a listed match and go again do not hold the first who waits there: the match
// starts at the longest wait from her search, as a ticket's does, and not a while after the last.
TEST_P(Multiplayer, AListedMatchThatPlayersComeToAndLeaveStartsAtTheLongestWait) {
  const auto search = [&](const Ref<Peer>& peer) {
    const auto parameters = Json::Object({{"maxPlayers", 4}, {"query", "*"}});
    return Call(peer, "SearchMatchToJoin",
                Json::Object({{"userIds", Json::Array({peer->user->Id()})},
                              {"parameters", parameters}}))["matchId"]
        .AsString();
  };
  const double searched = Clock::Time();
  const auto id = search(anna);
  Await(anna->socket->JoinMatchAsync(id, {}));
  for (const auto& other : {bruno, carla}) {
    Pass(0.8);
    EXPECT_EQ(search(other), id);
    other->match = Await(other->socket->JoinMatchAsync(id, {}));
    Pass(0);
    Await(other->socket->LeaveMatchAsync(other->match));
  }
  const auto waited = [&] { return Clock::Time() - searched; };
  // Guards the test itself: the calls above also take time, and if they had used up nearly all of
  // the four seconds, the check just below, that no start has come yet, would say nothing.
  ASSERT_LT(waited(), 3.6);
  EXPECT_EQ(anna->Take(-3).Count(), 0);
  // Passes only what is left of the four seconds since Anna's search. A wait counted from Carla's
  // leaving would not be over by then.
  Pass(4 - waited());
  EXPECT_EQ(anna->Take(-3).Count(), 1) << "the longest wait, 4 s, after her search";
}

TEST_P(Multiplayer, AnInviteIsAcceptedDeclinedWithdrawnOrExpires) {
  auto invite = Invite(bruno);
  EXPECT_EQ(StatusOf(carla->socket->RpcAsync("Multiplayer_AcceptChallenge", invite.ToString())),
            403);
  Call(bruno, "Multiplayer_DeclineChallenge", invite);
  // The challenge has already been declined, so this withdrawal must succeed quietly. Bruno's news
  // below holds a single "Cancelled", which belongs to the second challenge.
  Call(anna, "Multiplayer_WithdrawChallenge", invite);

  invite = Invite(bruno);
  Call(anna, "Multiplayer_WithdrawChallenge", invite);
  // Accepting too late is answered with an error in the reply, while an outsider such as Carla
  // above is turned away with a status of 403.
  EXPECT_TRUE(Call(bruno, "Multiplayer_AcceptChallenge", invite).Contains("error"));

  Invite(bruno);
  Pass(20);

  invite = Invite(bruno);
  EXPECT_FALSE(Call(bruno, "Multiplayer_AcceptChallenge", invite).Contains("error"));
  Pass(0);

  // Four challenges were made: declined, withdrawn, left to expire and accepted. The one who did
  // not act is told of a refusal or a withdrawal, and both are told when the time runs out.
  EXPECT_EQ(bruno->ChallengeNews(250), List<std::string>::Repeat("Active", 4));
  EXPECT_THAT(anna->ChallengeNews(251), ElementsAre("Refused", "Expired"));
  EXPECT_THAT(bruno->ChallengeNews(251), ElementsAre("Cancelled", "Expired"));
  EXPECT_THAT(anna->ChallengeNews(252), ElementsAre("Started"));
  const Json challenger = bruno->user->Notified(252)[0]["playerData"][0];
  EXPECT_EQ(challenger["userId"], Json(anna->user->Id()));
  EXPECT_EQ(challenger["status"], Json("Accepted"));
  // What a party's ticket hands on for each member, whose own properties it does not carry.
  EXPECT_EQ(challenger["stringProperties"]["displayName"], challenger["displayName"]);
}

// A challenger whose connection closes once her guest has accepted, before their match has come to
// the party, calls the challenge off for him, where he waited for a match that nobody made; a match
// handed over to the party is his to play, whatever becomes of her connection.
TEST_P(Multiplayer, AChallengerGoneBeforeTheMatchReachesThePartyCallsTheChallengeOff) {
  // The first round ends before a match exists, the second after it has been handed to the party.
  // Carla challenges in the second because Anna's connection is closed in the first.
  for (const auto& challenger : {anna, carla}) {
    const bool handedOver = challenger == carla;
    const auto party = Await(challenger->socket->CreatePartyAsync(true, 2));
    const auto seat = Json::Object({{"userId", bruno->user->Id()}, {"index", 1}});
    Call(challenger, "Multiplayer_CreateChallenge",
         Json::Object({{"partyId", party.Id}, {"playerData", Json::Array({seat})}}));
    const auto invite = Json::Object({{"partyId", party.Id}});
    Await(bruno->socket->JoinPartyAsync(party.Id));
    ASSERT_FALSE(Call(bruno, "Multiplayer_AcceptChallenge", invite).Contains("error"));
    // As she makes their match: the party closed first.
    Await(challenger->socket->ClosePartyAsync(party.Id));
    if (handedOver) {
      // Making the match is not enough to count as handed over; the second call, with the party's
      // id added, gives it to the party.
      auto made = Call(challenger, "multiplayer_creatematch",
                       Json::Object({{"invitedPlayers", Json::Array({bruno->user->Id()})}}));
      Call(challenger, "Multiplayer_SendMatchmakerMatched", made.Set("partyId", party.Id));
    }
    // News from the first round may still be in the list, so only the difference counts.
    const int before = bruno->ChallengeNews(251).Count();
    HangUp(challenger->user);
    Pass(1);
    const auto news = bruno->ChallengeNews(251);
    EXPECT_EQ(news.Count() - before, handedOver ? 0 : 1) << (handedOver ? "handed over" : "none");
    if (!handedOver && news.Count() > before) EXPECT_EQ(news.Last(), "Cancelled");
  }
}

TEST_P(Multiplayer, AClubChallengeKeepsItsTargetAndRulesWithItsMatchItsRematchAndItsStakes) {
  const auto invite = Invite(bruno, Json::Object({{"inviteType", "ClubChallenge"},
                                                  {"tablePointsToWin", 21},
                                                  {"tableRuleNapola", false}}));
  ASSERT_FALSE(Call(bruno, "Multiplayer_AcceptChallenge", invite).Contains("error"));
  const auto challenged = Json::Object({{"points", 21}, {"napola", false}});
  const auto first = MakeTheChallengesMatch();
  EXPECT_EQ(VariantOf(first), challenged);

  // The challenge is over; the rematch that both asked for plays by the same terms.
  Call(anna, "Multiplayer_WithdrawChallenge", invite);
  bruno->match = Await(bruno->socket->JoinMatchAsync(first));
  bruno->Send(32, R"(["","bruno-party"])");
  Pass(0);
  const auto rematch = MakeTheChallengesMatch();
  ASSERT_NE(rematch, first);
  EXPECT_EQ(VariantOf(rematch), challenged);

  // The table charges and pays by its own stake, but plays to the challenge's target.
  server.Run(anna->user->Id(), [](server::Call& call) { server::Player(call).Add("coins", 1000); });
  // Starts the match at a table and returns the stakes stored for it. They are read from the
  // database, because those are what the match will be settled by, whatever the reply says.
  const auto Start = [&](const std::string& matchId) {
    const auto started = Call(anna, "StartMatch",
                              Json::Object({{"matchConfigKey", "Table_0"}, {"matchId", matchId}}));
    EXPECT_EQ(started["Confirm"], Json(true)) << started.ToString();
    Json stakes;
    server.Run(anna->user->Id(), [&](server::Call& call) {
      stakes = Json::Parse(
          call.Db()
              .QueryValue("SELECT stakes FROM played_matches WHERE match_id = ?", matchId)
              .Text());
    });
    return stakes;
  };
  // Table_0 plays to 11, as the match without a challenge shows at the end, so 21 here can only be
  // the challenge's own target.
  const Json stakes = Start(rematch);
  EXPECT_EQ(stakes["points"], Json(21));
  EXPECT_EQ(stakes["napola"], Json(false));

  // A match without a challenge keeps the table's own.
  Search(anna, "a");
  Search(bruno, "a");
  Pass(0);
  Join(anna);
  EXPECT_TRUE(VariantOf(anna->match.Id).IsNull());
  EXPECT_EQ(Start(anna->match.Id)["points"], Json(11));
}

// A quick club challenge is one hand (target 0) on the server as on every device; a target out of
// bounds, or not a whole number, leaves the table's own.
TEST_P(Multiplayer, AQuickClubChallengePlaysOneHandAndABadTargetKeepsTheTables) {
  // Pairs of the target asked for and the points the match then carries. Zero is a valid target
  // and must stay distinct from null, which stands for no target of its own; -1, 32 and the string
  // "5" all end as null.
  const std::pair<Json, Json> cases[] = {
      {Json(0), Json(0)}, {Json(-1), Json()}, {Json(32), Json()}, {Json("5"), Json()}};
  for (const auto& [target, points] : cases) {
    const auto invite = Invite(
        bruno, Json::Object({{"inviteType", "ClubChallenge"}, {"tablePointsToWin", target}}));
    ASSERT_FALSE(Call(bruno, "Multiplayer_AcceptChallenge", invite).Contains("error"));
    EXPECT_EQ(VariantOf(MakeTheChallengesMatch())["points"], points) << target.ToString();
    // Each round challenges Bruno again, so the accepted challenge is cleared away first.
    Call(anna, "Multiplayer_WithdrawChallenge", invite);
  }
}

TEST_P(Multiplayer, ARematchReachesAFollowerOnlyOnceTheyJoinTheClosedParty) {
  SeatAnnaAndBruno();
  bruno->Send(32, R"(["","bruno-party"])");
  Pass(0);
  const auto party = Await(anna->socket->CreatePartyAsync(true, 4));
  Await(anna->socket->ClosePartyAsync(party.Id));
  auto handOver = Call(anna, "multiplayer_creatematch",
                       Json::Object({{"invitedPlayers", Json::Array({bruno->user->Id()})}}));
  const auto matched =
      Call(anna, "Multiplayer_SendMatchmakerMatched", handOver.Set("partyId", party.Id));
  EXPECT_EQ(matched["users"].Count(), 2);
  Pass(0);
  // The hand-over has succeeded, but Bruno is not in the party yet, so telling him must wait until
  // he joins.
  EXPECT_THAT(bruno->user->Notified(253), IsEmpty());

  Await(bruno->socket->JoinPartyAsync(party.Id));
  // Carla joins the same party but was not among the invited players. Being in the party alone
  // must not bring her the match.
  Await(carla->socket->JoinPartyAsync(party.Id));
  Pass(0);
  const Json told = bruno->user->Notified(253).First();
  // This match was made by a call and not found by a search, so a fixed text takes the place of a
  // search's ticket.
  EXPECT_EQ(told["ticket"], Json("ForcedTicket"));
  EXPECT_EQ(told["self"], told["users"][0]);
  EXPECT_THAT(carla->user->Notified(253), IsEmpty());
}

/// The players of `Multiplayer` on a server that limits the rate of table chat.
class LimitedTableChat : public Multiplayer {
 protected:
  void SetUp() override {
    // The limit is set before the base set-up runs, so that it already holds for everything done
    // there.
    server.LimitRates(R"({"chatLines": {"player": {"count": 3, "seconds": 10}}})");
    Multiplayer::SetUp();
  }
};
TRESK_OVER_BOTH_TRANSPORTS(LimitedTableChat);

// A burst of table chat reaches the table up to the limit; each line beyond it comes back to its
// sender alone, refused, so that the game can tell it as a failed send.
TEST_P(LimitedTableChat, ALineOverTheLimitIsRefusedToItsSenderAndReachesNobody) {
  SeatAnnaAndBruno();
  for (int i = 0; i < 5; ++i) anna->Send(12, Format(R"(["","line {0}"])", i));
  Pass(0);
  EXPECT_EQ(bruno->Take(12).Count(), 3);
  EXPECT_EQ(anna->Take(12).Count(), 3) << "the echo of each line that went through";
  EXPECT_THAT(anna->Take(-1), ElementsAre(R"(["","line 3"])", R"(["","line 4"])"));
  EXPECT_THAT(bruno->Take(-1), IsEmpty());
}

}  // namespace
}  // namespace tresk
