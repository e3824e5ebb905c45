/*
 * Checks how the client's clubs service keeps club records, and when it answers from them rather
 * than from the server. GetClubById takes an id, whether details are wanted and whether the cache
 * may answer; injected faults make a call to the server visible, because it would fail. Other
 * tests follow a notification from the save to its listeners and let club lists drop records that
 * are out of date. The last ones cover permissions by rank, the error and toast tables, and
 * TeamData, the view built over a club record.
 */
#include "clubs/service/clubs_service.h"
#include "clubs/install.h"
#include "clubs/model/team_data.h"
#include "clubs/service/clubs_config.h"
#include "clubs/service/clubs_error.h"
#include "data/user/tresk_user.h"
#include "platform/net/network.h"
#include "server/core/call.h"
#include "support/game/signed_in_test.h"

namespace tresk::clubs {
namespace {

class ClubsServiceTest : public SignedInTest {
 protected:
  Ref<IKorvexClubs> Clubs() { return Services::Get<IKorvexClubs>(); }
  // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
  // returns one.
  ClubData Created(const std::string& name, bool open) {
    Arrange([](server::Player& player) { player.Add("tokens", 100); });
    ClubCreationData data{.name = name, .description = "Chi va piano", .open = open};
    data.SetLogo(data::EmblemData{"shield", "coppe", "red", "gold"});
    const auto response = Await(Clubs()->CreateClub(data));
    EXPECT_TRUE(response.OperationCompleted()) << response.errorMessage;
    return response.Club();
  }
};
TRESK_OVER_BOTH_TRANSPORTS(ClubsServiceTest);

TEST_P(ClubsServiceTest, ACreatedClubIsCachedAndARefusalLeavesTheCacheAlone) {
  StartSignedIn({Install});
  Await(Clubs()->Initialized());
  const auto club = Created("I Lupi", false);
  EXPECT_EQ(club.GetLogo<data::EmblemData>()->fgSprite, "coppe");
  EXPECT_EQ(club.members[0].role, "Founder");

  auto& network = net::Network::Get();
  // The fault is laid before the cached read, so a read that went to the server would fail and
  // return no club.
  network.faults.Add({"Club_GetClubById", net::FaultKind::Fail, 1, 500});
  const auto cached = Await(Clubs()->GetClubById(club.id, false, true));
  ASSERT_TRUE(cached.HasValue());
  EXPECT_EQ(cached->displayName, "I Lupi");
  // The fault is still waiting: the cache answered.

  // Asking with details goes to the server, which fails: no club, and a logged error.
  EXPECT_FALSE(Await(Clubs()->GetClubById(club.id, true, true)).HasValue());
  while (!Logged(LogSeverity::Error).IsEmpty()) ASSERT_TRUE(TakeError(""));

  // A club that is no longer there is no club, and no programming error either.
  EXPECT_FALSE(Await(Clubs()->GetClubById("closed-long-ago", false, false)).HasValue());
  // The errors were taken out of the log above, so this looks at the last lookup alone: a club
  // that is gone leaves a warning and no error.
  EXPECT_TRUE(Logged(LogSeverity::Error).IsEmpty());
  EXPECT_FALSE(Logged(LogSeverity::Warning).IsEmpty());

  const auto refused = Await(Clubs()->Kick("nobody", club.id));
  EXPECT_FALSE(refused.OperationCompleted());
  ASSERT_TRUE(refused.Error());
  EXPECT_EQ(refused.Error()->id, "NOT_HAVE_PERMISSIONS");
  // The refused kick must not have touched the cached record, which still holds the founder alone.
  EXPECT_EQ(Await(Clubs()->GetClubById(club.id, false, true))->members.Count(), 1);

  // A short id is kept whole (the server's are long).
  auto& service = dynamic_cast<ClubsService&>(*Clubs());
  // Just the id changes in this copy, so the name read back below shows that the whole record was
  // stored under the new id.
  ClubData shortId = club;
  shortId.id = "c1";
  // This writes the record without asking the server, which knows no club "c1"; GetClubData can
  // find it only if saving and reading treat the id alike.
  service.SaveClub(shortId);
  ASSERT_TRUE(service.GetClubData("c1").HasValue());
  EXPECT_EQ(service.GetClubData("c1")->displayName, "I Lupi");
}

TEST_P(ClubsServiceTest, TheDailyMessageChangesNothingElse) {
  StartSignedIn({Install});
  const auto club = Created("I Lupi", false);
  const auto response = Await(Clubs()->SetDailyMessage("Ciao", club.id));
  ASSERT_TRUE(response.OperationCompleted());
  EXPECT_EQ(response.Club().dailyMessage, "Ciao");
  EXPECT_EQ(response.Club().description, "Chi va piano");
  EXPECT_FALSE(response.Club().open);
  // A field nobody set is written as the word "default" and is not left out. That is how an update
  // can carry its whole set of fields and still change one: above, the message became "Ciao" while
  // the description and open stayed as they were.
  EXPECT_EQ(ToJson(ClubUpdateData(), JsonMode::Fields),
            R"({"description":"default","open":"default","dailyMessage":"default",)"
            R"("joinSkillMin":"default","logo":"default","customData":"default"})");
}

TEST_P(ClubsServiceTest, ANotificationKeepsTheUserDataTheCacheHadAndIsRaisedAfterTheSave) {
  StartSignedIn({Install});
  const auto club = Created("I Lupi", true);
  // Reading with details and past the cache puts the player's user data into the cached record.
  // The check on "mine" below depends on this read having come first.
  Await(Clubs()->GetClubById(club.id, true, false));
  const auto bruno = SignIn("bruno");
  Optional<ClubData> seen;
  // The listener reads the club from the cache while the event is being raised. Finding two
  // members there shows that the new record was saved before listeners were called; in the other
  // order it would still see one.
  Clubs()->OnClubJoin.Subscribe(kNoOwner, [&](const ClubNotificationMessage& message) {
    seen = Await(Clubs()->GetClubById(message.clubId, false, true));
  });
  Rpc(bruno, "Club_JoinRequest", Json::Object({{"clubId", club.id}}).ToString());
  ASSERT_TRUE(StepUntil([&] { return seen.HasValue(); }));
  ASSERT_EQ(seen->members.Count(), 2);
  const auto* mine = seen->FindMember(Me()->UserId);
  const auto* his = seen->FindMember(bruno->Id());
  ASSERT_TRUE(mine && his);
  // The player's user data was in the cache before the notification and survived the save. Bruno
  // is new to the record and has none yet.
  EXPECT_TRUE(mine->HasUserdata());
  EXPECT_FALSE(his->HasUserdata());

  const TeamData team(*seen);
  EXPECT_EQ(team.ID(), club.id);
  EXPECT_EQ(team.MembersCount(), 2);
  // The club's level was never raised, so its view is in the lowest division.
  EXPECT_EQ(team.Division(), "division0");
  EXPECT_TRUE(team.Members()[0]->IsCurrentUser()) << "the current player is the live record";
  EXPECT_EQ(team.Members()[1]->team.grade, "Member");
}

// No news comes of a club the player is not in: a list that counts its members otherwise than the
// cached record drops that record, so the club's page reads it again; a club listed as it was
// cached is still read from the cache.
TEST_P(ClubsServiceTest, AListThatCountsAClubsMembersOtherwiseDropsItsCachedRecord) {
  StartSignedIn({Install});
  const auto suggested = Await(Clubs()->GetSuggested(0));
  // Two clubs are needed: one whose member count will change and one that stays as it was cached,
  // for comparison.
  ASSERT_GE(suggested.Count(), 2);
  const auto& joined = suggested[0];
  const auto& same = suggested[1];
  // Both clubs are read with details first, so each has a cached record that a list can either
  // drop or leave.
  for (const auto& club : suggested) ASSERT_TRUE(Await(Clubs()->GetClubById(club.id, true, false)));
  const int before = joined.members.Count();
  const auto bruno = SignIn("bruno");
  // Bruno joins by a server call of his own, and the player's cache does not learn of it: the next
  // read still gives the old count.
  Rpc(bruno, "Club_JoinRequest", Json::Object({{"clubId", joined.id}}).ToString());
  EXPECT_EQ(Await(Clubs()->GetClubById(joined.id, true, true))->members.Count(), before)
      << "the cache, before any list";

  for (const bool searched : {false, true}) {
    SCOPED_TRACE(searched ? "a search" : "the suggestions");
    const auto bianca = SignIn(searched ? "bianca" : "beppe");
    Rpc(bianca, "Club_JoinRequest", Json::Object({{"clubId", joined.id}}).ToString());
    // Bruno joined before the loop and one more user joins in each pass. If the club began with 4
    // members, the suggestions find 6 (Bruno and Beppe) and the search finds 7 (Bianca too).
    const int now = before + (searched ? 3 : 2);
    if (searched) {
      Await(Clubs()->Search(joined.displayName, ""));
    } else {
      Await(Clubs()->GetSuggested(0));
    }
    // The list has dropped the old record, so this read goes to the server even though the cache
    // is allowed, and its answer is cached again.
    EXPECT_EQ(Await(Clubs()->GetClubById(joined.id, true, true))->members.Count(), now);
    auto& network = net::Network::Get();
    // The fault comes after the reread, so both reads below have to be answered by the cache: the
    // unchanged club was never dropped, and the changed one was stored anew.
    network.faults.Add({"Club_GetClubById", net::FaultKind::Fail, 1, 500});
    EXPECT_TRUE(Await(Clubs()->GetClubById(same.id, true, true)).HasValue()) << "the cache";
    EXPECT_EQ(Await(Clubs()->GetClubById(joined.id, true, true))->members.Count(), now);
    // The fault was not used up, and it would fail the server read of the next pass if it stayed.
    network.faults.Clear();
  }
}

TEST_P(ClubsServiceTest, PermissionsFollowTheRanksOfTheConfiguredRoles) {
  StartSignedIn({Install});
  ClubData club;
  // Two Associates are there so that one can act on another of equal rank, and "Ghost" is a role
  // the configuration does not know.
  club.members = {{.role = "Founder", .userId = "f"},   {.role = "Vice", .userId = "v"},
                  {.role = "Associate", .userId = "a"}, {.role = "Associate", .userId = "a2"},
                  {.role = "Member", .userId = "m"},    {.role = "Ghost", .userId = "g"}};
  // To kick, the actor must hold the permission and stand above the target: "a" may kick "m" but
  // not "a2", and a Vice may not kick a Vice. Updating the club's data is allowed to a founder who
  // is their own target, so rank is not compared for it.
  const struct {
    const char* actor;
    const char* permission;
    const char* target;
    bool allowed;
  } cases[] = {
      {"f", "kick", "a", true},  {"a", "kick", "a2", false}, {"a", "kick", "m", true},
      {"v", "kick", "a", true},  {"v", "kick", "v", false},  {"v", "promote", "f", false},
      {"m", "kick", "a", false}, {"v", "unban", "m", true},  {"f", "updateData", "f", true},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Await(Clubs()->CheckPermissionOnUser(club, each.actor, each.permission, each.target)),
              each.allowed)
        << each.actor << " " << each.permission << " " << each.target;
  }
  EXPECT_TRUE(Await(Clubs()->CheckPermission(club, "a", "kick")));
  EXPECT_FALSE(Await(Clubs()->CheckPermission(club, "m", "kick")));
  // An unknown role and a user outside the club both throw and do not answer false. Callers have
  // to tell "not allowed" from "cannot be judged".
  EXPECT_THROW(Await(Clubs()->CheckPermission(club, "g", "kick")), Error);
  EXPECT_THROW(Await(Clubs()->CheckPermission(club, "stranger", "kick")), Error);

  EXPECT_EQ(ClubsError::GetClubErrors().Count(), 22);
  // Code 999 has GENERIC, but it does not stand in for unknown codes: 0 and 121 give no error at
  // all, so the result must be checked before use.
  EXPECT_EQ(ClubsError::GetError(999)->id, "GENERIC");
  EXPECT_EQ(ClubsError::GetError(112)->id, "TOO_MANY_SHARE_RECEVEID");
  EXPECT_FALSE(ClubsError::GetError(0) || ClubsError::GetError(121));
}

TEST(JoinRefusal, EachRefusalHasItsToastAndAnyOtherSaysOnlyThatThePlayerCannotJoin) {
  // Different ids may share a toast: MAX_JOIN_REQUEST and ERROR_CREATE_USER_MAX_PENDING_REQUESTS
  // both say that the player has too many requests. An empty id is treated like GENERIC.
  const struct {
    std::string id, key;
  } cases[] = {
      {"BANNED_FROM_CLUB", "Teams_JoinBannedError"},
      {"MAX_MEMBERS", "Teams_MaxMembers"},
      {"MAX_JOIN_REQUEST", "Teams_Join_UserMaxRequests"},
      {"JOIN_REQUEST_ALREADY_ACTIVE", "Teams_Join_PendingStillActive"},
      {"NOT_ENOUGH_JOIN_SKILL", "Teams_MinLeagueHint"},
      {"ALREADY_HAVE_CLUB", "Teams_AlreadyInTeam"},
      {"ERROR_CREATE_CLUB_MAX_PENDING_REQUESTS", "Teams_Join_ClubMaxRequests"},
      {"ERROR_CREATE_JUST_REJECTED", "Teams_Join_JustRejected"},
      {"ERROR_CREATE_USER_MAX_PENDING_REQUESTS", "Teams_Join_UserMaxRequests"},
      {"ERROR_CREATE_PENDING_STILL_ACTIVE", "Teams_Join_PendingStillActive"},
      {"GENERIC", "Teams_CannotJoin"},
      {"", "Teams_CannotJoin"},
  };
  for (const auto& each : cases) EXPECT_EQ(JoinRefusal(each.id).key, each.key) << each.id;
  EXPECT_EQ(JoinRefusal("ERROR_CREATE_JUST_REJECTED").fallback,
            "SEI STATO APPENA RIFIUTATO, RIPROVA TRA QUALCHE MINUTO...");
}

TEST_P(ClubsServiceTest, TheClubViewClampsItsDivisionAndUpdatesOnlyItsOwnClub) {
  StartSignedIn({Install});
  // Level 9 lies past the last division and is cut to "division4". The club is not searchable, and
  // the view reports such a club as deleted.
  ClubData club{.id = "c", .displayName = "Lupi", .level = 9, .searchable = false};
  club.members = {{.role = "Founder", .userId = "f"}};
  const TeamData team(club);
  EXPECT_EQ(team.Division(), "division4");
  EXPECT_TRUE(team.DeletedTeam());
  EXPECT_EQ(TeamData(ClubData{.id = "c"}).ID(), "") << "no member list, no club";
  EXPECT_EQ(TeamData::Empty().Division(), "division0");
  EXPECT_EQ(TeamData::Empty().ChampionshipVanityExpirationDate(), DateTime::MinValue());

  // Update compares ids. The record of club "d" is ignored and the description stays empty, then
  // the newer record of "c" is taken over. The foreign one goes first, so a wrong update would
  // show before the right one could hide it.
  TeamData updated = team;
  ClubData other = club;
  other.id = "d";
  other.description = "altro";
  updated.Update(TeamData(other));
  EXPECT_EQ(updated.Description(), "");
  ClubData newer = club;
  newer.description = "nuovo";
  updated.Update(TeamData(newer));
  EXPECT_EQ(updated.Description(), "nuovo");
  EXPECT_EQ(updated.MembersCount(), 1);
}

}  // namespace
}  // namespace tresk::clubs
