/*
 * Checks a war between two clubs from the server's JSON up to what the player sees. The first
 * tests read statuses into records and build leaderboards from them, with no engine running. The
 * next ones work on the shared `TeamWarController`, whose `cachedContext` holds the last known
 * status and whose `onContextUpdated` event carries new ones to the open screens. The rest build
 * home's button, the panel, the popups and the board, fill them with a context and read back
 * labels, states and active nodes. Fixtures that navigate register their screens before `Start`,
 * and a test that depends on the cache sets or clears it before it fills a screen.
 */
#include "club_wars/install.h"
#include "club_wars/paid_track_steps.h"
#include "club_wars/team_war/team_war_controller.h"
#include "club_wars/team_war/team_war_leaderboard.h"
#include "club_wars/team_war/team_war_overlays.h"
#include "club_wars/team_war/team_war_panel.h"
#include "club_wars/team_war/team_war_records.h"
#include "club_wars/team_war/team_war_widgets.h"
#include "data/config/records/locked_feature_config.h"
#include "data/user/tresk_user.h"
#include "events/framework/unified_special_event.h"
#include "foundation/install.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/install.h"
#include "navigation/screens.h"
#include "platform/base/archive.h"
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/price_labels.h"
#include "store/prizes/chest/prize_chest.h"
#include "support/engine/engine_test.h"
#include "support/game/navigation_test.h"
#include "support/game/offline_data.h"
#include "support/game/signed_in_test.h"
#include "support/game/special_events.h"
#include "ui/animation/state_handler.h"
#include "ui/badge/user_info_panel.h"
#include "ui/install.h"
#include "ui/kit/kit.h"
#include "ui/time/scheduler.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

// Goes through the same JSON reader as real records, so a test writes just the fields it is about
// and the missing ones keep their defaults.
TeamWarStatus Status(std::string_view json) { return FromJson<TeamWarStatus>(json); }

// The phase is matched letter for letter: "active" in lower case is no known phase and reads as
// `NoEvent`, the same as a status with no phase at all.
TEST(TeamWarRecords, ReadTheServersPhaseExactly) {
  for (const auto& [text, status] :
       {std::pair{R"({"warStatus": "Active"})", events::EventStatus::Active},
        {R"({"warStatus": "NotStarted"})", events::EventStatus::NotStarted},
        {R"({"warStatus": "Ended"})", events::EventStatus::Ended},
        {R"({"warStatus": "active"})", events::EventStatus::NoEvent},
        {R"({})", events::EventStatus::NoEvent}}) {
    EXPECT_EQ(Status(text).WarStatus(), status) << text;
  }
}

// A result of 0 has two meanings, told apart by the score. At 5 to 5 the club has won and may
// redeem; with no scores there was no contest, so it is neither won nor lost and `WarNoResult`
// holds.
TEST(TeamWarRecords, ATieWonIsOneTheClubScoredIn) {
  struct Case {
    const char* previous;
    bool won, lost, noResult, redeem, notify;
  };
  // The last two columns depend on flags as well as on the outcome. A won war is redeemable until
  // `redeemed` is set, as the first and third cases show. A lost one asks to be notified until
  // `notified` is set, as the last two show; a win does not ask for it.
  for (const auto& c : {
           Case{R"({"valid": true, "result": 0, "scoreUs": 5, "scoreThem": 5})", true, false, false,
                true, false},
           Case{R"({"valid": true, "result": 0})", false, false, true, false, false},
           Case{R"({"valid": true, "result": 1, "scoreUs": 3, "redeemed": true})", true, false,
                false, false, false},
           Case{R"({"valid": true, "result": -1, "scoreThem": 2})", false, true, false, false,
                true},
           Case{R"({"valid": true, "result": -1, "notified": true})", false, true, false, false,
                false},
       }) {
    const auto status = Status(std::string(R"({"previousWar": )") + c.previous + "}");
    EXPECT_EQ(status.TeamHasWon(), c.won) << c.previous;
    EXPECT_EQ(status.TeamHasLost(), c.lost) << c.previous;
    EXPECT_EQ(status.WarNoResult(), c.noResult) << c.previous;
    EXPECT_EQ(status.ShouldRedeem(), c.redeem) << c.previous;
    EXPECT_EQ(status.ShouldBeNotified(), c.notify) << c.previous;
  }
}

// Covers the edges of reading a player's last match. The points arrive wider than 32 bits and keep
// their low 32: 4294967303 is 4294967296 + 7, so `LastPoints` gives 7. A war counts as not in
// progress while matchmaking is on, even though `currentWar` is valid.
TEST(TeamWarRecords, TheLastMatchAndTheBoosterPeriod) {
  const auto status = Status(R"({
      "matchmaking": true,
      "currentWar": {"valid": true,
                     "boostTime": {"start": "2026-03-07T10:00:00Z", "end": "2026-03-07T12:00:00Z"}},
      "playerInfo": {"lost_last": true, "points": 4294967303, "last_match_id": "m-12"}})");
  EXPECT_TRUE(status.Matchmaking());
  EXPECT_FALSE(status.WarInProgress());
  EXPECT_EQ(status.LastPoints(), 7);
  EXPECT_TRUE(status.LostLast());
  // The booster period includes its start and excludes its end: 10:00 is inside, 12:00 is already
  // outside.
  EXPECT_TRUE(status.IsBoosterTime(DateTime(2026, 3, 7, 10, 0, 0, DateTimeKind::Utc)));
  EXPECT_FALSE(status.IsBoosterTime(DateTime(2026, 3, 7, 12, 0, 0, DateTimeKind::Utc)));
  EXPECT_FALSE(Status(R"({"playerInfo": {"lost_last": true}})").LostLast())
      << "no match, nothing lost";
  // A period with a start and no end is not an endless one: a day after the start, the booster is
  // still off.
  EXPECT_FALSE(Status(R"({"currentWar": {"boostTime": {"start": "2026-03-07T10:00:00Z"}}})")
                   .IsBoosterTime(DateTime(2026, 3, 8, 0, 0, 0, DateTimeKind::Utc)));
}

// `CreateLeaderboard` joins three lists: the server's rows, the club's members and the ids of
// those taking part. Here b has a row, a takes part without one and c does not take part. So b
// keeps score 4 and rank 1, a gets 0 and 0, and c gets -1 and -1 with `excluded` set. The -1 is
// what sets an outsider apart from a participant who has not scored yet.
TEST(TeamWarRecords, TheBoardListsEveryMemberAndTheOutsidersLast) {
  const auto user = [](const char* id) { return MakeRef<data::TreskUser>(id, ""); };
  List<clubs::TreskLeaderboardEntry> server;
  server.Add(FromJson<clubs::TreskLeaderboardEntry>(R"({"userId": "b", "score": 4, "rank": 1})"));
  const auto rows =
      TeamWarStatus::CreateLeaderboard(server, {user("a"), user("b"), user("c")}, {"a", "b"});
  ASSERT_EQ(rows.Count(), 3);
  EXPECT_EQ(rows[0].userId, "b");
  EXPECT_EQ(rows[0].score, 4);
  EXPECT_EQ(rows[1].userId, "a") << "a participant without a server row";
  EXPECT_EQ(rows[1].score, 0);
  EXPECT_EQ(rows[1].rank, 0);
  EXPECT_FALSE(rows[1].excluded);
  EXPECT_EQ(rows[2].userId, "c");
  EXPECT_EQ(rows[2].score, -1);
  EXPECT_EQ(rows[2].rank, -1);
  EXPECT_TRUE(rows[2].excluded);
}

// Three members with a ball each, the founder first in the club's list and third by the server:
// the board reads 1, 2, 3 down, where it read 3, 1, 2 in the members' order.
TEST(TeamWarRecords, MembersTiedOnTheirScoreStandInTheServersRankOrder) {
  const auto user = [](const char* id) { return MakeRef<data::TreskUser>(id, ""); };
  List<clubs::TreskLeaderboardEntry> server;
  for (const char* row :
       {R"({"userId": "b", "score": 1, "rank": 1})", R"({"userId": "c", "score": 1, "rank": 2})",
        R"({"userId": "a", "score": 1, "rank": 3})"}) {
    server.Add(FromJson<clubs::TreskLeaderboardEntry>(row));
  }
  // Score decides first and rank only breaks ties. The members come in as a, b, c, d; the three
  // tied on 1 are put in rank order b, c, a. The rank 0 of d, who has no server row, would sort
  // ahead of rank 1, but d's score of 0 keeps it at the bottom.
  const auto rows = TeamWarStatus::CreateLeaderboard(
      server, {user("a"), user("b"), user("c"), user("d")}, {"a", "b", "c", "d"});
  ASSERT_EQ(rows.Count(), 4);
  EXPECT_EQ(rows.Select([](const TeamWarLeaderboardEntry& row) { return row.rank; }),
            (List<int>{1, 2, 3, 0}))
      << "ranks down the board, a participant with no server row last";
  EXPECT_EQ(rows[0].userId, "b");
}

// `WithBar` adds one extra row that parts the members who reached the threshold from those who did
// not. Reaching it exactly is enough: with a threshold of 30, the scores 50, 30, 10 and -1 give
// 50, 30, bar, 10, -1. With a threshold of 0 the bar still stands above the -1 rows, and an empty
// board holds the bar alone.
TEST(TeamWarLeaderboard, TheBarStandsBeforeTheFirstMemberUnderTheThreshold) {
  const auto rows = [](std::initializer_list<int64_t> scores) {
    List<TeamWarLeaderboardEntry> list;
    for (const int64_t score : scores) {
      TeamWarLeaderboardEntry row;
      row.score = score;
      // Follows the board's convention that a negative score goes with rank -1. The bar's row is
      // recognised by its own rank, `kTeamWarBarRank`, so the ranks given here have to differ from
      // it.
      row.rank = score < 0 ? -1 : 1;
      list.Add(row);
    }
    return list;
  };
  // Shows the bar as 999, a number that no test row scores, so one list comparison checks both the
  // order of the members and the place of the bar.
  const auto scores = [](const List<TeamWarLeaderboardEntry>& list) {
    return list.Select([](const TeamWarLeaderboardEntry& row) {
      return row.rank == kTeamWarBarRank ? int64_t{999} : row.score;
    });
  };
  using Scroller = TeamWarPlayerLeaderboardScroller;
  EXPECT_EQ(scores(Scroller::WithBar(rows({50, 30, 10, -1}), 30)),
            (List<int64_t>{50, 30, 999, 10, -1}));
  EXPECT_EQ(scores(Scroller::WithBar(rows({4, 0, -1}), 0)), (List<int64_t>{4, 0, 999, -1}))
      << "the members who do not take part lie below the bar";
  EXPECT_EQ(scores(Scroller::WithBar({}, 3)), (List<int64_t>{999}));
}

// Runs the controller without navigation or a server: the tests set its event and cached status by
// hand. The members are built before the constructor's body runs, so the body can already write to
// `data` and hand out `scheduler`.
class TeamWarControllerTest : public EngineTest {
 public:
  TeamWarControllerTest() {
    data.user->UserId = "anna";
    data.SetConfig<data::KorvexLockedFeatureConfig>(
        R"({"featureId": "specialEvents", "version": "0.0", "level": 0})", "specialEvents");
    ServiceLocator::Provide<ui::Scheduler>(scheduler);
  }

  /// An event of the war whose active window runs between those hours from now.
  Ref<events::UnifiedSpecialEvent> Event(double from, double to) {
    // The second pair is the time in which the event is shown, and it reaches an hour past the
    // active window on both sides and around the present. `Event(2, 10)` is shown from -1 to 11,
    // so a war not yet started is already visible; `Event(-10, -0.5)` is shown from -11 to 0.5, so
    // one that is over still is.
    return EventFromNow(kTeamWarEventType, "teamWar-1", controller, {from, to},
                        {std::min(from, 0.0) - 1, to + 1});
  }
  // Replaces the whole context, so nothing of an earlier status leaks into the next check. No
  // request to the server is involved.
  void Cache(std::string_view status) {
    auto context = MakeRef<TeamWarContext>();
    context->status = Status(status);
    controller.cachedContext = context;
  }

  OfflineData data;
  TeamWarController& controller = Shared<TeamWarController>();
  Handle<ui::Scheduler> scheduler = Spawn<ui::Scheduler>();
};

// Scheduling twice must leave one reload, not two. `Unschedule` returns how many it removed, which
// both counts them and clears the tag for the next case. An event from 2 to 10 waits for its
// start, one from -2 to 10 for its end, and one that ended half an hour ago has no change left to
// wait for.
TEST_F(TeamWarControllerTest, OneReloadWaitsForTheWindowsNextChange) {
  struct Case {
    double from, to;
    int scheduled;
  };
  // Not started, running, over: the start, the end, nothing.
  for (const auto& c : {Case{2, 10, 1}, Case{-2, 10, 1}, Case{-10, -0.5, 0}}) {
    controller.SetCurrentEvent(Event(c.from, c.to));
    controller.ScheduleEventStateChange();
    controller.ScheduleEventStateChange();
    EXPECT_EQ(scheduler->Unschedule(TeamWarController::kSchedulerTag), c.scheduled) << c.from;
  }
  // Losing the event must also cancel what was planned for it: the second call finds no event and
  // has to drop the reload left by the first, so nothing remains to unschedule.
  controller.SetCurrentEvent(Event(2, 10));
  controller.ScheduleEventStateChange();
  controller.CurrentEvent = nullptr;
  controller.ScheduleEventStateChange();
  EXPECT_EQ(scheduler->Unschedule(TeamWarController::kSchedulerTag), 0)
      << "without an event the earlier reload goes";
}

// Neither source is enough alone. Inside the window, the word "Ended" stops the war from being
// active, yet `EventIsEnded` stays false because the window is still open. Past the window, the
// word "Active" does not make it active again.
TEST_F(TeamWarControllerTest, TheServersPhaseAndTheEventsScheduleMustAgree) {
  controller.SetCurrentEvent(Event(-2, 10));
  Cache(R"({"warStatus": "Active"})");
  EXPECT_TRUE(controller.EventIsActive());
  EXPECT_TRUE(controller.EventIsVisible());
  Cache(R"({"warStatus": "Ended"})");
  EXPECT_FALSE(controller.EventIsActive());
  EXPECT_FALSE(controller.EventIsEnded()) << "the schedule says it runs";
  controller.SetCurrentEvent(Event(-10, -0.5));
  Cache(R"({"warStatus": "Active"})");
  EXPECT_FALSE(controller.EventIsActive()) << "the schedule says it is over";
  EXPECT_TRUE(controller.IsVisibleForUser()) << "a war without its lock is open";
}

TEST_F(TeamWarControllerTest, ScoresComeFromTheOwnBoardAndTheLadderKeepsIt) {
  EXPECT_EQ(controller.GetPlayerScore("anna"), 0) << "nothing cached";
  Cache(R"({"currentWar": {"valid": true}, "participantsUs": ["anna"],
            "teamUsLeaderboard": [{"userId": "anna", "score": 7, "rank": 1}]})");
  auto& status = controller.cachedContext->status;
  // `teamUsLeaderboard` holds the server's rows and `usLeaderboard` the board built from them and
  // the members, which is where `GetPlayerScore` looks. Anna has a row with 7 and bruno is a
  // member who does not take part, so -1. Carla is on no list and gets 0, the same as when nothing
  // is cached.
  status.usLeaderboard = TeamWarStatus::CreateLeaderboard(
      status.teamUsLeaderboard,
      {MakeRef<data::TreskUser>("anna", ""), MakeRef<data::TreskUser>("bruno", "")},
      status.participantsUs);
  EXPECT_EQ(controller.GetPlayerScore("anna"), 7);
  EXPECT_EQ(controller.GetPlayerScore("bruno"), -1) << "not taking part";
  EXPECT_EQ(controller.GetPlayerScore("carla"), 0) << "unknown";

  int announced = 0;
  controller.onContextUpdated.Subscribe(this, [&](Ref<navigation::IPanelContext>) { ++announced; });
  // The new status has the ladder but no board. `ReplaceStatus` has to take the bought track from
  // it and carry over the two rows already built; otherwise anna's 7 would drop to 0 until the
  // next full load. The update is announced once, within the call.
  controller.ReplaceStatus(Status(R"({"currentWar": {"valid": true},
      "intermediatePrizes": {"intermediatePrizesIAPPurchased": true}})"));
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(controller.cachedContext->status.intermediatePrizes.intermediatePrizesIAPPurchased);
  EXPECT_EQ(controller.GetPlayerScore("anna"), 7) << "a restart of the ladder keeps the board";
  EXPECT_EQ(controller.cachedContext->status.usLeaderboard.Count(), 2);
}

// The store is not asked for a track that the server would refuse, nor for one that would open
// nothing after the war's end: the refusal is a warning.
TEST_F(TeamWarControllerTest, AClubWithoutAWarIsSoldNoPaidTrack) {
  data.SetConfig<TeamWarConfig>(R"({"intermediatePrizeIAP": "teamwar_paid_track"})");
  int refused = 0;
  // Two different reasons to refuse. In the first status the club is still being paired, so there
  // is no rival yet. In the second the war has ended against a rival, but with no wins the rung at
  // 1 victory was not reached, so the track would open nothing.
  for (const auto* status : {R"({"currentWar": {"valid": true}, "matchmaking": true,
            "intermediatePrizes": {"intermediatePrizes": [{"minVictories": 1}]}})",
                             R"({"warStatus": "Ended", "teamThem": {"clubId": "bot-7"},
            "intermediatePrizes": {"intermediatePrizes": [{"minVictories": 1}]}})"}) {
    Cache(status);
    const Promise<> bought = controller.PurchaseIntermediatePrizeIap();
    // The promise may settle in a later frame, so its state is read only once it is no longer
    // pending. The warnings add up over the loop, hence the running count: one after the first
    // status, two after the second.
    ASSERT_TRUE(StepUntil([&] { return bought.State() != PromiseState::Pending; }));
    EXPECT_EQ(bought.State(), PromiseState::Rejected) << status;
    EXPECT_EQ(Logged(LogSeverity::Warning).Count(), ++refused) << status;
  }
}

// Stored values belong to the player who saw them: after anna stores 4, bruno still reads -1, the
// value for nothing stored. Setting an empty match id is ignored instead of erasing "m1", so a
// status without a match does not make an old one look new.
TEST_F(TeamWarControllerTest, SeenValuesArePerPlayerAndEventAndIgnoreEmptyTexts) {
  controller.SetCurrentEvent(Event(-2, 10));
  EXPECT_EQ(controller.LastWonMatches(), -1);
  controller.SetLastWonMatches(4);
  EXPECT_EQ(controller.LastWonMatches(), 4);
  data.user->UserId = "bruno";
  EXPECT_EQ(controller.LastWonMatches(), -1);
  controller.SetLastMatchIdSeen("m1");
  controller.SetLastMatchIdSeen("");
  EXPECT_EQ(controller.LastMatchIdSeen(), "m1");

  // Left empty until the promise answers, so an answer of false is not confused with no answer at
  // all.
  Optional<bool> found;
  controller.SearchWar().Then(this, [&](bool answer) { found = answer; });
  Step();
  EXPECT_EQ(found, Optional<bool>(false)) << "the server pairs the clubs itself";
}

// The fourth argument of `Fill` is the lead seen from one fixed side, and the last one tells
// whether the ship is on that side. A lead of 1 is a winner's colour with true and a loser's with
// false; -1 with false is a winner's again. A lead of 0 gives the default colour.
TEST_F(TeamWarControllerTest, TheShipsCountColoursTheLeadAndLoadsTheBallsReached) {
  const Node node = Scenes::World().AddChild("Ship");
  auto& ship = node.Add<TeamWarShipController>();
  ship.ammoCount = node.AddChild("Count").Add<Text>();
  for (const int threshold : {1, 5, 10}) {
    ship.ammos.Add({.ammo = node.AddChild("Ball"), .threshold = threshold});
  }
  ship.Fill({}, {}, 10, 0, true);
  EXPECT_EQ(ship.ammoCount->color, ship.defaultScoreColor);
  ship.Fill({}, {}, 12, 1, true);
  EXPECT_EQ(ship.ammoCount->color, ship.winnerScoreColor);
  ship.Fill({}, {}, 10, 1, false);
  EXPECT_EQ(ship.ammoCount->color, ship.loserScoreColor);
  ship.Fill({}, {}, 5, -1, false);
  EXPECT_EQ(ship.ammoCount->color, ship.winnerScoreColor);
  // The balls follow the last fill, with a count of 5: thresholds 1 and 5 are reached, the equal
  // one included, and 10 is not. The same ship was filled with 10 and 12 before, so a refill has
  // to unload balls as well as load them.
  EXPECT_TRUE(ship.ammos[0].ammo.ActiveSelf());
  EXPECT_TRUE(ship.ammos[1].ammo.ActiveSelf());
  EXPECT_FALSE(ship.ammos[2].ammo.ActiveSelf());
}

TEST_F(TeamWarControllerTest, TheScoreCardsFlagsFollowTheBoosterAndTheThreshold) {
  const Node node = Scenes::World().AddChild("Score");
  auto& card = node.Add<TeamWarScoreInfoFiller>();
  // The parameters are declared by hand because the card is built without its real animator.
  // `Flip` is a trigger, not a state that lasts, so `flags` below does not read it.
  card.animator = node.Add<Animator>(AnimatorController()
                                         .Bool("EnterBoost")
                                         .Bool("ShowBoosterTime")
                                         .Bool("ShowGeneral")
                                         .Bool("FlipGeneralBoost")
                                         .Bool("FlipNoScoreGeneralBoost")
                                         .Bool("FlipNoScoreGeneral")
                                         .Trigger("Flip"));
  card.bombLabel1 = node.AddChild("Bomb1").Add<Text>();
  card.bombLabel2 = node.AddChild("Bomb2").Add<Text>();
  const auto range = [](double from, double to) {
    const auto at = [](double hours) { return DateTime::UtcNow().AddHours(hours).ToString("O"); };
    return ui::DateRange{.start = at(from), .end = at(to)};
  };
  // Collects the raised flags in a fixed order, so comparing the list also catches a flag left
  // over from an earlier fill of the same card.
  const auto flags = [&] {
    List<std::string> on;
    for (const char* flag : {"EnterBoost", "ShowBoosterTime", "ShowGeneral", "FlipGeneralBoost",
                             "FlipNoScoreGeneralBoost", "FlipNoScoreGeneral"}) {
      if (card.animator->GetBool(flag)) on.Add(flag);
    }
    return on;
  };
  // A score of 1 is under the threshold of 3 and the booster is still two hours away, so the card
  // announces the booster and flips to its no-score face. With the booster running, only its time
  // shows. Once the period has passed and the score is 5, the general face is the only one left.
  card.Fill(false, range(2, 4), 3, 1, 3);
  EXPECT_EQ(flags(), (List<std::string>{"EnterBoost", "FlipNoScoreGeneralBoost"}));
  EXPECT_EQ(card.bombLabel1->PlainText(), "x3");
  card.Fill(true, range(-1, 4), 3, 5, 3);
  EXPECT_EQ(flags(), (List<std::string>{"ShowBoosterTime"}));
  card.Fill(false, range(-4, -1), 3, 5, 3);
  EXPECT_EQ(flags(), (List<std::string>{"ShowGeneral"}));
}

/// The war of now on the device, told by `controller`: in play for six more hours, shown for
/// thirty.
Ref<events::UnifiedSpecialEvent> WarOfNow(TeamWarController& controller) {
  auto evt = EventFromNow(kTeamWarEventType, "teamWar-1", controller, {-2, 6}, {-3, 30});
  controller.SetCurrentEvent(evt);
  return evt;
}

/// Home's button of the war, built alone.
TeamWarHomeButton& HomeButton() {
  Node home = Scenes::World().AddChild("HomeButton");
  {
    const BuildScope scope;
    BuildTeamWarHomeButton(home);
  }
  return *home.Get<TeamWarHomeButton>();
}

// Offers home and an empty popup under the id of the war's announcement. That is enough to see
// whether home opens the announcement, without building the real one.
class TeamWarEndWarTest : public NavigationTest {
 public:
  void SetUp() override {
    data.user->UserId = "anna";
    navigation::AddScreen(app, navigation::kHomePanel, [](Node panel) { kit::PanelFrame(panel); });
    navigation::AddPopup(app, kTeamWarAuthorityPanel, [](Node node) {
      navigation::ShowWithoutAnimation(node, node.AddChild("Content"));
    });
    Start();
  }
  // Builds a new overlay on each call and keeps its root in `popup`. The returned filler lives
  // inside that root, so it must not be used after `popup.Destroy()`, and the caller destroys the
  // root before asking for another.
  TeamWarEndWarFiller& Show(std::string_view status) {
    popup = Scenes::World().AddChild("EndWar");
    {
      const BuildScope scope;
      BuildTeamWarEndWarOverlay(popup);
    }
    auto& filler = *popup.GetInChildren<TeamWarEndWarFiller>();
    auto context = MakeRef<TeamWarContext>();
    context->status = Status(status);
    filler.Fill(context);
    return filler;
  }

  OfflineData data;
  Node popup;
};

TEST_F(TeamWarEndWarTest, TheOutcomeAndTheBodyFollowThePreviousWar) {
  struct Case {
    const char* previous;
    const char* header;
    const char* body;
  };
  // The body depends on the player, the header on the club. With 3 points needed to redeem, a
  // player with 2 is "Excluded" from a won war's prize and one with 4 may still take it or already
  // has. A war in which neither club scored shows as "Lost" here, although the record itself
  // counts it as without result.
  for (const auto& c : {
           Case{R"({"valid": true, "result": 1, "scoreUs": 9, "playerScore": 2})", "Won",
                "Excluded"},
           Case{R"({"valid": true, "result": 1, "scoreUs": 9, "playerScore": 4})", "Won",
                "NotRedeemed"},
           Case{R"({"valid": true, "result": 1, "scoreUs": 9, "playerScore": 4,
                    "redeemed": true})",
                "Won", "Redeemed"},
           Case{R"({"valid": true, "result": 0})", "Lost", "Lost"},
           Case{R"({"valid": true, "result": -1, "scoreThem": 3})", "Lost", "Lost"},
       }) {
    auto& filler =
        Show(std::string(R"({"playerRedeemThresold": 3, "previousWar": )") + c.previous + "}");
    EXPECT_EQ(filler.headerHandler->CurrentState(), c.header) << c.previous;
    EXPECT_EQ(filler.bodyHandler->CurrentState(), c.body) << c.previous;
    popup.Destroy();
    Step();
  }
}

// The panel of a war with no battle to show, its window open: it follows the server's word too.
// One that the server has settled, its window open again by a clock set back, shows it ended, with
// nothing to search for, and home no longer invites the player into it.
TEST_F(TeamWarEndWarTest, AWarTheServerSettledShowsEndedThoughItsWindowIsOpenAgain) {
  Open(navigation::kHomePanel);
  data.SetConfig<data::KorvexLockedFeatureConfig>(
      R"({"featureId": "specialEvents", "version": "0.0", "level": 0})", "specialEvents");
  data.user->myTeam.id = "a";
  auto& controller = Shared<TeamWarController>();
  const auto evt = WarOfNow(controller);
  Node panel = Scenes::World().AddChild("TeamWarPanel");
  {
    const BuildScope scope;
    BuildTeamWarPanel(panel);
  }
  auto& filler = *panel.GetInChildren<TeamWarPanelFiller>();
  // Home's button says the same, told by the new word as it comes.
  auto& button = HomeButton();
  auto& authority = Node::Create("Authority").Add<TeamWarAuthority>();
  auto& runner = Node::Create("Runner").Add<navigation::AuthorityRunner>();
  // What the server told of the war first, which the button would otherwise ask for.
  controller.cachedContext = MakeRef<TeamWarContext>();
  button.Fill(evt);
  // After the war's showing by the server's clock, the server shows no war at all: over too, where
  // the panel stood empty and logged that it had no window.
  for (const auto* phase : {"Active", "Ended", ""}) {
    // The doubled braces come out of `Format` as single ones. The last round sends no phase and an
    // invalid team, which is how the server tells that it shows no war.
    auto context = MakeRef<TeamWarContext>();
    context->status = Status(Format(R"({{"warStatus": "{0}", "teamValid": {1}}})", phase,
                                    *phase != '\0' ? "true" : "false"));
    // The cache is set before the panel is filled and the event raised, so a listener that reads
    // the controller sees the same status as the one it is handed.
    controller.cachedContext = context;
    filler.Fill(context);
    controller.onContextUpdated.Raise(context);
    Step();
    const bool active = std::string_view(phase) == "Active";
    // The hours come from `WarOfNow`: an active war counts down the 6 hours left to play, a
    // settled one the 30 hours for which it is still shown.
    ExpectTheHomeButton(button, !active, active ? 6 : 30, phase);
    EXPECT_EQ(filler.stateHandler->CurrentState(), "NoBattle") << phase;
    const bool gone = *phase == '\0';
    EXPECT_EQ(filler.noBattleTimerLabel->GetNode().Parent().ActiveSelf(), !gone) << phase;
    if (!gone) {
      EXPECT_EQ(filler.noBattleTimerLabel->PlainText(),
                active ? Localization::TextOr("TeamWar_NoBattle_TimerLabel", "Termina tra:")
                       : Localization::TextOr("TeamWar_NoBattle_TimerLabel_End", "Visibile per:"))
          << phase;
    }
    EXPECT_EQ(filler.noBattleButton->GetNode().ActiveSelf(), active) << phase;
    if (!active) {
      EXPECT_EQ(filler.teamWarDescription->PlainText(),
                Localization::Text("TeamWar_endEvent_Message"))
          << phase;
    }
    ExpectAtHome(authority, runner, kTeamWarAuthorityPanel, active, phase);
  }
}

class TeamWarTristepTest : public NavigationTest {
 public:
  void SetUp() override {
    navigation::AddPopup(app, "TeamWarTristepPopup", BuildTeamWarTristep);
    Start();
  }

  OfflineData data;
};

// The chest glows under the three steps above it, not over their words.
TEST_F(TeamWarTristepTest, TheChestGlowsBelowTheSteps) {
  Open("TeamWarTristepPopup");
  Step(2);
  const Node popup = Find("TeamWarTristepPopup");
  const auto chest = popup.GetInChildren<store::PrizeChest>();
  ASSERT_TRUE(chest && chest->glow.ActiveInHierarchy());
  // Compares the top edge of the glow with the bottom edge of the third step, the lowest of the
  // three; touching is allowed.
  EXPECT_LE(chest->glow.WorldRect().YMax(), popup.FindDescendant("TeamWar_Tristep_3").WorldRect().y)
      << "the chest's rays glow over the last step";
}

class TeamWarHomeButtonTest : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(TeamWarHomeButtonTest);

// Home shows the war's button before anything has asked for the war's status since the start: its
// window is open on the device, whose clock was set back, while the server settled the war at noon.
// The button asks the server and says that the war has ended, where it counted down to an end that
// had passed until the war's panel was opened.
TEST_P(TeamWarHomeButtonTest, BeforeTheWarsScreenHasAskedTheButtonFollowsTheServer) {
  SetClockTo("2030-01-09T18:00:00Z");
  StartSignedIn({navigation::Install, ui::Install, Install});
  // Past the level that opens the live events.
  Arrange([](server::Player& player) { player.AddExperience(100000); });
  OpenApp();
  auto& controller = Shared<TeamWarController>();
  // The test means something only if no status has been loaded yet: with one in the cache, the
  // button would not need to ask.
  ASSERT_FALSE(controller.cachedContext);
  const auto evt = WarOfNow(controller);
  auto& button = HomeButton();
  button.Fill(evt);
  const std::string ended =
      Localization::TextOr("HomeV2_SpecialEventButton_EventEnded", "Concluso");
  EXPECT_NE(button.label->PlainText(), ended) << "the window alone, till the server answers";
  EXPECT_TRUE(StepUntil([&] { return button.label->PlainText() == ended; }, 10))
      << button.label->PlainText();
  ASSERT_TRUE(controller.cachedContext) << "kept for the war's panel";
  EXPECT_EQ(controller.cachedContext->status.WarStatus(), events::EventStatus::Ended);
}

/// Home, as a screen of its own with nothing on it.
void StandInHome(AppBuilder& app) {
  navigation::AddScreen(app, navigation::kHomePanel, [](Node panel) { kit::PanelFrame(panel); });
}

// Home is entered before anything has asked for the war's status since the start, the war's
// window open on the device: the announcement waits for the server's word, and comes with it
// while the war is fought, but not once the server has settled it, the device's clock set back,
// where the window alone announced battles that the server no longer takes.
TEST_P(TeamWarHomeButtonTest, HomeAnnouncesTheWarOnlyOnTheServersWord) {
  SetClockTo("2030-01-08T10:00:00Z");
  StartSignedIn({navigation::Install, ui::Install, Install, StandInHome});
  Arrange([](server::Player& player) { player.AddExperience(100000); });
  OpenApp();
  auto& controller = Shared<TeamWarController>();
  auto& authority = Node::Create("Authority").Add<TeamWarAuthority>();
  // Home's runner, which asks its authorities while home is on top.
  auto& runner = Node::Create(navigation::kHomePanel).Add<navigation::AuthorityRunner>();
  // Stands behind the war's authority in the runner's list, so it is asked only when the war lets
  // its turn pass. Its count shows whether the turn was used up or handed on.
  auto& below = Node::Create("Below").Add<CountingAuthority>();
  runner.additionalAutorityContainers.Add(authority.GetNode());
  runner.additionalAutorityContainers.Add(below.GetNode());
  const auto navigator = ServiceLocator::Navigator();
  const auto visible = [&] { return Join(",", navigator->GetCurrentVisiblePanels()); };
  // The server's clock: the Tuesday of the war, and the Wednesday evening after it.
  for (const auto& [server, announces] :
       {std::pair{"2030-01-08T10:00:00Z", true}, {"2030-01-09T18:00:00Z", false}}) {
    SCOPED_TRACE(server);
    SetClockTo(server);
    navigator->Open(navigation::kHomePanel).Forget();
    ASSERT_TRUE(StepUntil([&] { return visible() == navigation::kHomePanel; })) << visible();
    WarOfNow(controller);
    // Each round starts as after a fresh launch: no cached status, so the authority has to ask the
    // server, and not marked as seen, or the announcement of the first round would decide the
    // second. The window from `WarOfNow` is open in both rounds, so the server's word alone makes
    // the difference.
    controller.cachedContext = nullptr;
    authority.SetAuthoritySeen(false);
    // Read just before the run, so that earlier claims do not count. The check right after the
    // start, with no frame in between, proves that the turn is taken while the answer is still on
    // its way; otherwise a lower authority could open its own popup first.
    const int claims = runner.GetInstanceBreakCountsTotal();
    below.asked = 0;
    runner.StartRoutine(runner.RunAsync<navigation::EnterHomePanelEntryPoint>());
    EXPECT_EQ(runner.GetInstanceBreakCountsTotal(), claims + 1)
        << "home's turn, kept while the server is asked";
    ASSERT_TRUE(StepUntil([&] { return bool(controller.cachedContext); }));
    EXPECT_EQ(controller.cachedContext->status.WarStatus(),
              announces ? events::EventStatus::Active : events::EventStatus::Ended);
    StepSeconds(1);
    EXPECT_EQ(visible().ends_with(kTeamWarAuthorityPanel), announces) << visible();
    EXPECT_EQ(authority.IsAuthoritySeen(), announces);
    EXPECT_EQ(below.asked, announces ? 0 : 1) << "the turn goes on when nothing is announced";
  }
}

class TeamWarBoardTest : public NavigationTest {
 public:
  void SetUp() override {
    data.user->UserId = "anna";
    navigation::AddScreen(app, kTeamWarLeaderboardPanel, BuildTeamWarLeaderboardPanel);
    Start();
  }
  OfflineData data;
};

// The members' names and portraits stand in one column whatever the width of their rank.
TEST_F(TeamWarBoardTest, ThePortraitsStandInOneColumnWhateverTheRank) {
  auto context = MakeRef<TeamWarContext>();
  Open(kTeamWarLeaderboardPanel, context);
  Step(2);
  // Only the row's prefab is wanted from the open panel. The rows are then built in a separate
  // column of fixed width, so the board's scrolling and data have no influence on their places.
  const auto board = Scenes::FindComponent<TeamWarLeaderboardPanelFiller>()->ourScroll;
  const Node column = kit::Column(Scenes::World().AddChild("Board"), "Rows").node;
  column.SetSize({720, 400});
  List<Handle<TeamWarPlayerLeaderboardScrollElement>> cells;
  // One rank with a single digit and one with two: if the rank's width pushed its neighbours, the
  // second portrait would stand further right. The scores, 19 and 8, fall as the rank number
  // grows, as on a real board.
  for (const int rank : {1, 12}) {
    const Node row = Instantiate(board->prefab.build, column, Format("Row{0}", rank));
    row.SetSize({720, board->prefab.size});
    auto cell = row.Get<TeamWarPlayerLeaderboardScrollElement>();
    TeamWarLeaderboardEntry entry;
    entry.userId = "anna";
    entry.rank = rank;
    entry.score = 20 - rank;
    cell->Fill(entry, false, false);
    cells.Add(cell);
  }
  // Gives the layout time to settle before positions are read.
  Step(3);
  EXPECT_EQ(cells[0]->userInfo->GetNode().WorldRect().x,
            cells[1]->userInfo->GetNode().WorldRect().x);
}

class TeamWarPaidTrackPopup : public PaidTrackPopupTest {
 public:
  void SetUp() override {
    StartWith(kTeamWarIntermediatePrizesPopup, BuildTeamWarIntermediatePrizesPopup);
  }
};

TEST_F(TeamWarPaidTrackPopup, ATrackBoughtThereUnlocksTheReachedPaidPrizesOfTheDrawerThatOpenedIt) {
  // The track is already bought and two wins are past the rung at 1, so the paid prize is reached
  // and its button shows from the start. That lets the shared steps watch it go and come back.
  // Only the ladder's type is named; the popup's is deduced from the member pointer.
  auto context = MakeRef<TeamWarContext>();
  context->status = Status(kBoughtTrackPastTheFirstRung);
  ExpectATrackBoughtInThePopupToUnlockTheLadder<TeamWarIntermediatePrizeFiller>(
      *this, context, kTeamWarIntermediatePrizesPopup,
      &TeamWarIntermediatePrizesPopupFiller::OnIAPBought);
}

// The track is for sale while the war runs, and after its end while paid prizes that the player
// reached wait; not to a club not yet paired, or whose ended war the player did not fight (no
// rival), nor after an end that left no paid prize reached: it would open nothing.
TEST_F(TeamWarPaidTrackPopup, TheTrackIsForSaleOnlyWhileItHasPrizesToOpen) {
  struct Case {
    const char* war;
    int won;
    bool sold;
  };
  constexpr char kRival[] = R"("teamThem": {"clubId": "bot-7", "name": "Pirates"})";
  // A rival is needed in addition to each row's own condition, so of the eight runs only two sell:
  // a paired war in play, and an ended one whose single win reaches the rung at 1. The same end
  // with 0 wins leaves nothing to open.
  for (const auto& c :
       {Case{R"("currentWar": {"valid": true}, "matchmaking": true)", 0, false},
        Case{R"("currentWar": {"valid": true}, "matchmaking": false)", 0, true},
        Case{R"("warStatus": "Ended")", 1, true}, Case{R"("warStatus": "Ended")", 0, false}}) {
    for (const bool rival : {false, true}) {
      auto context = MakeRef<TeamWarContext>();
      // The rival brings its own comma, so leaving it out still gives valid JSON. The doubled
      // braces are literal ones for `Format`.
      context->status = Status(Format(R"({{{0}, {1} "intermediatePrizes": {{
          "intermediatePrizes": [{{"minVictories": 1}}], "intermediatePrizesMatchWon": {2}}}}})",
                                      c.war, rival ? std::string(kRival) + "," : "", c.won));
      Open(kTeamWarIntermediatePrizesPopup, context);
      Step();
      auto& popup = *Scenes::FindComponent<TeamWarIntermediatePrizesPopupFiller>();
      EXPECT_EQ(popup.redeemButton.ActiveSelf(), rival && c.sold) << c.war << " " << c.won;
      // Closing the popup before the next run ensures that `FindComponent` finds the new one and
      // not its predecessor.
      ASSERT_TRUE(Finish(navigator->Back()));
    }
  }
}

// A track without a product: its price stays in place, empty, with no look-up to hide it.
TEST_F(TeamWarPaidTrackPopup, AnotherScreensContextLeavesThePriceShownAndNothingToBuyItBy) {
  data.SetConfig<TeamWarConfig>(R"({"intermediatePrizeIAP": ""})");
  auto bought = MakeRef<TeamWarContext>();
  bought->status = Status(R"({"intermediatePrizes": {
      "intermediatePrizes": [{"minVictories": 1}], "intermediatePrizesIAPPurchased": true}})");
  Open(kTeamWarIntermediatePrizesPopup, bought);
  Step();
  auto& popup = *Scenes::FindComponent<TeamWarIntermediatePrizesPopupFiller>();
  // Both nodes are hidden to begin with, so the price seen at the end can only come from the
  // update that follows.
  ASSERT_FALSE(popup.skuPrice->GetNode().ActiveSelf()) << "a bought track shows no price";
  ASSERT_FALSE(popup.redeemButton.ActiveSelf());

  // A context of a type that the popup does not know. The event is typed on the common interface,
  // so such a context can reach any listener, and the popup has to treat it as having no war's
  // status: the bought state is dropped and the price returns, but nothing is offered for sale.
  struct Elsewhere : RefCounted, navigation::IPanelContext {};
  Shared<TeamWarController>().onContextUpdated.Raise(MakeRef<Elsewhere>());
  Step();
  EXPECT_TRUE(popup.skuPrice->GetNode().ActiveSelf());
  EXPECT_FALSE(popup.redeemButton.ActiveSelf());
}

}  // namespace
}  // namespace tresk::club_wars
