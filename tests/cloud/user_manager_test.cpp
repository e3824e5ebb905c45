/*
 * Drives a signed-in client against a test server and checks what matches, refunds, logins and
 * profile updates leave behind. The UserManagers fixture holds one Room and one paid table; its
 * helpers start and end matches through Users(), and the tests then read the player from Me() and
 * the changes from events. The room's match id ties a start to its end: a new match takes a new
 * id, while an end that is sent again keeps the old one. Tests that break connections take the
 * logged errors off before they finish. The tally test at the end needs no fixture and calls
 * TallyMatch directly.
 */
#include <gmock/gmock.h>

#include "cloud/context/korvex_local_user_manager.h"
#include "cloud/operations.h"
#include "cloud/refunds/user_table_refund_manager.h"
#include "cloud/users/i_tresk_korvex_social_network_manager.h"
#include "cloud/users/match_tally.h"
#include "data/config/records/bot_configs.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/table_config.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/kit/kit.h"

namespace tresk::cloud {
namespace {

using data::KorvexAccountTypes;
using data::PlayMode;
using net::FaultKind;
using rules::MatchResult;

/// A room in which the local player sits second, and so plays for team 1.
struct Room : cloud::EndedMatchRoom {
  Room()
      : EndedMatchRoom{
            .table = MakeRef<data::TableConfig>(), .localPlayerIndex = 1, .nextPlayerIndex = 0} {}
};

// Stands in for the social login and writes down each login, guest sign-in and logout in the order
// they come. A test steers it through signIn, the outcome of the next login, and through profile,
// whose presence alone makes ConnectedToSocial true.
struct SocialManager : RefCounted, ITreskKorvexSocialNetworkManager {
  Promise<> LoginAndMigrate(KorvexAccountTypes, bool, bool) override { return Do("login", signIn); }
  Promise<> GuestAuth() override { return Do("guest", Promise<>::Fulfilled()); }
  Promise<> Logout() override { return Do("logout", Promise<>::Fulfilled()); }
  bool ConnectedToSocial() const override { return profile.HasValue(); }
  Task<Optional<FacebookUserData>> GetUpdatedUserProfilePicUrl() override { co_return profile; }
  // The call is noted before its outcome is handed back, so a login that is rejected still appears
  // in the list.
  Promise<> Do(const char* what, Promise<> outcome) { return calls.Add(what), outcome; }

  List<std::string> calls;
  Promise<> signIn = Promise<>::Fulfilled();
  Optional<FacebookUserData> profile;
};

// Both lists are indexed by team, and the local player's team 1 comes second: Hand(2, 5) is a hand
// that the local player won by 5 to 2. The other team's card score stays empty.
rules::GameScore Hand(int theirs, int mine, rules::TeamScore myScore = {}) {
  rules::GameScore hand;
  hand.TotalScores = {theirs, mine};
  hand.teamScores = {rules::TeamScore(), myScore};
  return hand;
}

rules::TreskEndGame Ending(MatchResult result, std::vector<rules::GameScore> hands = {Hand(2, 5)}) {
  rules::TreskEndGame end;
  end.Result = result;
  end.PreviousScores = std::move(hands);
  return end;
}

class UserManagers : public SignedInTest {
 public:
  // A start takes the bet of 100 and a win pays 100 times 3, so a won match is worth 200 net and a
  // lost one costs 100. The room's table must carry the same id and play mode as the table written
  // for the server.
  UserManagers() {
    WriteTable("Paid", R"({"playMode": "Multiplayer", "material": "Baize",
                           "bet": {"type": "Coins", "value": 100}, "betWinMulti": 3})");
    room.table->id = "Paid";
    room.table->playMode = PlayMode::Multiplayer;
  }

  // Adds the difference to the balance the account already has, so the test begins with exactly
  // this many coins whatever a new player is given. The animations service is registered before
  // the hook that holds its gains, since that hook and AreAnimationsHeld both work on it.
  void StartWithCoins(int64_t coins) {
    StartSignedIn({[](AppBuilder& app) {
      using Animations = store::CurrencyGainedAnimationsController;
      app.AddService<Animations>(ServiceLocator::Provide<Animations>);
      store::HoldGainsWhileMatchesStart(app);
    }});
    Arrange([&](server::Player& me) { me.Add("coins", coins - me.Balance("coins")); });
  }
  // Reuses the room's current match id. Call StartNew for another match, or change the id first,
  // as the test that kills the server does.
  Promise<TreskStartMatchResult> Start() {
    return Users()->StartMatch({{}, room.table->id, room.matchId}, room.table, {}, {"server-1"});
  }
  Promise<TreskStartMatchResult> StartNew() {
    room.matchId += "m";
    return Start();
  }
  /// With the scores that bear the result, which the server checks.
  Promise<KorvexEndMatchResult> End(MatchResult result) {
    // The hand is derived from the result so that the two agree: Won1 gives 2 to 5, Won0 gives 5
    // to 2 and a draw gives 3 to 3.
    const auto hand = result == MatchResult::Won0   ? Hand(5, 2)
                      : result == MatchResult::Won1 ? Hand(2, 5)
                                                    : Hand(3, 3);
    return Users()->EndMatch(Ending(result, {hand}), room, {}, {}, {});
  }
  static bool AreAnimationsHeld() {
    return ServiceLocator::CurrencyGainedAnimationsController()->wait;
  }
  static net::Faults& Faults() { return net::Network::Get().faults; }
  /// For a test in which connections fail on purpose.
  void TakeAllErrors() {
    while (!Logged(LogSeverity::Error).IsEmpty()) ASSERT_TRUE(TakeError(""));
  }

  Room room;
};
TRESK_OVER_BOTH_TRANSPORTS(UserManagers);

TEST_P(UserManagers, AMatchChangesTheBalanceAndAnnouncesItBeforeItsAnswer) {
  StartWithCoins(1000);
  EXPECT_TRUE(Users()->GSIsDone());
  EXPECT_EQ(Me()->UserId, Client()->CurrentSession()->UserId);
  // Each announced change is kept as a difference in coins, which shows both how often the event
  // fired and by how much. The list is compared as soon as the answer has been awaited, so a
  // change announced later than its answer would be missed and fail the test.
  List<int64_t> gains;
  Users()->OnUserChanged.Subscribe(this, [&](const data::UserChangedEventArgs& change) {
    gains.Add(change.newValue->Coins() - change.oldValue->Coins());
  });

  const auto started = Await(StartNew());
  EXPECT_FALSE(started.EventData);
  EXPECT_EQ(gains, List<int64_t>{-100});
  EXPECT_TRUE(AreAnimationsHeld());
  // The start leaves the animations held even after its answer; this call is what lets them go.
  Users()->StartMatch_AfterDeltaOperation();
  EXPECT_FALSE(AreAnimationsHeld());

  const auto ended = Await(End(MatchResult::Won1));
  EXPECT_EQ(gains, (List<int64_t>{-100, 300}));
  EXPECT_TRUE(ended.userTransaction.currencies.Contains("currency.coins"));
  // 1000 less the bet of 100 is 900, and the prize of 300 makes 1200.
  EXPECT_EQ(Me()->Coins(), 1200);
  EXPECT_EQ(Me()->Experience(), 50);
  EXPECT_EQ(Me()->EndMatches(), 1);
  EXPECT_EQ(Me()->Statistics().Total.GameWon(), 1);
  EXPECT_EQ(Me()->GetUnlockActionValue("wins.Baize"), 1);
  EXPECT_EQ(Users()->LastMatchOutcome, CloudMatchResult::Won);

  // This coin is added on the server, with no match operation of the client behind it, and
  // OnUserChanged must stay silent: the list still holds just -100 and 300.
  Arrange([](server::Player& me) { me.Add("coins", 1); });
  EXPECT_EQ(gains.Count(), 2) << "nobody saved the user before this change";
}

TEST_P(UserManagers, AStartThatIsDeniedOrFailsReleasesTheAnimations) {
  // One coin short of the bet, so the start is denied. A denial has its own exception type, apart
  // from the HttpError that a failed request gives.
  StartWithCoins(99);
  EXPECT_THROW(Await(StartNew()), MatchDeniedException);
  EXPECT_FALSE(AreAnimationsHeld());

  Faults().Add({"StartMatch", FaultKind::Fail, net::Fault::kAlways, 400});
  EXPECT_THROW(Await(StartNew()), HttpError);
  EXPECT_FALSE(AreAnimationsHeld());
  TakeAllErrors();

  // The fault on StartMatch is still in force, yet this start is confirmed at once and without an
  // Await: a single-player match does not wait for the server. Its end leaves LastMatchOutcome at
  // Unfinished although the result passed is Won1.
  room.table->playMode = PlayMode::SinglePlayer;
  EXPECT_TRUE(StartNew().Result().Confirm);
  EXPECT_EQ(End(MatchResult::Won1).State(), PromiseState::Fulfilled);
  EXPECT_EQ(Users()->LastMatchOutcome, CloudMatchResult::Unfinished);
}

TEST_P(UserManagers, RepeatingTheEndOfAMatchCountsItOnce) {
  StartWithCoins(1000);
  int announced = 0;
  Users()->OnEndMatch.Subscribe(this, [&] { ++announced; });
  Await(StartNew());
  // Only the first EndMatch loses its answer. The second carries the same match id, so the prize
  // must not be paid again: the balance ends at 1200, where a second prize of 300 would make it
  // 1500. OnEndMatch, the row of wins and the statistics must count one match as well.
  Faults().Add({"EndMatch", FaultKind::LoseAnswer, 1});
  const auto unanswered = End(MatchResult::Won1);
  Step(5);
  Await(End(MatchResult::Won1));

  EXPECT_EQ(announced, 1);
  EXPECT_EQ(Users()->MatchesRow(), 1);
  EXPECT_EQ(Me()->Statistics().Total.MaxWinRow, 1);
  EXPECT_EQ(Me()->Coins(), 1200);
}

TEST_P(UserManagers, RowsOfWinsAndLossesDecideWhenABotIsDue) {
  // Enough for the bets of all seven matches, so that no start is denied for want of coins.
  StartWithCoins(10'000);
  const auto bots = data::RemoteConfig()->SyncBotMatchmakingConfig();
  bots->winRow = bots->loseRow = 3;
  bots->resetWinRowAfterBots = 2;
  bots->resetLoseRowAfterBots = 0;
  bots->firstMatches = 1;
  bots->matches = 6;
  // Wins count upwards and losses downwards. A draw, or a win after losses, brings the row back to
  // 0, not to 1. A row of 3 makes a bot due; 4 and one more win reach 3 + 2 and reset the row,
  // while a reset value of 0 lets losses run on from -9 to -10. The position in the list matters
  // too: the first match is due a bot with its row at 0, and the seventh, past the limit of 6, is
  // not, though it goes from 2 to 3 like the fourth.
  const struct {
    int before;
    MatchResult result;
    int after;
    bool isBotDue;
  } matches[] = {{-2, MatchResult::Won1, 0, true},  {3, MatchResult::Draw, 0, false},
                 {0, MatchResult::Won0, -1, false}, {2, MatchResult::Won1, 3, true},
                 {4, MatchResult::Won1, 0, false},  {-9, MatchResult::Won0, -10, true},
                 {2, MatchResult::Won1, 3, false}};
  for (const auto& match : matches) {
    // StartNew lengthens the id by one letter each time, so its length tells which entry of the
    // list failed.
    SCOPED_TRACE(room.matchId.size());
    Users()->SetMatchesRow(match.before);
    Await(StartNew());
    Await(End(match.result));
    EXPECT_EQ(Users()->MatchesRow(), match.after);
    EXPECT_EQ(Users()->ShouldForceBot(), match.isBotDue);
  }
}

TEST_P(UserManagers, TheBalanceStaysExactWhereverTheServerIsKilled) {
  StartWithCoins(1000);
  // An end that failed is sent again; a start that failed was called off, and the game starts a
  // new match in its place.
  const auto despiteAKill = [&](const auto& operation, const auto& again) {
    const auto first = operation();
    Step(Random::Shared().Next(4));
    server.Stop();
    Step(Random::Shared().Next(3));
    server.Start();
    ASSERT_TRUE(StepUntil([&] { return first.State() != PromiseState::Pending; }, 60));
    if (first.State() == PromiseState::Rejected) Await(again());
  };
  const auto start = [&] { return Start(); };
  // A rejected start needs a fresh id, while a rejected end is repeated under its own id, which
  // lets the server recognise it and not pay twice.
  const auto startAnew = [&] {
    room.matchId += "r";
    return Start();
  };
  int64_t coins = 1000;
  for (int match = 0; match < 8; ++match) {
    room.matchId += "m";
    despiteAKill(start, startAnew);
    const auto end = [&] { return End(match % 2 ? MatchResult::Won1 : MatchResult::Won0); };
    despiteAKill(end, end);
    // Odd matches are won for 300 - 100 = 200 and even ones lost for 100, so eight matches lead
    // from 1000 to 1400. Checking after each match shows which one went wrong.
    coins += match % 2 ? 200 : -100;
    EXPECT_TRUE(StepUntil([&] { return Me()->Coins() == coins; }, 60)) << Me()->Coins();
  }
  // The balances follow the answers while the socket is down; the count of matches follows its
  // pushes, once it is back.
  EXPECT_TRUE(StepUntil([&] { return Me()->EndMatches() == 8; }, 60)) << Me()->EndMatches();
  TakeAllErrors();
}

TEST_P(UserManagers, WhatWasMissedWhileTheTokenExpiredArrivesOnReconnecting) {
  StartWithCoins(1000);
  server.Stop();
  Step(2);
  // The clock jumps while the server is down, so the client comes back with a token that is two
  // days older. The coins are then added on the server side alone, and reach the client only if it
  // renews its session and catches up.
  Clock::Jump(TimeSpan::FromDays(2));
  server.Start();
  server.Run(Me()->UserId, [](server::Call& call) { server::Player(call).Add("coins", 5); });
  EXPECT_TRUE(StepUntil([] { return Me()->Coins() == 1005; }, 60));
  TakeAllErrors();
}

TEST_P(UserManagers, AnUnfinishedMatchIsOfferedForRefundWithinItsLimits) {
  StartWithCoins(1000);
  const auto refunds = ServiceLocator::UserTableRefundManager();
  data::RemoteConfig()->SyncPrizeTimeout()->refundEndMatchFailed = 24;
  EXPECT_FALSE(refunds->SomethingToRefund());
  Await(StartNew());
  // The refund manager keeps its own note of the match, apart from the server's start. The refund
  // gives back the bet: 900 plus 100 is 1000 again.
  refunds->StartMatch(room.matchId, 100, 0, 0);
  EXPECT_TRUE(refunds->SomethingToRefund());
  EXPECT_EQ(Await(Users()->ConsumeRefundTable(refunds->GetMatchIdToRefund())).prizes.Count(), 1);
  EXPECT_EQ(Me()->Coins(), 1000);
  refunds->RefundCompleted();
  EXPECT_EQ(refunds->GetCoinsToRefund(), 0);

  // The jumps add up, so each call moves further on from the one before.
  const auto isOfferedAfter = [&](double hours) {
    Clock::Jump(TimeSpan::FromHours(hours));
    return refunds->SomethingToRefund();
  };
  refunds->StartMatch("next", 100, 0, 0);
  // The first refund was offered at once, but after RefundCompleted the next one has to wait: 23
  // hours are too few and 24 are enough, as set in refundEndMatchFailed.
  EXPECT_FALSE(isOfferedAfter(23));
  EXPECT_TRUE(isOfferedAfter(1));
  // Once shown, the offer rests for a while: it is still hidden after 0.08 hours, or 4.8 minutes,
  // and back after 0.09 hours, or 5.4 minutes.
  refunds->shownAtTime = DateTime::UtcNow();
  EXPECT_FALSE(isOfferedAfter(0.08));
  EXPECT_TRUE(isOfferedAfter(0.01));
  // The offer also runs out. Since the match was noted, 24 + 0.09 + 47.9 = 71.99 hours have passed
  // here and it still stands; 0.1 more makes 72.09 and it is gone.
  EXPECT_TRUE(isOfferedAfter(47.9));
  EXPECT_FALSE(isOfferedAfter(0.1));
}

TEST_P(UserManagers, ComingHomeOffersTheRefundOfARememberedMatch) {
  StartSignedIn({navigation::Install, ui::Install, [](AppBuilder& app) {
                   navigation::AddPopup(app, "RefundTablePopup",
                                        [](Node popup) { kit::PopupCard(popup, {}); });
                   // The runner has to be bound in a container, because comeHome resolves it from
                   // there and does not create one.
                   app.AddServiceObject("Home", [](Node home) {
                     ContainerOf(home).Bind<navigation::AuthorityRunner>(
                         AddAuthorityRunner(home, navigation::AuthoritySite::Home));
                   });
                 }});
  const auto comeHome = [&] {
    Scenes::Persistent()->GetContainer().Resolve<navigation::AuthorityRunner>()->Run(
        navigation::EnterHomePanelEntryPoint());
    StepSeconds(1);
    return ServiceLocator::Navigator()->GetCurrentVisiblePanels();
  };
  EXPECT_THAT(comeHome(), testing::IsEmpty());
  // Noting the match in the refund manager is enough to bring up the popup; no match is started on
  // the server.
  ServiceLocator::UserTableRefundManager()->StartMatch("m", 100, 0, 0);
  EXPECT_THAT(comeHome(), testing::ElementsAre("RefundTablePopup"));
}

TEST_P(UserManagers, NavigationGetsItsSettingsAndThePlayer) {
  server.WriteConfig("clubs.json", R"({"type": "updatingCachingPanel", "name": "Clubs",
                                       "content": {"contextValidity": 7}})");
  server.Start();
  StartSignedOut();
  const auto config = navigation::Supplied<navigation::INavigationConfig>();
  // Before sign-in the timeout is a rejected promise and not one that hangs, so a caller learns at
  // once that there are no settings yet.
  EXPECT_EQ(config->NavigationTimeout().State(), PromiseState::Rejected);
  EXPECT_FALSE(config->Authorities());

  const auto session = SignInGame();
  OpenApp();
  EXPECT_GT(config->NavigationTimeout().Result(), 0);
  EXPECT_TRUE(config->Authorities());
  EXPECT_EQ(Await(config->UpdatingCachingConfig("Clubs")).contextValidity, 7);
  EXPECT_EQ(navigation::CurrentUserId(), session->UserId);
}

TEST_P(UserManagers, ARewardIsRedeemedOnceAndNeverWithoutAContext) {
  StartSignedIn();
  EXPECT_TRUE(Await(Users()->RedeemRewardKorvex("Presented_Table_1")).Redeemed);
  EXPECT_TRUE(Me()->HasReward("Presented_Table_1"));
  // A second redemption is a normal answer with Redeemed false, not an exception.
  EXPECT_FALSE(Await(Users()->RedeemRewardKorvex("Presented_Table_1")).Redeemed);

  // With the context gone, Me() gives null and the redemption a rejected promise, so callers have
  // to handle both.
  Services::Remove<IKorvexCloudContext>();
  EXPECT_FALSE(Me());
  EXPECT_EQ(RedeemRewardNew("LeagueReward").State(), PromiseState::Rejected);
}

TEST_P(UserManagers, OpenAppSavesTheUserAndAnUnreadableCopyCountsAsNone) {
  server.WriteConfig("versions.json",
                     R"({"type": "appVersions", "content": {"recommended": "999.0"}})");
  server.Start();
  StartSignedOut();
  const auto local = ServiceLocator::KorvexLocalUserManager();
  // The stored JSON breaks off in the middle. GetLocalUser still returns a record that can be
  // dereferenced, and once the other key holds a readable user it is read instead, though the
  // broken copy is still there. Opening the app later saves the current user and removes that
  // other key.
  SelectablePrefs::SetString("NewKorvexUser", R"({"id": )");
  EXPECT_EQ(local->GetLocalUser()->UserId, "");
  BetterPrefs::SetString("KorvexUser", R"({"id": "older"})");
  EXPECT_EQ(local->GetLocalUser()->UserId, "older");

  const auto session = SignInGame();
  OpenApp();
  const auto check = Services::Get<IKorvexCloudContext>()->UserContext()->VersionCheck();
  EXPECT_EQ(check.status, VersionCheck::Status::UPDATE_RECOMMENDED);
  EXPECT_EQ(check.version, "999.0");
  EXPECT_EQ(Me()->Language(), "en");
  EXPECT_EQ(Me()->OpenCount(), 1);
  EXPECT_EQ(local->GetLocalUser()->UserId, session->UserId);
  EXPECT_FALSE(BetterPrefs::HasKey("KorvexUser"));
}

TEST_P(UserManagers, ASocialProfileUpdatesOnlyWhatItHas) {
  StartSignedIn();
  const auto social = MakeRef<SocialManager>();
  Services::RegisterInstance<ITreskKorvexSocialNetworkManager>(social);
  int changes = 0;
  Users()->OnUserDataChanged.Subscribe(this, [&] { ++changes; });
  for (const FacebookUserData& profile :
       List<FacebookUserData>{{"Anna", "https://tresk.test/a.png"}, {"Annina", ""}}) {
    social->profile = profile;
    OpenApp();
    Step(10);
  }
  // The account is fetched from the server, so both opens must have been sent there: the name
  // comes from the second profile, while the address from the first one stays.
  const auto account = Await(Client()->GetAccountAsync()).User;
  EXPECT_EQ(account.DisplayName, "Annina");
  EXPECT_EQ(account.AvatarUrl, "https://tresk.test/a.png");
  EXPECT_EQ(Me()->avatarUrl, account.AvatarUrl);

  // The count is cleared after the app has been opened repeatedly. One change on the server must
  // then raise the event once; a subscription added by each open would raise it more often.
  changes = 0;
  Arrange([](server::Player& me) { me.SetData("country", "FR"); });
  EXPECT_EQ(changes, 1) << "opening the app again must not subscribe again";
}

TEST_P(UserManagers, AnotherAccountSignedInIsNotShownThePreviousOnesRecord) {
  StartSignedIn();
  const auto first = Users()->CurrentUser();
  // The name marks this record, so that the test would notice if its contents were carried over to
  // the next account.
  first->name = "First";
  const auto other = SignInGame("another-device");
  ASSERT_NE(other->UserId, first->UserId);
  const auto current = Users()->CurrentUser();
  EXPECT_EQ(current->UserId, other->UserId);
  EXPECT_NE(current->name, "First");
  EXPECT_EQ(Users()->CurrentUser(), current) << "one record until the game opens under it";
}

TEST_P(UserManagers, AFailedLoginFallsBackToAGuestAndStillFails) {
  StartSignedIn();
  const auto social = MakeRef<SocialManager>();
  Services::RegisterInstance<ITreskKorvexSocialNetworkManager>(social);
  // The announcement goes into the same list as the calls, which makes their order part of the
  // comparison below.
  Users()->LoginLogout.Subscribe(this, [&] { social->calls.Add("announced"); });

  // A login of type Default never reaches the social manager, and a logout without a social
  // connection does nothing there either; neither is announced.
  Await(Users()->Login(KorvexAccountTypes::Default, true, false, true));
  Await(Users()->Logout());
  EXPECT_THAT(social->calls, testing::IsEmpty());

  // Both logins reach the social manager, but only the second, with true as its last argument, is
  // announced. The profile set next makes the manager count as connected, so that Logout goes
  // through to it.
  Await(Users()->Login(KorvexAccountTypes::Device, true, false, false));
  Await(Users()->Login(KorvexAccountTypes::Apple, true, false, true));
  social->profile.Emplace();
  Await(Users()->Logout());
  social->signIn = Promise<>::Rejected(InvalidOperationError("declined"));
  // The guest sign-in after a failed login succeeds, yet the caller still gets the login's own
  // error and no announcement is made.
  EXPECT_THROW(Await(Users()->Login(KorvexAccountTypes::Apple, true, false, true)), Error);
  EXPECT_TRUE(TakeError("declined"));
  // A dialog that the player closed is no error of the game's.
  social->signIn = Promise<>::Rejected(CancelledError("closed"));
  EXPECT_THROW(Await(Users()->Login(KorvexAccountTypes::Apple, true, false, true)), CancelledError);
  EXPECT_FALSE(TakeError("closed"));
  EXPECT_THAT(social->calls, testing::ElementsAre("login", "login", "announced", "logout",
                                                  "announced", "login", "guest", "login", "guest"));
}

TEST(MatchTally, CountsEachCategoryByHandAndKeepsTheRecords) {
  const rules::TeamScore sevens{.Cards = {6, 16, 26, 36, 20, 21, 22},
                                .Treske = {6, 16},
                                .Primiera = {6, 16, 26, 36},
                                .Golds = {26, 20, 21, 22},
                                .GoldSeven = true,
                                .Napola = {20, 21, 22}};
  // Four sevens at 21 points each.
  EXPECT_EQ(GetPrimieraScore(sevens.Primiera), 84);
  data::TreskStatistics total;
  total.MaxWinRow = 2;
  total.MaxNapolaPoints = 5;
  // The three hands add up to 0 + 2 + 11 = 13 against 9 + 2 + 0 = 11, and only the first was won
  // by team 1. All card categories come from that hand, as the others hold no cards. Its napola of
  // 3 does not beat the earlier best of 5, so maxNapolaH stays at 5.
  const auto result = TallyMatch(
      Ending(MatchResult::Won0, {Hand(0, 9, sevens), Hand(2, 2), Hand(11, 0)}), 1, 0, total);
  EXPECT_EQ(ToJsonValue(result), Json::Parse(R"({
      "r": 0, "teamId": 1, "result": 2, "primiera": 1, "golds": 1, "goldSeven": 1, "goldKing": 0,
      "cards": 1, "napola": 3, "maxNapolaH": 5, "treske": 2, "maxTreskeH": 2, "handsPlayed": 3,
      "handsWon": 1, "totalPoints": 11, "matchScore": [13, 11], "drawn": 1})"));
  // TallyMatch also writes to the statistics it is given: MaxWinRow was 2 before the call.
  EXPECT_EQ((List{total.MaxWinRow, total.Win3Row, total.Win5Row}), (List{0, 1, 0}));
}

}  // namespace
}  // namespace tresk::cloud
