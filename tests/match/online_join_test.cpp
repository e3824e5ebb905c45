/*
 * Runs the online join operations against a fake multiplayer layer and checks what they ask for,
 * which phase they reach and how they end. The fixture signs a player in, takes the fake from the
 * persistent container, and builds join arguments and challenge reports. A join test starts an
 * operation, then plays the server's part by settling the fake's `pending` or calling
 * `reportChallenge`, and reads the outcome from the operation's promise and the fake's records.
 * The last test needs no operation: it compares bot factories and checks how match arguments and
 * requests are built.
 */
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "home/choose_table/choose_table_context.h"
#include "match/join/game_session_provider.h"
#include "match/join/join_room_controller.h"
#include "match/join/match_args.h"
#include "match/join/tresk_bot_factory.h"
#include "match/match_flow.h"
#include "multiplayer/joins/online_join_operations.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "online_fakes.h"
#include "platform/engine/scene/scenes.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/kit/kit.h"

namespace tresk::match {
namespace {

using namespace match::testing;
using multiplayer::ChallengeData;
using multiplayer::ChallengeSeat;
using multiplayer::ChallengeState;
using multiplayer::JoinClubMatchRequest;
using multiplayer::OnlineJoinRandomOperation;
using multiplayer::OnlineSendInviteOperation;

// The using-declaration makes `Update` public here whatever its access in the base; inherited
// constructors keep the access they had.
struct Challenge : ChallengeData {
  using ChallengeData::ChallengeData;
  using ChallengeData::Update;
};

/// The chooser, and the popup of a sent invite over it.
void InstallInviteSentPopup(AppBuilder& app) {
  navigation::AddScreen(app, home::kChooseTablePanel, [](Node panel) {
    navigation::ShowWithoutAnimation(panel, panel.AddChild("Content"));
  });
  // Unlike the chooser, this popup does not skip its animation: one test needs it still opening
  // when the invite ends.
  navigation::AddPopup(app, home::kInviteSentPopup,
                       [](Node popup) { kit::PopupCard(popup, {.title = "InviteSent_Title"}); });
}

class OnlineJoins : public SignedInTest {
 public:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, InstallMatchFlow, InstallFakeMultiplayer,
                   InstallInviteSentPopup});
    // Resolved only after the installers above have run, as `InstallFakeMultiplayer` is one of
    // them. Tests hand this same fake to the operations, so what they record can be read here.
    multiplayer = Scenes::Persistent()->GetContainer().Resolve<FakeMultiplayer>();
  }

  // An invite to "friend" at a table of four. Tests of a random search reuse these arguments and
  // clear `inviteData`.
  JoinOperationArgs InviteTo(int position) {
    auto table = data::TableConfig::CreateTreskBaseConfig(data::PlayMode::Multiplayer);
    table->id = "Table_4";
    table->maxPlayers = 4;
    table->matchmakingGroup = "tresk_4";
    auto invite = MakeRef<InviteData>();
    invite->position = position;
    invite->user = MakeRef<data::TreskUser>();
    invite->user->UserId = "friend";
    return {.table = table, .inviteData = invite, .currentUser = Me()};
  }

  // The local player's seat is accepted in every report; only the friend's varies. State and seat
  // are set apart, so a test can report a refusal even after the friend had accepted. The id
  // "friend" matches the user in `InviteTo`.
  Ref<Challenge> Reporting(ChallengeState state, bool friendAccepted) {
    const auto me = MakeRef<multiplayer::Participant>(Me()->UserId, "me");
    const auto mate = MakeRef<multiplayer::Participant>("friend", "Franca");
    return MakeRef<Challenge>("party", state, MakeRef<multiplayer::MatchArgs>(4),
                              ChallengeData::Seats{ChallengeSeat::Accepted(me),
                                                   friendAccepted ? ChallengeSeat::Accepted(mate)
                                                                  : ChallengeSeat::Pending(mate)},
                              DateTime::UtcNow());
  }

  Handle<FakeMultiplayer> multiplayer;
};
TRESK_OVER_BOTH_TRANSPORTS(OnlineJoins);

TEST_P(OnlineJoins, AnInviteSeatsTheFriendAsPartnerOrAdversary) {
  // The sender is on team A in both rows: a friend at position 1 plays for B, one at position 2
  // shares A. The id goes in one of the two join fields, and the other stays empty.
  const struct {
    int position;
    const char* joinFriend;
    const char* joinAdversary;
    const char* friendsTeam;
  } cases[] = {{1, "friend", "", "B"}, {2, "", "friend", "A"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.position);
    const auto op = MakeRef<OnlineSendInviteOperation>(multiplayer, nullptr, nullptr);
    const Promise<> sent = op->Start(InviteTo(row.position));
    // Read with no step in between, so `Start` must have begun the search before it returned.
    const auto args = multiplayer->searches.Last().Cast<KorvexMatchArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(args->MatchmakingGroup, "tresk_4");
    EXPECT_EQ(args->JoinFriend, row.joinFriend);
    EXPECT_EQ(args->JoinAdversary, row.joinAdversary);
    EXPECT_EQ(multiplayer->challenged.GetOr(row.position), "friend");
    const Json& data = multiplayer->challengeData;
    EXPECT_EQ(data["tableId"].AsString(), "Table_4");
    EXPECT_EQ(data["joinPlayerPosition"].AsInt(), row.position);
    EXPECT_EQ(data["teamPreferences"][Me()->UserId].AsString(), "A");
    EXPECT_EQ(data["teamPreferences"]["friend"].AsString(), row.friendsTeam);
    // Ends this row's operation before the next row starts another on the same fake.
    op->Abort();
  }
}

TEST_P(OnlineJoins, AnInviteFailsWithTheFirstAnswerThatEndsIt) {
  const auto op = MakeRef<OnlineSendInviteOperation>(multiplayer, nullptr, nullptr);
  const Promise<> sent = op->Start(InviteTo(2));
  multiplayer->reportChallenge(
      multiplayer::ChallengeProgress(Reporting(ChallengeState::Active, false)));
  EXPECT_EQ(op->CurrentPhase, JoinPhase::Begun);
  multiplayer->reportChallenge(
      multiplayer::ChallengeProgress(Reporting(ChallengeState::Active, true)));
  EXPECT_EQ(op->CurrentPhase, JoinPhase::InviteAccepted);
  // Three endings follow with no step between them: refused, expired, cancelled. The promise must
  // keep the first, so the last check expects the declined error.
  multiplayer->reportChallenge(
      multiplayer::ChallengeProgress(Reporting(ChallengeState::Refused, true)));
  multiplayer->reportChallenge(
      multiplayer::ChallengeProgress(Reporting(ChallengeState::Expired, true)));
  multiplayer->pending.Reject(CancelledError());
  Step(2);
  EXPECT_TRUE(sent.RejectedReason().Is<InviteDeclinedException>());
}

// Had it tried at once, while the popup was still on its way in, the navigator would have refused,
// and the popup would have stayed with no button left.
TEST_P(OnlineJoins, AnInviteThatEndsWhileItsPopupOpensClosesIt) {
  const auto navigator = ServiceLocator::Navigator();
  Await(navigator->Open(home::kChooseTablePanel));
  const auto op = MakeRef<OnlineSendInviteOperation>(multiplayer, nullptr, nullptr);
  const Promise<> sent = op->Start(InviteTo(2));
  // Deliberately not awaited: the invite has to end while the navigator is still busy, which the
  // next assertion makes sure of.
  const Promise<> opening = navigator->Open(home::kInviteSentPopup);
  ASSERT_TRUE(navigator->IsNavigating());
  multiplayer->pending.Reject(InviteExpiredException());
  EXPECT_TRUE(StepUntil([&] { return opening.State() != PromiseState::Pending; }, 30));
  // The opening settles first and the close follows, so the two are awaited in that order.
  EXPECT_TRUE(StepUntil([&] { return !navigator->IsOpen(home::kInviteSentPopup); }, 5));
  EXPECT_EQ(navigator->CurrentPanel, home::kChooseTablePanel);
  EXPECT_TRUE(sent.RejectedReason().Is<InviteExpiredException>());
}

TEST_P(OnlineJoins, TheListingWayNeedsTheTaskLayer) {
  data::RemoteConfig()->SynchMatchesConfig()->matchmakingListingVersion = true;
  JoinOperationArgs args = InviteTo(1);
  args.inviteData = nullptr;
  const auto op = MakeRef<OnlineJoinRandomOperation>(multiplayer, nullptr);
  const Promise<> search = op->Start(args);
  Step();
  // The fake cannot be cast to what the listing way needs. The error has to arrive through the
  // promise, and no ordinary search may have been made instead.
  EXPECT_TRUE(search.RejectedReason().Is<InvalidCastError>());
  EXPECT_TRUE(multiplayer->searches.IsEmpty());
}

// A search or an invite that does not hear the abort may still find a table. The player has gone,
// so it is left at once, and nothing takes it for the next match.
TEST_P(OnlineJoins, ATableFoundAfterTheAbortIsLeft) {
  const auto sessions = MakeRef<GameSessionProvider>();
  for (const bool invite : {false, true}) {
    SCOPED_TRACE(invite);
    // A promise settles once, and the first round fulfills its own, so each round needs a fresh
    // one.
    multiplayer->pending = {};
    const Ref<JoinOperation> op =
        invite
            ? Ref<JoinOperation>(MakeRef<OnlineSendInviteOperation>(multiplayer, sessions, nullptr))
            : Ref<JoinOperation>(MakeRef<OnlineJoinRandomOperation>(multiplayer, sessions));
    JoinOperationArgs args = InviteTo(1);
    if (!invite) args.inviteData = nullptr;
    const Promise<> joined = op->Start(args);
    op->Abort();
    const FakeMatch late(
        {MakeRef<FakePlayer>(Me()->UserId, "me", 0), MakeRef<FakePlayer>("friend", "Franca", 1)}, 0,
        7, "late");
    // The fake still delivers the table after the abort, as a server would that had already
    // matched the players.
    multiplayer->pending.Fulfill(late.session);
    Step();
    EXPECT_TRUE(joined.RejectedReason().Is<CancelledError>());
    // The count runs on across both rounds: 1 after the search, 2 after the invite.
    EXPECT_EQ(multiplayer->leaves, invite ? 2 : 1);
    EXPECT_FALSE(late.session->Alive());
    EXPECT_FALSE(sessions->GameSession());
  }
}

TEST_P(OnlineJoins, SeededBotsAreTheSameOnEveryDevice) {
  // Two separate factories stand for two devices, so equal bots can come only from the seed and
  // the taken names.
  TreskBotFactory one, other;
  const List<std::string> taken{"Rita"};
  for (std::uint64_t seed : {1u, 2u, 99u}) {
    const BotPlayer a = one.CreateBot({.seed = seed, .takenNames = taken});
    const BotPlayer b = other.CreateBot({.seed = seed, .takenNames = taken});
    EXPECT_EQ(a.PlayerId, b.PlayerId);
    EXPECT_EQ(a.Name, b.Name);
    // Checked as a prefix, so a taken name with something added to it fails too.
    EXPECT_FALSE(a.Name.starts_with("Rita"));
  }
  EXPECT_NE(one.CreateBot({}).PlayerId, other.CreateBot({}).PlayerId);
  // Only the field that was set is written out.
  EXPECT_EQ(ToJson(JoinClubMatchRequest{.creationDate = "2026-12-28"}, JsonMode::Fields),
            R"({"creationDate":"2026-12-28"})");
  // Each call has one bad argument, 3 players and then an empty name, so the error can be blamed
  // on nothing else.
  EXPECT_THROW(TreskMatchArgs("tresk", 3), ArgumentOutOfRangeError);
  EXPECT_THROW(TreskMatchArgs("", 2), ArgumentNullError);
}

}  // namespace
}  // namespace tresk::match
