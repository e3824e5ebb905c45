/*
 * Plays one signed-in player against a server and checks that the player's club, grade and rights
 * follow what is heard. ClubOf has another user found a club by a raw server call; the player then
 * joins it through JoinTeam, and StepUntil runs the game until Me()->Team() shows the change. Some
 * messages are raised straight on the service's events, to choose exactly what they carry. The
 * remaining tests put tables or single lookups to the grade rules, the emblem catalogue and the
 * dated switches.
 */
#include "clubs/controller/clubs_controller.h"
#include "clubs/controller/grade_dependent_authorization.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/install.h"
#include "clubs/model/team_config.h"
#include "clubs/service/clubs_service.h"
#include "clubs/service/team_operations.h"
#include "data/user/tresk_user.h"
#include "support/game/signed_in_test.h"

namespace tresk::clubs {
namespace {

using data::TeamGrade;
using Auth = GradeDependentAuthorization;

class ClubsControllerTest : public SignedInTest {
 protected:
  Ref<IKorvexClubs> Clubs() { return Services::Get<IKorvexClubs>(); }
  // The tokens go onto the owner's server record before the club is asked for. The id returned is
  // the one the server gave in its answer, and the caller joins with it.
  std::string ClubOf(const Ref<TestUser>& owner, bool open) {
    server.Run(owner->Id(), [](server::Call& call) { server::Player(call).Add("tokens", 100); });
    const Json created = Rpc(
        owner, "Club_Create",
        Json::Object({{"data", Json::Object({{"name", "I Lupi"}, {"open", open}})}}).ToString());
    return created["club"]["id"].AsString();
  }
};
TRESK_OVER_BOTH_TRANSPORTS(ClubsControllerTest);

TEST_P(ClubsControllerTest, TheMembershipFollowsTheServerAtOnceAndAMessageWithoutClubKeepsIt) {
  StartSignedIn({Install});
  const auto bruno = SignIn("bruno");
  const auto clubId = ClubOf(bruno, true);
  // The join's answer and the change of Me()->Team() are waited for one after the other, so the
  // test does not rely on both arriving in the same step.
  const auto joined = Await(JoinTeam(clubId));
  ASSERT_TRUE(joined.OperationCompleted()) << joined.errorMessage;
  ASSERT_TRUE(StepUntil([&] { return Me()->Team().id == clubId; }));
  EXPECT_EQ(Me()->Team().Grade(), TeamGrade::Member);

  const auto context = Await(Shared<ClubsController>().GetContext({})).As<ClubContext>();
  ASSERT_TRUE(context && context->data);
  // Two members: Bruno, who founded the club, and the player who has just joined.
  EXPECT_EQ(context->ClubData().MembersCount(), 2);
  EXPECT_EQ(context->GetPlayerGradeInTeam(), TeamGrade::Member);
  EXPECT_TRUE(Shared<ClubsController>().IsUserInTeam(bruno->Id()));

  // The message names the club by clubId but leaves its club record empty. Kick and join are both
  // raised with it, and neither may clear or rewrite the player's membership.
  ClubNotificationMessage withoutClub;
  withoutClub.clubId = clubId;
  withoutClub.to.userId = bruno->Id();
  Clubs()->OnClubKick.Raise(withoutClub);
  Clubs()->OnClubJoin.Raise(withoutClub);
  EXPECT_EQ(Me()->Team().id, clubId) << "a message without the club's record changes nothing";

  // Bruno acts on the server here, so the new grade can reach the player only as news from it;
  // hence the wait.
  Rpc(bruno, "Club_ChangeRole",
      Json::Object({{"clubId", clubId}, {"userId", Me()->UserId}, {"newRoleId", "Vice"}})
          .ToString());
  ASSERT_TRUE(StepUntil([&] { return Me()->Team().Grade() == TeamGrade::Vice; }));

  Rpc(bruno, "Club_Kick", Json::Object({{"clubId", clubId}, {"userId", Me()->UserId}}).ToString());
  ASSERT_TRUE(StepUntil([&] { return !Me()->HasTeam(); }));
}

TEST_P(ClubsControllerTest, AnotherClubsMessageLeavesTheMembershipAsItIsAndAJoinOfTheirOwnTakesIt) {
  StartSignedIn({Install});
  const auto bruno = SignIn("bruno");
  const auto clubId = ClubOf(bruno, true);
  ASSERT_TRUE(Await(JoinTeam(clubId)).OperationCompleted());
  ASSERT_TRUE(StepUntil([&] { return Me()->Team().id == clubId; }));

  // A message of another club, as one left a moment ago still sends, about one of its members.
  const auto carla = SignIn("carla");
  ClubNotificationMessage foreign;
  // The empty record has to be put in first, because the lines below write through foreign.club,
  // which holds nothing until then.
  foreign.club = ClubData{};
  foreign.club->id = foreign.clubId = "le-volpi";
  foreign.club->displayName = "Le Volpi";
  foreign.club->members.Add(ClubMember{.role = "Owner", .userId = carla->Id()});
  foreign.from.userId = foreign.to.userId = carla->Id();
  // Addresses are listed so that Raise runs on the service's own events, where its listeners are,
  // and not on copies.
  for (auto* event : {&Clubs()->OnClubJoin, &Clubs()->OnClubChangeRole, &Clubs()->OnClubChangeOwner,
                      &Clubs()->OnClubKick, &Clubs()->OnClubLeave}) {
    event->Raise(foreign);
    EXPECT_EQ(Me()->Team().id, clubId);
    // The foreign record lists only Carla, as "Owner", and not the player. A grade read from that
    // record would no longer be Member.
    EXPECT_EQ(Me()->Team().Grade(), TeamGrade::Member) << "the grade is the player's own club's";
  }
  // The player's own join of that club makes it the player's.
  foreign.to.userId = Me()->UserId;
  // The player must be among the members of the record as well as in the message's "to", since the
  // grade expected below is the role of this entry. The sender is still Carla.
  foreign.club->members.Add(ClubMember{.role = "Member", .userId = Me()->UserId});
  Clubs()->OnClubJoin.Raise(foreign);
  EXPECT_EQ(Me()->Team().id, foreign.clubId);
  EXPECT_EQ(Me()->Team().Grade(), TeamGrade::Member);
}

TEST_P(ClubsControllerTest, TheGradeRulesAskTheTargetOnlyWhenOneIsGiven) {
  StartSignedIn({Install});
  const GradeDependentAuthorizationProvider provider;
  // An empty target means that no other member is concerned, which is not the same as a target of
  // grade None. A Founder may promote a Member to Vice but not someone who is Vice already, while
  // demoting to Associate passes both for a Vice and with no target at all.
  const struct {
    Auth authorization;
    TeamGrade player;
    Optional<TeamGrade> target;
    bool allowed;
  } cases[] = {
      {Auth::PromoteToVice, TeamGrade::Founder, TeamGrade::Member, true},
      {Auth::PromoteToVice, TeamGrade::Founder, TeamGrade::Vice, false},
      {Auth::PromoteToVice, TeamGrade::Vice, TeamGrade::Member, false},
      {Auth::PromoteToAssociate, TeamGrade::Vice, TeamGrade::Member, true},
      {Auth::DemoteToAssociate, TeamGrade::Founder, TeamGrade::Vice, true},
      {Auth::DemoteToAssociate, TeamGrade::Founder, {}, true},
      {Auth::EditMOTD, TeamGrade::Vice, {}, true},
      {Auth::EditMOTD, TeamGrade::Associate, {}, false},
      {Auth::OpenTeamSettings, TeamGrade::Vice, TeamGrade::None, true},
      {Auth::SendMedievalWarChat, TeamGrade::Member, {}, true},
      {Auth::SendMedievalWarChat, TeamGrade::None, {}, false},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(provider.Evaluate(each.authorization, each.player, each.target), each.allowed)
        << EnumName(each.authorization) << " " << EnumName(each.player);
  }
  // A provider without actions refuses even the Founder: an action that is not listed is denied.
  EXPECT_FALSE(GradeDependentAuthorizationProvider(List<GradeDependentAction>())
                   .Evaluate(Auth::EditMOTD, TeamGrade::Founder));
  // An aggregation of no rules is false, so an empty rule list grants nothing.
  EXPECT_FALSE(GradeDependentAggregation({}).Evaluate(TeamGrade::Member));
  // One rule can accept several grades, combined as bits. The casts through int are needed because
  // a scoped enum has no | of its own.
  const GradeDependentTrueIfOtherIsSpecificGrade lower(static_cast<TeamGrade>(
      static_cast<int>(TeamGrade::Associate) | static_cast<int>(TeamGrade::Affiliate)));
  EXPECT_TRUE(lower.Evaluate(TeamGrade::Associate));
  EXPECT_FALSE(lower.Evaluate(TeamGrade::Vice));
  EXPECT_FALSE(lower.Evaluate({}));
  EXPECT_FALSE(lower.Evaluate(TeamGrade::None));
  // None passes when the rule was built for None, although the combined rule above refuses it.
  EXPECT_TRUE(GradeDependentTrueIfOtherIsSpecificGrade(TeamGrade::None).Evaluate(TeamGrade::None));
  EXPECT_TRUE(GradeDependentTrueIfViceEnabled().Evaluate({}));
}

TEST_P(ClubsControllerTest, TheEmblemCatalogueFallsBackToItsDefaults) {
  StartSignedIn({Install});
  const auto& elements = Shared<EmblemElements>();
  EXPECT_EQ(elements.bgSprites.Count(), 9);
  EXPECT_EQ(elements.fgSprites.Count(), 13);
  EXPECT_EQ(elements.bgColors.Count(), 11);
  EXPECT_EQ(elements.fgSprites[0].name, "default");
  // An unknown sprite name gives an empty result, which callers must check before using it,
  // whereas an unknown colour name gives the colour of "default".
  EXPECT_FALSE(elements.GetBgSpriteByName("gone"));
  EXPECT_EQ(*elements.GetFgSpriteByName("coppe"), "clubs/emblems/fg/coppe");
  EXPECT_EQ(elements.GetBgColorByName("gone").ToHexRgb(),
            elements.GetBgColorByName("default").ToHexRgb());
}

TEST_P(ClubsControllerTest, TheSwitchesActOnlyFromAParsedDateAndPublishingStopsADayEarlier) {
  StartSignedIn({Install});
  using Block = DeactivatedBlocks::TeamBlock;
  // The time is read once and each date lies a whole hour from it, so the time the test takes to
  // run cannot carry a case across its limit.
  const auto now = DateTime::UtcNow();
  // A block is off when its date parses, its time has come and its switch is set. Publishing
  // counts from a day before: with a start one hour ahead its limit passed 23 hours ago, so it is
  // off while the board itself is still on. A block value outside the known ones stays on even
  // under the general switch.
  const struct {
    std::string startingDate;
    bool general, bulletinBoard;
    Block block;
    bool off;
  } cases[] = {
      {"", true, false, Block::General, false},
      {"not a date", true, false, Block::Chest, false},
      {now.AddHours(-1).ToString("O"), true, false, Block::Chest, true},
      {now.AddHours(-1).ToString("O"), false, false, Block::Chat, false},
      {now.AddHours(1).ToString("O"), false, true, Block::BulletinBoard, false},
      {now.AddHours(1).ToString("O"), false, true, Block::BulletinPublish, true},
      {now.AddHours(-1).ToString("O"), true, false, static_cast<Block>(11), false},
  };
  for (const auto& each : cases) {
    DeactivatedBlocks blocks;
    blocks.startingDate = each.startingDate;
    blocks.general = each.general;
    blocks.bulletinBoard = each.bulletinBoard;
    EXPECT_EQ(blocks.IsDeactivate(each.block), each.off)
        << each.startingDate << " " << static_cast<int>(each.block);
  }
  EXPECT_EQ(TeamConfig().ChatMessagesShowed(), 10);
}

}  // namespace
}  // namespace tresk::clubs
