/*
 * Checks the club RPCs from the founding to the end of a club: who may join, be invited, be
 * promoted or be banned, what a founding charges, and what the others are told. The tests sign in
 * their own players and send requests as them, then read the result from several sides: the answer
 * with its error code, the notifications that other sessions receive, and the copy of the
 * membership in the player's own data. Roles decide much of it, so the order in which players
 * join, are promoted or hand over the lead matters.
 */
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "server/core/call.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

constexpr char kLogo[] =
    R"({"bgSprite":"shield","fgSprite":"coppe","bgColor":"red","fgColor":"gold"})";

class Clubs : public ServerTest {
 protected:
  Json Call(const Ref<TestUser>& user, const std::string& id, const Json& request) {
    return Rpc(user, id, request.ToString());
  }
  Json Create(const Ref<TestUser>& user, const std::string& name, bool open = true) {
    return Call(user, "Club_Create",
                Json::Object({{"data", Json::Object({{"name", name},
                                                     {"description", "Chi va piano"},
                                                     {"open", open},
                                                     {"joinSkillMin", 0},
                                                     {"logo", kLogo},
                                                     {"customData", ""}})}}));
  }
  Json OnClub(const Ref<TestUser>& user, const std::string& id, const std::string& clubId,
              const std::string& userId = {}) {
    return Call(user, id, Json::Object({{"clubId", clubId}, {"userId", userId}}));
  }
  Json Club(const Ref<TestUser>& user, const std::string& clubId) {
    return Call(user, "Club_GetClubById",
                Json::Object({{"clubId", clubId}, {"userDetails", true}}))["club"];
  }
  // An empty string means that the user isn't among the members, which the tests use to check that
  // somebody is out or was never let in.
  std::string RoleOf(const Json& club, const std::string& userId) {
    for (const auto& member : club["members"].Items()) {
      if (member["userId"] == userId) return member["role"].AsString();
    }
    return "";
  }
  int64_t Tokens(const Ref<TestUser>& user) { return Balance(user, "tokens"); }
  void GiveTokens(const Ref<TestUser>& user, int64_t amount) { Give(user, "tokens", amount); }
  /// A club of anna's, with bruno in it when asked.
  std::string ClubOf(const Ref<TestUser>& owner, const std::string& name, bool open = true) {
    // The gift pays for the founding, so a club can be had in one call; a failed founding is
    // reported here, together with the server's answer.
    GiveTokens(owner, 100);
    const Json created = Create(owner, name, open);
    EXPECT_EQ(created["operationCompleted"], true) << created.ToString();
    return created["club"]["id"].AsString();
  }
  void Befriend(const Ref<TestUser>& one, const Ref<TestUser>& other) {
    // The pair runs in both directions, so each side adds the other; both requests are awaited
    // before this returns.
    for (const auto& [from, to] : {std::pair{one, other}, std::pair{other, one}}) {
      Await(from->client->Request(from->session, "AddFriends",
                                  Json::Object({{"ids", Json::Array({to->Id()})}})));
    }
  }
  // Counts what the user has received so far, and waiting takes nothing off the list: a second
  // notification of the same code has to be awaited with a count of 2.
  bool Heard(const Ref<TestUser>& user, int code, size_t count = 1) {
    return StepUntil([&] { return user->Notified(code).Count() >= static_cast<int>(count); });
  }
};
TRESK_OVER_BOTH_TRANSPORTS(Clubs);

TEST_P(Clubs, CreatingChargesOnceAndFollowsThePlayerIntoTheUserDataAndTheOpenApp) {
  const auto anna = SignIn("anna");
  EXPECT_EQ(Create(anna, "I Lupi")["errorCode"], 115);  // 30 tokens
  GiveTokens(anna, 100);
  // Too short with 2 characters, too long with 22, a punctuation mark, and blanks alone: one code
  // answers for all four.
  const struct {
    const char* name;
    int code;
  } refusals[] = {{"Lu", 109}, {"I Lupi di Roma e Lazio", 109}, {"Lupi!", 109}, {"   ", 109}};
  for (const auto& refusal : refusals) {
    const Json answer = Create(anna, refusal.name);
    EXPECT_EQ(answer["operationCompleted"], false) << refusal.name;
    EXPECT_EQ(answer["errorCode"], refusal.code) << refusal.name;
  }
  const Json created = Create(anna, "Città Lupi");
  ASSERT_EQ(created["operationCompleted"], true) << created.ToString();
  EXPECT_EQ(Tokens(anna), 30);
  const auto clubId = created["club"]["id"].AsString();
  EXPECT_EQ(RoleOf(created["club"], anna->Id()), "Founder");
  EXPECT_EQ(created["club"]["logo"], kLogo);
  // With 30 tokens left she couldn't pay either, yet the answer is 101 and not the 115 from above:
  // having a club already is what refuses her, and the balance stays as it was.
  EXPECT_EQ(Create(anna, "Altri Lupi")["errorCode"], 101);
  EXPECT_EQ(Tokens(anna), 30);

  EXPECT_EQ(Data(anna, "club.id"), clubId);
  EXPECT_EQ(Data(anna, "club.role"), "Founder");
  EXPECT_EQ(Data(anna, "club.name"), "Città Lupi");
  EXPECT_EQ(Data(anna, "club.logo"), kLogo);
  EXPECT_EQ(Rpc(anna, "OpenApp", "{}")["club"]["id"], clubId);

  const auto bruno = SignIn("bruno");
  GiveTokens(bruno, 100);
  // Bruno has the tokens and no club; his name differs from anna's in case alone, and that is
  // enough for it to be refused.
  EXPECT_EQ(Create(bruno, "città lupi")["errorCode"], 109);  // taken
}

TEST_P(Clubs, AClubFoundedOnOneGameIsHeardAsAJoinOnTheAccountsOtherGames) {
  // Two sign-ins under one name are two sessions of one account, which is why the news heard on
  // the second carries the first one's user id.
  const auto anna = SignIn("anna"), annaElsewhere = SignIn("anna"), bruno = SignIn("bruno");
  const auto clubId = ClubOf(anna, "I Lupi");
  ASSERT_TRUE(Heard(annaElsewhere, 160));
  const Json news = annaElsewhere->Notified(160)[0];
  EXPECT_EQ(news["clubId"], clubId);
  EXPECT_EQ(news["club"]["id"], clubId);
  EXPECT_EQ(news["to"]["userId"], anna->Id());
  EXPECT_EQ(news["to"]["role"], "Founder");
  EXPECT_TRUE(bruno->Notified(160).IsEmpty());
}

TEST_P(Clubs, APrivateClubFilesRequestsThatTheLeaderAnswers) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno"), carla = SignIn("carla");
  const auto clubId = ClubOf(anna, "I Lupi", false);

  // In a private club asking is accepted but makes no member: the answer shows the club without
  // bruno, and a second try is refused while the first is pending.
  const Json asked = OnClub(bruno, "Club_JoinRequest", clubId);
  ASSERT_EQ(asked["operationCompleted"], true) << asked.ToString();
  EXPECT_EQ(RoleOf(asked["club"], bruno->Id()), "");
  EXPECT_EQ(OnClub(bruno, "Club_JoinRequest", clubId)["errorCode"], 116);
  ASSERT_TRUE(Heard(anna, 154));
  EXPECT_EQ(anna->Notified(154)[0]["from"]["userId"], bruno->Id());
  OnClub(carla, "Club_JoinRequest", clubId);

  const auto pending = [&](const Ref<TestUser>& user) {
    // A limit of 0 doesn't mean no rows: anna gets both requests with it.
    return Call(user, "Club_GetClubJoinPendingRequest",
                Json::Object({{"clubId", clubId}, {"limit", 0}}))["requests"];
  };
  EXPECT_EQ(pending(anna).Count(), 2);
  ASSERT_EQ(pending(carla).Count(), 1);  // an outsider sees only their own
  EXPECT_EQ(pending(carla)[0]["userId"], carla->Id());
  EXPECT_EQ(OnClub(bruno, "Club_JoinResponse", clubId, carla->Id())["errorCode"], 100);

  const Json accepted =
      Call(anna, "Club_JoinResponse",
           Json::Object({{"clubId", clubId}, {"userId", bruno->Id()}, {"accepted", true}}));
  ASSERT_EQ(accepted["operationCompleted"], true) << accepted.ToString();
  EXPECT_EQ(RoleOf(accepted["club"], bruno->Id()), "Member");
  ASSERT_TRUE(Heard(bruno, 151));
  ASSERT_TRUE(Heard(bruno, 160));
  ASSERT_TRUE(Heard(anna, 160, 2));  // her founding, then his join
  EXPECT_EQ(anna->Notified(160)[1]["to"]["userId"], bruno->Id());
  EXPECT_EQ(anna->Notified(160)[1]["clubId"], clubId);
  EXPECT_EQ(Data(bruno, "club.id"), clubId);

  const Json refused =
      Call(anna, "Club_JoinResponse",
           Json::Object({{"clubId", clubId}, {"userId", carla->Id()}, {"accepted", false}}));
  // A refusal takes the request off the list and is no ban, so carla may file a new one at once;
  // she still doesn't count among the two members.
  EXPECT_EQ(refused["operationCompleted"], true);
  EXPECT_EQ(pending(anna).Count(), 0);
  EXPECT_EQ(OnClub(carla, "Club_JoinRequest", clubId)["operationCompleted"], true);
  const Json members = Club(anna, clubId)["members"];
  ASSERT_EQ(members.Count(), 2);
  EXPECT_FALSE(members[1]["userdata"].AsString().empty());
}

TEST_P(Clubs, AJoinRequestOverThePlayersOrTheClubsLimitIsRefusedAsTooManyRequests) {
  const auto bruno = SignIn("bruno");
  List<std::string> clubs;
  // Private clubs, so that the requests stay pending and pile up against the limits.
  for (int i = 0; i < 6; ++i) {
    const auto owner = SignIn(Format("owner{0}", i));
    clubs.Add(ClubOf(owner, Format("Lupi {0}", i), false));
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(OnClub(bruno, "Club_JoinRequest", clubs[i])["operationCompleted"], true) << i;
  }
  const Json mine = OnClub(bruno, "Club_JoinRequest", clubs[5]);
  EXPECT_EQ(mine["operationCompleted"], false);
  EXPECT_EQ(mine["errorCode"], 108) << "the player's own five requests";

  // Bruno's refused request mustn't have been filed with this club: had it taken a place, the last
  // of these thirty would be refused. The late player has no other request, so the second 108
  // comes from the club's side.
  for (int i = 0; i < 30; ++i) {
    const auto asker = SignIn(Format("asker{0}", i));
    ASSERT_EQ(OnClub(asker, "Club_JoinRequest", clubs[5])["operationCompleted"], true) << i;
  }
  const Json theirs = OnClub(SignIn("late"), "Club_JoinRequest", clubs[5]);
  EXPECT_EQ(theirs["operationCompleted"], false);
  EXPECT_EQ(theirs["errorCode"], 108) << "the club's thirty requests";
}

TEST_P(Clubs, GradesFollowTheRolesAndABannedPlayerCannotAskAgain) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno"), carla = SignIn("carla");
  const auto clubId = ClubOf(anna, "I Lupi");
  OnClub(bruno, "Club_JoinRequest", clubId);
  OnClub(carla, "Club_JoinRequest", clubId);
  EXPECT_EQ(OnClub(carla, "Club_Kick", clubId, bruno->Id())["errorCode"], 105);
  EXPECT_EQ(OnClub(carla, "Club_Promote", clubId, bruno->Id())["errorCode"], 105);

  const auto changeRole = [&](const Ref<TestUser>& by, const Ref<TestUser>& whom,
                              const std::string& role) {
    return Call(by, "Club_ChangeRole",
                Json::Object({{"clubId", clubId}, {"userId", whom->Id()}, {"newRoleId", role}}));
  };
  // Founder can't be given as a role, even by the founder; the lead changes hands through
  // Club_ChangeOwner below, which turns the old founder into a Vice.
  EXPECT_EQ(changeRole(anna, bruno, "Founder")["errorCode"], 105);
  const Json promoted = changeRole(anna, bruno, "Vice");
  ASSERT_EQ(promoted["operationCompleted"], true) << promoted.ToString();
  EXPECT_EQ(RoleOf(promoted["club"], bruno->Id()), "Vice");
  ASSERT_TRUE(Heard(bruno, 157));
  EXPECT_EQ(Data(bruno, "club.role"), "Vice");
  EXPECT_EQ(changeRole(bruno, carla, "Vice")["errorCode"], 105);  // not up to the own grade
  // Promote takes carla one grade up from Member, to Affiliate, which is below bruno's own Vice
  // and so within his reach.
  EXPECT_EQ(RoleOf(OnClub(bruno, "Club_Promote", clubId, carla->Id())["club"], carla->Id()),
            "Affiliate");

  // A founder can't leave while other members remain. The lead has to be handed over first, which
  // also puts bruno in a position to ban her.
  EXPECT_EQ(OnClub(anna, "Club_Leave", clubId)["errorCode"], 106);
  const Json handed = Call(anna, "Club_ChangeOwner",
                           Json::Object({{"clubId", clubId}, {"newOwnerId", bruno->Id()}}));
  ASSERT_EQ(handed["operationCompleted"], true) << handed.ToString();
  EXPECT_EQ(RoleOf(handed["club"], bruno->Id()), "Founder");
  EXPECT_EQ(RoleOf(handed["club"], anna->Id()), "Vice");
  ASSERT_TRUE(Heard(anna, 158));

  const Json banned = OnClub(bruno, "Club_Ban", "", anna->Id());  // the own club
  ASSERT_EQ(banned["operationCompleted"], true) << banned.ToString();
  EXPECT_EQ(RoleOf(banned["club"], anna->Id()), "");
  ASSERT_TRUE(Heard(anna, 152));
  EXPECT_EQ(Data(anna, "club.id"), "");
  EXPECT_EQ(OnClub(anna, "Club_JoinRequest", clubId)["errorCode"], 119);
  // The club that banned her is neither suggested to her nor joined by her quick join.
  const Json suggested = Call(anna, "Club_GetSuggested", Json::Object())["clubs"];
  for (const auto& club : suggested.Items()) EXPECT_NE(club["id"], clubId);
  // The quick join can succeed because the server has open clubs of its own to offer. Anna leaves
  // the one she got before her last request, so that this request depends on the lifted ban and
  // not on her having a club.
  const Json quick = Call(anna, "Club_SearchAndJoin", Json::Object());
  ASSERT_EQ(quick["operationCompleted"], true) << quick.ToString();
  EXPECT_NE(quick["club"]["id"], clubId);
  EXPECT_EQ(OnClub(anna, "Club_Leave", quick["club"]["id"].AsString())["operationCompleted"], true);
  EXPECT_EQ(OnClub(bruno, "Club_UnBan", clubId, anna->Id())["operationCompleted"], true);
  EXPECT_EQ(OnClub(anna, "Club_JoinRequest", clubId)["operationCompleted"], true);
}

TEST_P(Clubs, AFullClubTakesNoOneAndTheLastToLeaveEndsIt) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno"), carla = SignIn("carla");
  server.LimitClubMembers(2);
  // The restart comes after the limit is set and before the club is founded, so that the club has
  // two seats from its beginning.
  server.Stop();
  server.Start();
  const auto clubId = ClubOf(anna, "I Lupi", false);
  OnClub(bruno, "Club_JoinRequest", clubId);
  OnClub(carla, "Club_JoinRequest", clubId);
  const auto accept = [&](const Ref<TestUser>& whom) {
    return Call(anna, "Club_JoinResponse",
                Json::Object({{"clubId", clubId}, {"userId", whom->Id()}, {"accepted", true}}));
  };
  EXPECT_EQ(accept(bruno)["operationCompleted"], true);
  EXPECT_EQ(accept(carla)["errorCode"], 103);
  // Turning carla away for want of a seat leaves her request on file; the one still listed is
  // hers.
  EXPECT_EQ(
      Call(anna, "Club_GetClubJoinPendingRequest", Json::Object({{"clubId", clubId}}))["requests"]
          .Count(),
      1);

  EXPECT_EQ(OnClub(bruno, "Club_Leave", clubId)["operationCompleted"], true);
  // Searches by a part of the name in lower case; it finds the club while it has a member and
  // nothing after the last one has left.
  const auto found = [&] {
    return Call(carla, "Club_Search",
                Json::Object({{"key", "lupi"}, {"cursor", ""}}))["result"]["clubs"]
        .Count();
  };
  EXPECT_EQ(found(), 1);
  const Json left = OnClub(anna, "Club_Leave", clubId);
  EXPECT_EQ(left["club"]["searchable"], false);
  EXPECT_EQ(found(), 0);
  EXPECT_EQ(OnClub(carla, "Club_JoinRequest", clubId)["errorCode"], 120);
}

TEST_P(Clubs, AnInvitationLeadsToTheClubItWasSentFrom) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno"), dario = SignIn("dario");
  const auto clubId = ClubOf(bruno, "I Lupi", false);
  const auto share = [&](const Ref<TestUser>& to) {
    return Call(bruno, "Club_Share", Json::Object({{"friendId", to->Id()}, {"customData", ""}}));
  };
  EXPECT_EQ(share(dario)["errorCode"], 999) << "not a friend";
  Befriend(bruno, dario);
  ASSERT_EQ(share(dario)["operationCompleted"], true);
  // The first invitation is still open, so a second to the same friend is refused; a player can't
  // invite themselves either.
  EXPECT_EQ(share(dario)["errorCode"], 113);
  EXPECT_EQ(share(bruno)["operationCompleted"], false);
  ASSERT_TRUE(Heard(dario, 150));
  const Json sent = Call(bruno, "Club_GetShareSent", Json::Object({{"userId", bruno->Id()}}));
  ASSERT_EQ(sent["shares"].Count(), 1);
  EXPECT_EQ(sent["shares"][0]["invitedId"], dario->Id());

  // bruno moves on; the invitation still names the club it came from.
  ClubOf(anna, "Altri");
  const Json received = Call(dario, "Club_GetShareReceived", Json::Object());
  ASSERT_EQ(received["shares"].Count(), 1);
  EXPECT_EQ(received["shares"][0]["clubId"], clubId);
  // An invitation counts for its own club alone. The failed try must not use it up, since the next
  // call accepts it.
  EXPECT_EQ(Call(dario, "Club_ShareAccepted", Json::Object({{"clubId", "other"}}))["errorCode"],
            114);
  // The club is private, yet the invitation makes dario a member with no request for the leader to
  // answer.
  const Json joined =
      Call(dario, "Club_ShareAccepted", Json::Object({{"clubId", clubId}, {"skill", 0}}));
  ASSERT_EQ(joined["operationCompleted"], true) << joined.ToString();
  EXPECT_EQ(RoleOf(joined["club"], dario->Id()), "Member");
  EXPECT_EQ(Call(dario, "Club_GetShareReceived", Json::Object())["shares"].Count(), 0);
}

TEST_P(Clubs, AFreshServerSuggestsItsOpenClubsAndJoinsOneAtOnce) {
  const auto anna = SignIn("anna");
  const Json suggested = Call(anna, "Club_GetSuggested", Json::Object({{"skill", 0}}))["clubs"];
  // The test has founded no club: these three come from the server itself, and the list must be as
  // long after the restart.
  ASSERT_EQ(suggested.Count(), 3);
  List<std::string> names;
  for (const auto& club : suggested.Items()) names.Add(club["displayName"].AsString());
  EXPECT_TRUE(names.Contains("Circolo del Tresk"));
  const Json joined = Call(anna, "Club_SearchAndJoin", Json::Object());
  ASSERT_EQ(joined["operationCompleted"], true) << joined.ToString();
  EXPECT_EQ(RoleOf(joined["club"], anna->Id()), "Member");
  ASSERT_TRUE(Heard(anna, 160));
  server.Stop();
  server.Start();
  EXPECT_EQ(Call(anna, "Club_GetSuggested", Json::Object())["clubs"].Count(), 3);
}

TEST_P(Clubs, OnlyMembersUseTheClubChannelWhereTheServerWritesItsMessages) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  const auto clubId = ClubOf(anna, "I Lupi", false);
  // The group's id is the club's id, and membership decides who may open the channel: anna gets
  // in, bruno gets a 403.
  const auto channel =
      Await(anna->socket->JoinChatAsync(clubId, net::ChannelType::Group, true, false));
  EXPECT_EQ(channel.GroupId, clubId);
  EXPECT_EQ(StatusOf(bruno->socket->JoinChatAsync(clubId, net::ChannelType::Group, true, false)),
            403);
  List<net::ApiChannelMessage> heard;
  anna->socket->ReceivedChannelMessage.Subscribe(
      kNoOwner, [&](const net::ApiChannelMessage& message) { heard.Add(message); });
  // The word default leaves a field as it was, as the unchanged description shows below. The new
  // daily message brings two lines in the channel, CLUB_UPDATE and then CLUB_MOTD.
  Call(anna, "Club_Update",
       Json::Object({{"clubId", clubId},
                     {"data", Json::Object({{"description", "default"},
                                            {"open", "default"},
                                            {"dailyMessage", "Ciao a tutti"},
                                            {"joinSkillMin", "default"},
                                            {"logo", "default"},
                                            {"customData", R"({"scudetti":9})"}})}}));
  ASSERT_TRUE(StepUntil([&] { return heard.Count() == 2; }));
  // Parsed twice, because the message's content is a JSON text with a field that is again JSON
  // packed into a string.
  const Json content = Json::Parse(Json::Parse(heard[1].Content)["content"].AsString());
  EXPECT_EQ(content["systemMessageType"], "CLUB_MOTD");
  const Json club = Club(anna, clubId);
  EXPECT_EQ(club["dailyMessage"], "Ciao a tutti");
  EXPECT_EQ(club["description"], "Chi va piano");
  EXPECT_EQ(club["customData"], "{}");  // the titles are the server's to write
  ASSERT_TRUE(Heard(anna, 159));
  // The same message confirmed again changes nothing and writes nothing; the next change its lines.
  const auto motd = [&](const char* message) {
    Call(anna, "Club_Update",
         Json::Object({{"clubId", clubId}, {"data", Json::Object({{"dailyMessage", message}})}}));
  };
  motd("Ciao a tutti");
  motd("Buona sera");
  ASSERT_TRUE(StepUntil([&] { return heard.Count() >= 4; }));
  List<std::string> types;
  for (const auto& message : heard) {
    types.Add(Json::Parse(Json::Parse(message.Content)["content"].AsString())["systemMessageType"]
                  .AsString());
  }
  EXPECT_EQ(Join(" ", types), "CLUB_UPDATE CLUB_MOTD CLUB_UPDATE CLUB_MOTD");
}

TEST_P(Clubs, ADeletedOwnerHandsTheLeadToTheHighestGradeAndTheLastOneEndsTheClub) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno"), carla = SignIn("carla");
  const auto clubId = ClubOf(anna, "I Lupi");
  OnClub(bruno, "Club_JoinRequest", clubId);
  OnClub(carla, "Club_JoinRequest", clubId);
  // Bruno asked to join before carla, so without the promotion the test couldn't tell whether
  // grade or time in the club picks the heir.
  ASSERT_EQ(OnClub(anna, "Club_Promote", clubId, carla->Id())["operationCompleted"], true);
  const auto askDeletion = [&](const Ref<TestUser>& user) {
    const Json asked =
        Rpc(user, "AccountDeletion_RequestDeletion", R"({"reason": "StopPlaying", "other": ""})");
    EXPECT_TRUE(asked["id"].IsString()) << asked.ToString();
  };
  // A deletion is asked for first and carried out later: the clock passes the delay, then a tick
  // lets the server do what has fallen due.
  const auto passDeletionDelay = [&] {
    Clock::Jump(TimeSpan::FromDays(31));
    server.Core().Tick();
  };

  askDeletion(anna);
  passDeletionDelay();
  const auto dora = SignIn("dora");  // the others' sessions have run out
  const Json club = Club(dora, clubId);
  EXPECT_EQ(club["members"].Count(), 2);
  EXPECT_EQ(RoleOf(club, anna->Id()), "");
  EXPECT_EQ(RoleOf(club, carla->Id()), "Founder");  // promoted above bruno
  EXPECT_EQ(Data(carla, "club.role"), "Founder");

  // New sign-ins, as the old sessions have expired, but the same accounts. Both deletions are
  // carried out after one delay, so the club loses its last two members together.
  askDeletion(SignIn("bruno"));
  askDeletion(SignIn("carla"));
  passDeletionDelay();
  EXPECT_EQ(Club(SignIn("ezio"), clubId)["members"].Count(), 0);
}

// The ids that the wars give their bot clubs, and ids made up or malformed, name no club: each
// answers as a club that is not there, and one longer than any id is refused, never read.
TEST_P(Clubs, ABotClubsIdOrAMalformedOneAnswersAsAClubThatIsNotThere) {
  const auto anna = SignIn("anna");
  const std::string clubId = ClubOf(anna, "I Lupi");
  // Besides strings that fit no club, the list holds a number, an array with a real id in it and a
  // null: a wrong type must be answered too, and the array not taken for the id it contains.
  const Json unknown[] = {Json("bot-teamWar_20300107-1"),
                          Json("bot-medievalWar_20300107-1-2"),
                          Json(clubId + "-1"),
                          Json("' OR 1=1 --"),
                          Json(""),
                          Json(42),
                          Json::Array({clubId}),
                          Json()};
  for (const Json& id : unknown) {
    const Json answer =
        Call(anna, "Club_GetClubById", Json::Object({{"clubId", id}, {"userDetails", true}}));
    EXPECT_EQ(answer["club"], Json::Object()) << id.ToString() << ": " << answer.ToString();
  }
  // An id of 65 characters is refused with an error code, unlike the unknown ids above, which
  // answer with an empty club. The last check shows that the real club can still be read.
  const Json tooLong =
      Call(anna, "Club_GetClubById",
           Json::Object({{"clubId", std::string(65, 'b')}, {"userDetails", true}}));
  EXPECT_EQ(tooLong["club"]["id"].StringOr(""), "") << tooLong.ToString();
  EXPECT_NE(tooLong["errorCode"].IntOr(0), 0) << tooLong.ToString();
  EXPECT_EQ(Club(anna, clubId)["name"], "I Lupi");
}

}  // namespace
}  // namespace tresk::server
