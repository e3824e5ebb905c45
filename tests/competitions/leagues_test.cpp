/*
 * Runs the leagues, the round tournament and the competitions' calls against a test server whose
 * answers come from one FakeLeagues value. The server's handlers read that value when they are
 * called, so a test can change an answer in the middle of a run and count the requests that
 * arrive. Anything needed at start, such as a configuration or the home hint, is set before Start;
 * after it the tests use the shared managers and the navigator. The results already seen, the
 * rounds reported and the tutorial shown are kept in SelectablePrefs, which the tests read to tell
 * what would be shown again.
 */
#include <map>
#include <set>

#include "accounts/migration/migration_reward_operations.h"
#include "app/bundles/asset_bundle_manager.h"
#include "competitions/divisions/division_records.h"
#include "competitions/install.h"
#include "competitions/leagues/elite_league_continue_popup.h"
#include "competitions/leagues/league_booster_prize.h"
#include "competitions/leagues/league_boosters.h"
#include "competitions/leagues/league_conditions.h"
#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/league_leaderboard.h"
#include "competitions/leagues/league_operations.h"
#include "competitions/leagues/league_popup_controller.h"
#include "competitions/leagues/league_popups.h"
#include "competitions/leagues/league_round_cache.h"
#include "competitions/leagues/leagues_manager.h"
#include "competitions/leagues/leagues_panel_controller.h"
#include "competitions/leagues/new_league_popup.h"
#include "competitions/round_tournament/round_tournament.h"
#include "data/services/i_asset_bundle_manager.h"
#include "events/framework/unified_special_event.h"
#include "foundation/preferences/selectable_prefs.h"
#include "navigation/install.h"
#include "navigation/legacy/page.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/tutorials/show_once.h"
#include "platform/base/archive.h"
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "server/core/call.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/rewards/rewards.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/prizes/prizes_install.h"
#include "support/game/signed_in_test.h"
#include "support/install.h"
#include "ui/install.h"
#include "ui/kit/frames.h"
#include "ui/time/app_clock.h"

namespace tresk::competitions {
namespace {

// Three leagues with a gap in their numbers: 0, 1 and 7. A league's number is therefore not its
// place in the list, and code that mixes the two up fails on league 7.
constexpr char kLeagueConfig[] = R"({
  "type": "league", "name": "default", "tags": ["startup"],
  "content": {
    "boosterPopupEnabled": true,
    "guaranteeCurrency": "leagueGuarantee", "promotionCurrency": "leaguePromotion",
    "guaranteePurchasing": "league_guarantee", "promotionPurchasing": "league_promotion",
    "leagues": [
      {"league": 0, "category": "bronze", "rank": 0, "nameKey": "Leagues_League0Name",
       "baseUI": "league_base_0", "fullUI": "league_full_0", "table": "Table_0", "visible": true},
      {"league": 1, "category": "bronze", "rank": 1, "nameKey": "Leagues_League1Name",
       "baseUI": "league_base_1", "fullUI": "league_full_1", "table": "Table_1", "visible": true},
      {"league": 7, "category": "gold", "rank": 7, "nameKey": "Leagues_League7Name",
       "baseUI": "league_base_7", "fullUI": "league_full_7", "table": "Table_7", "visible": true}
    ]}})";

/// Where the popups go back to.
void InstallHome(AppBuilder& app) {
  navigation::AddScreen(app, navigation::kHomePanel, [](Node panel) { kit::PanelFrame(panel); });
}

void InstallBundles(AppBuilder& app) {
  app.AddService<app::AssetBundleManager, data::IAssetBundleManager>(
      ServiceLocator::Provide<data::IAssetBundleManager>);
}

/// The server's side of the leagues as a test arranges it.
struct FakeLeagues {
  Json leaderboard = Json::Parse(R"({"leaderboard": [], "roundInfo": {}})");
  Json status = Json::Parse(R"({"status": {"instanceId": ""}, "startTime": "2025-03-03T00:00:00Z",
                                "endTime": "2025-03-10T00:00:00Z"})");
  bool failLeaderboard = false;
  bool redeemed = true;
  int leaderboardCalls = 0;
  int redeemCalls = 0;
  // Null means that no notice is waiting, and the notification is then sent with a count of 0.
  Json hint;
  /// What each call and reward was last sent.
  std::map<std::string, Json> sent;
};

class Leagues : public SignedInTest {
 public:
  // Only writes the configuration and hands over the handlers. The session begins with Start, so
  // that a test can still write further configurations before it.
  Leagues() {
    server.WriteConfig("league.json", kLeagueConfig);
    server.install = [this](server::ServerBuilder& builder) {
      builder.ReplaceRpc("League_GetLeaderboard", [this](server::Call&, const Json&) {
        // Counted before the failure is thrown, so a request that fails is counted too.
        ++fake.leaderboardCalls;
        if (fake.failLeaderboard) throw InvalidOperationError("down");
        return fake.leaderboard;
      });
      builder.ReplaceRpc("League_GetStatusLast",
                         [this](server::Call&, const Json&) { return fake.status; });
      builder.Use<server::RewardKinds>().handlers.Set(
          "LeagueReward", [this](server::Call&, const Json& data) {
            fake.sent["LeagueReward"] = data;
            // Counts each request to redeem, whether or not the answer says that it took effect.
            ++redeemCalls();
            return server::Redemption{.redeemed = fake.redeemed, .data = Json::Array()};
          });
      for (const char* id : {"ClubDivision_GetChampionsLeaderboard",
                             "ClubDivision_GetRoundLeaderboard", "ClubDivision_GetHistory"}) {
        // The id is copied into the handler because the loop variable is gone by the time a call
        // arrives.
        builder.ReplaceRpc(id, [this, id](server::Call&, const Json& request) {
          fake.sent[id] = request;
          return Json::Object();
        });
      }
      for (const char* reward : {"TournamentReward"}) {
        builder.Use<server::RewardKinds>().handlers.Set(
            reward, [this, reward](server::Call&, const Json& data) {
              fake.sent[reward] = data;
              return server::Redemption{.redeemed = true, .data = Json::Array()};
            });
      }
      // Ahead of the server's own, as the game reads the first of a type.
      auto& makers = builder.Use<server::QuickNotifications>().makers;
      makers.insert(makers.begin(), [this](server::Call& call, const std::string&) {
        const int count = fake.hint.IsNull() ? 0 : 1;
        return Json::Object({{"type", kNewLeagueRounds},
                             {"notification", Json::Object({{"count", count},
                                                            {"scheduled", call.Now().ToString("O")},
                                                            {"data", count ? fake.hint.ToString()
                                                                           : std::string()}})}});
      });
    };
  }

  int& redeemCalls() { return fake.redeemCalls; }

  void Start() {
    StartSignedIn({InstallBundles, navigation::Install, ui::Install, support::Install,
                   store::InstallPrizes, InstallHome, Install});
  }

  /// The player's row and four bots', the player's with that score.
  void Group(int64_t ownScore, int ownRank = 3) {
    Json rows = Json::Array();
    for (int rank = 1; rank <= 5; ++rank) {
      const bool own = rank == ownRank;
      rows.Add(Json::Object({{"userId", own ? Me()->UserId : Format("bot{0}", rank)},
                             {"score", own ? ownScore : 1000 - rank},
                             {"rank", rank},
                             {"promotionStatus", rank <= 2 ? 1 : (rank == 5 ? -1 : 0)}}));
    }
    fake.leaderboard =
        Json::Object({{"leaderboard", rows},
                      {"roundInfo", Json::Parse(R"({"active": {"start": "2025-03-03T00:00:00Z",
             "end": "2025-03-10T00:00:00Z"}, "league": 1, "prevLeague": 0, "nextLeague": 7,
             "promoted": 2, "demoted": 1, "prizesCount": 3})")}});
  }

  static LeaguesPanelController& Panel() { return Shared<LeaguesPanelController>(); }
  static LeaguePopupController& Popups() { return Shared<LeaguePopupController>(); }
  static std::string Current() { return ServiceLocator::Navigator()->CurrentPanel; }
  /// Steps until that panel is open and no navigation runs.
  [[nodiscard]] bool Opened(const char* panel) {
    return StepUntil(
        [&] {
          const auto navigator = ServiceLocator::Navigator();
          // A panel counts only when the navigator has also come to rest, so that the next step of
          // a test does not run into a navigation under way.
          return navigator->IsOpen(panel) && !navigator->IsNavigating();
        },
        30);
  }

  FakeLeagues fake;
};
TRESK_OVER_BOTH_TRANSPORTS(Leagues);

TEST(LeagueRecords, ReadWhatTheServerWrites) {
  // A hint without a promotion status reads as 0, which is neither up nor down.
  EXPECT_EQ(League_HintData::GetData(R"({"rank": 4})").promotionStatus, 0);
  EXPECT_EQ(League_HintData::GetData(R"({"rank": 4, "promotionStatus": -1})").promotionStatus, -1);
  // League 0 is a real league and -1 stands for none, so a neighbour has to be tested against the
  // sign and not against zero.
  const auto info = FromJson<LeagueRoundInfo>(R"({"prevLeague": -1, "nextLeague": 0})");
  EXPECT_TRUE(info.HasNextLeague());
  EXPECT_FALSE(info.HasPrevLeague());
  EXPECT_EQ(ToJson(LR_Request{}), R"({"league":0})");
  LR_StatusResponse status;
  // The text is stored as it came and parsed only by StartTime(), so a bad date throws when it is
  // read and not when the answer arrives.
  status.startTime = "not a date";
  EXPECT_THROW(status.StartTime(), FormatError);
  EXPECT_EQ(BoosterOfPrize("league_booster_promotion"), LeagueBooster::Promotion);
  // This is the name under which the promotion is purchased, not the short code of a prize, so it
  // maps to no booster.
  EXPECT_EQ(BoosterOfPrize("league_promotion"), LeagueBooster::None);
  // The new league's window: a date that does not exist closes it for good.
  EXPECT_EQ(NewLeaguePopConfigData().To(), DateTime::MinValue());
  EXPECT_EQ(NewLeaguePopConfigData::ParseStringToDate("2025-03-03").Day(), 3);
}

TEST_P(Leagues, TheManagerLoadsEveryLeaguesLooksAfterOpenAppAndTellsLateListeners) {
  Start();
  auto& manager = Shared<LeaguesManager>();
  ASSERT_TRUE(StepUntil([&] { return manager.IsReady(); }, 60));
  EXPECT_EQ(manager.leaguesBaseUIs.size(), 3u);
  // Looked up by league number: 7 is the third and last entry of the configuration.
  EXPECT_EQ(manager.BaseUIOf(7)->crest, "league_base_7/crest");
  // No group has been loaded yet, so the current league is 0 and its looks are used.
  EXPECT_EQ(manager.currentLeagueBaseUI.crest, "league_base_0/crest");
  EXPECT_EQ(manager.currentLeagueFullUI.prizeChest, "league_full_0/chest");
  int heard = 0;
  // The leagues are loaded by now, so subscribing calls the listener at once. Without that, a
  // listener that comes late would wait for a load that is already over. The reload below then
  // calls it a second time.
  const auto subscription = manager.FollowLeaguesDataLoaded(kNoOwner, [&] { ++heard; });
  EXPECT_EQ(heard, 1);
  Await(manager.LoadLeagues());
  EXPECT_EQ(heard, 2);
  // The listener refers to a local of this test and has no owner to end it, so it is cancelled
  // before that local goes.
  subscription.Cancel();
}

TEST_P(Leagues, ARangeOfTheLadderCountsFromEitherEndWithinItsCategory) {
  Start();
  ASSERT_TRUE(StepUntil([] { return Shared<LeaguesManager>().IsReady(); }, 60));
  // The ladder is 0, 1, 7. Negative indexes count from its top, so -2 to -1 covers the last two
  // places, leagues 1 and 7. An empty range passes everything. includeLeagues lets league 0 in
  // although its category is bronze and the range asks for gold, and excludeLeagues takes one out
  // of a range that would pass it.
  const struct {
    LeagueRange range;
    List<int> passing;
  } cases[] = {{{}, {0, 1, 7}},
               {{.minIndex = -2, .maxIndex = -1}, {1, 7}},
               {{.category = "gold"}, {7}},
               {{.category = "gold", .includeLeagues = {0}}, {0, 7}},
               {{.excludeLeagues = {1}}, {0, 7}}};
  for (const auto& one : cases) {
    List<int> passing;
    for (const int league : {0, 1, 7}) {
      if (one.range.Passes(league)) passing.Add(league);
    }
    EXPECT_EQ(passing, one.passing);
  }
}

TEST_P(Leagues, ARoundIsReportedOnceAndOnlyWhenProcessed) {
  Start();
  auto& manager = Shared<LeaguesManager>();
  LR_StatusResponse res;
  res.startTime = "2025-03-03T00:00:00Z";
  manager.ProcessLastStatus(res);
  // A round that the server has not closed leaves no mark, so it can still be reported once it is
  // processed.
  EXPECT_FALSE(SelectablePrefs::HasKey(manager.LastAnalyticsSentKey()));
  res.status.processed = true;
  manager.ProcessLastStatus(res);
  const std::string first = SelectablePrefs::GetString(manager.LastAnalyticsSentKey());
  // The mark is the start of the round last reported, compared as a time because the stored text
  // may be written in another form.
  EXPECT_EQ(DateTime::Parse(first).ToUniversalTime(), DateTime::Parse(res.startTime));
  // A round that starts later differs from the mark and replaces it.
  res.startTime = "2025-03-10T00:00:00Z";
  manager.ProcessLastStatus(res);
  EXPECT_NE(SelectablePrefs::GetString(manager.LastAnalyticsSentKey()), first);
}

TEST_P(Leagues, TheRoundCacheSharesOneRequestAndAFailureFreesItsWaiters) {
  Start();
  auto& cache = Shared<LeagueRoundCache>();
  fake.failLeaderboard = true;
  const auto first = cache.GetLeagueRoundStatus();
  // Asked for before any step has run, so the first request is still on its way and this call has
  // to join it.
  const auto second = cache.GetLeagueRoundStatus();
  EXPECT_TRUE(cache.lrPending());
  EXPECT_ANY_THROW(Await(first));
  EXPECT_ANY_THROW(Await(second));
  // A request that stayed pending after its failure would keep every later caller waiting on it.
  EXPECT_FALSE(cache.lrPending());
  // The one failure is logged under several texts, and each expected one is taken from the log
  // here.
  for (const char* error : {"down", "League_GetLeaderboard", "Internal server error"}) {
    EXPECT_TRUE(TakeError(error));
  }
  EXPECT_EQ(fake.leaderboardCalls, 1);

  fake.failLeaderboard = false;
  Group(500);
  EXPECT_EQ(Await(cache.GetLeagueRoundStatus()).leaderboard.Count(), 5);
  // Answered from the cache: the failed request and the one just before make two, and the count
  // stays there.
  Await(cache.GetLeagueRoundStatus());
  EXPECT_EQ(fake.leaderboardCalls, 2);
  // A change of account drops the cached round, so the next call goes to the server as the third.
  Users()->LoginLogout.Raise();
  Await(cache.GetLeagueRoundStatus());
  EXPECT_EQ(fake.leaderboardCalls, 3);
  EXPECT_ANY_THROW(Await(cache.GetTournamentStatus(true)));
}

TEST_P(Leagues, ThePanelShowsTheGroupOnlyOnceThePlayerHasPoints) {
  Start();
  const auto page = [&] {
    // Dropped first, as the cached context would otherwise hide the answer just arranged.
    Panel().InvalidateCachedContext();
    return Await(Panel().GetTypedContext());
  };
  // Both groups have the same five rows, so only the player's score decides. With 0 points the
  // context is still loaded, but the information panel is chosen.
  const struct {
    int64_t score;
    const char* panel;
  } cases[] = {{500, kLeaguesPanel}, {0, kLeaguesInfoPanel}};
  for (const auto& one : cases) {
    Group(one.score);
    const auto context = page();
    EXPECT_EQ(context->SelectedPanel, one.panel) << one.score;
    EXPECT_TRUE(context->Context) << one.score;
  }
  // With no rows the round counts as absent, even though the answer names a league.
  fake.leaderboard = Json::Parse(R"({"leaderboard": [], "roundInfo": {"league": 1}})");
  EXPECT_EQ(page()->SelectedPanel, kLeaguesInfoPanel);
  EXPECT_FALSE(Panel().RoundInfo());
  fake.failLeaderboard = true;
  // A failed request still yields a page: the information panel, with an empty Context to tell it
  // from a group that was loaded. The await does not throw.
  const auto failed = page();
  EXPECT_EQ(failed->SelectedPanel, kLeaguesInfoPanel);
  EXPECT_FALSE(failed->Context);
  for (const char* error :
       {"down", "League_GetLeaderboard", "Internal server error", "Internal server error"}) {
    EXPECT_TRUE(TakeError(error));
  }
}

TEST_P(Leagues, TheHomeHintComesFromTheGroupElseFromTheQuickNotification) {
  fake.hint = Json::Parse(R"({"rank": 12, "promotionStatus": -1})");
  Start();
  // No group has been loaded, so the place comes from the notice.
  EXPECT_EQ(Panel().GetHomeData()->rank, 12);
  Group(500, 2);
  Await(Panel().GetTypedContext());
  // The loaded group takes precedence over the notice, which still says 12. Rank 2 is within the
  // two places that move up, hence the status of 1 below.
  EXPECT_EQ(Panel().GetHomeData()->rank, 2);
  EXPECT_EQ(Panel().GetHomeData()->promotionStatus, 1);
  EXPECT_EQ(Panel().CurrentLeague(), 1);
  // Another account never sees this one's group.
  Users()->LoginLogout.Raise();
  EXPECT_FALSE(Panel().cachedLeguesPanelContext);
  // With the group gone the notice answers again, and the current league falls back to 0.
  EXPECT_EQ(Panel().GetHomeData()->rank, 12);
  EXPECT_EQ(Panel().CurrentLeague(), 0);
}

// The hint is of the round under way when it came: once that round has ended, or the calendar has
// handed over a later one, home has no place to show from it.
TEST_P(Leagues, TheHomeHintGoesWithItsRound) {
  fake.hint = Json::Parse(R"({"rank": 12, "promotionStatus": -1})");
  Start();
  const DateTime now = ui::AppClock()->UtcNow();
  // Makes a round of seven days from the given start.
  const auto round = [](DateTime start) {
    auto evt = MakeRef<events::UnifiedSpecialEvent>();
    evt->active.start = start.ToString("O");
    evt->active.end = (start + TimeSpan::FromDays(7)).ToString("O");
    return evt;
  };
  // Began a day ago and has six to run, so the hint belongs to it.
  Panel().SetCurrentEvent(round(now - TimeSpan::FromDays(1)));
  EXPECT_EQ(Panel().GetHomeData()->rank, 12);
  // Began eight days ago, so its seven days ended yesterday.
  Panel().SetCurrentEvent(round(now - TimeSpan::FromDays(8)));
  EXPECT_FALSE(Panel().GetHomeData()) << "its round has ended";
  Panel().SetCurrentEvent(round(now + TimeSpan::FromMinutes(30)));
  // The round starts in 30 minutes and the clock moves on by 60, so it is half an hour old while
  // the hint dates from before its start.
  Clock::Pass(3600);
  EXPECT_FALSE(Panel().GetHomeData()) << "a later round is under way";
}

TEST_P(Leagues, AResultIsShownOnceAndOnlyWhenTheServerHasClosedIt) {
  Start();
  LeaguePlayerDataResult result;
  result.instanceId = "league_20250303_1";
  result.league = 1;
  Popups().Show(result);
  // The steps give a popup that was wrongly opened the time to appear.
  Step(10);
  EXPECT_NE(Current(), kLeagueNoPrize);
  EXPECT_TRUE(SelectablePrefs::GetString(Popups().LastSeenLeagueResult()).empty());

  result.processed = true;
  // The prize has already been taken, so the result opens the popup without a prize although it
  // was redeemable.
  result.result = {.redeemable = true, .redeemed = true};
  Popups().Show(result);
  ASSERT_TRUE(Opened(kLeagueNoPrize));
  // Seen once the player leaves it by one of its buttons, which mark it so.
  EXPECT_TRUE(SelectablePrefs::GetString(Popups().LastSeenLeagueResult()).empty());
  // Showing alone stores nothing. The result's instance id is stored here, and it is what keeps
  // the same result from being shown another time.
  Popups().MarkResultSeen();
  EXPECT_EQ(SelectablePrefs::GetString(Popups().LastSeenLeagueResult()), result.instanceId);
}

// Below the places that pay, a player who still moves up a league is not urged to climb the group.
TEST_P(Leagues, TheNoPrizePopupTellsAPlayerWhoMovesUpSo) {
  Start();
  LeaguePlayerDataResult result;
  result.instanceId = "league_20250303_1";
  result.processed = true;
  // Fifth and without prizes, which leads to the popup without a prize, but on the way up.
  result.result = {.promotion = 1, .rank = 5};
  Popups().Show(result);
  ASSERT_TRUE(Opened(kLeagueNoPrize));
  const Node popup = Scenes::World().FindDescendant(kLeagueNoPrize);
  const auto filler = popup.GetInChildren<LeagueRoundOverPopupFiller>();
  const Node words = popup.FindDescendant("NoPrize");
  ASSERT_TRUE(filler && words);
  // The same popup is filled three times. Only a promotion of 1 has words of its own; staying and
  // falling share the others.
  for (const auto& [promotion, says] :
       {std::pair(1, "Leagues_NoPrizePromoted"), std::pair(0, "Leagues_NoPrize"),
        std::pair(-1, "Leagues_NoPrize")}) {
    result.result.promotion = promotion;
    filler->Fill(MakeRef<LeagueRoundOverContext>(result));
    // The expected words pass through the localization as well, so the check does not depend on
    // how they are worded.
    EXPECT_EQ(words.Get<Text>()->GetText(), Localization::TextOr(says, says)) << promotion;
  }
}

TEST_P(Leagues, TheHeroicPopupPopsTheNewBadgeIn) {
  Start();
  // Not awaited, because the bursts come while the popup opens and have to be watched frame by
  // frame.
  ServiceLocator::Navigator()->Open(kHeroicLeagueWinner).Forget();
  // Its three bursts of sparks come one after another as the new count pops in.
  std::set<std::string> burst;
  ASSERT_TRUE(StepUntil(
      [&] {
        for (const char* name : {"Sparks1", "Sparks2", "Sparks3"}) {
          const Node sparks = Scenes::World().FindDescendant(name);
          // Each name is kept once seen, so the three need not be alive in the same frame. The
          // node is tested first, as the popup may not have been built yet.
          if (sparks && sparks.Get<ParticleSystem>()->ParticleCount() > 0) burst.insert(name);
        }
        return burst.size() == 3;
      },
      120));
  ASSERT_TRUE(Opened(kHeroicLeagueWinner));
  Step(30);
  const Node fresh = Scenes::World().FindDescendant("Badges").FindDescendant("New");
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh.Get<Animator>()->GetBool("ShowNew"));
  EXPECT_TRUE(fresh.ActiveInHierarchy());
  // The old count's big letters keep their outline within their box, clear of the shield.
  const Node old = Scenes::World().FindDescendant("Badges").FindDescendant("Old");
  auto& text = *old.Get<Text>();
  // Bounds of an empty text would pass the checks below without proving anything.
  ASSERT_FALSE(text.PlainText().empty());
  const Rect letters = text.TextBounds(), box = old.LocalRect();
  // The outline is drawn around the letters, so its width is added on both sides before comparing
  // with the box. Half a unit is allowed for rounding.
  EXPECT_GE(letters.x - text.outline.width, box.x - 0.5f) << text.PlainText();
  EXPECT_LE(letters.XMax() + text.outline.width, box.XMax() + 0.5f) << text.PlainText();
}

TEST_P(Leagues, ARedeemThatTakesNothingOffersThePrizeAgain) {
  Start();
  LeaguePlayerDataResult result;
  result.instanceId = "league_20250303_1";
  result.processed = true;
  // Redeemable, not yet redeemed and with a prize to give, which opens the prize popup and not the
  // one without a prize.
  result.result = {.redeemable = true,
                   .rank = 1,
                   .prizes = {Json::Parse(R"({"type": "Coins", "value": 1000})")}};
  Popups().Show(result);
  ASSERT_TRUE(Opened(kLeaguePrize));
  int failed = 0;
  int redeemed = 0;
  Popups().failed.Subscribe(kNoOwner, [&] { ++failed; });
  Popups().redeemed.Subscribe(kNoOwner, [&] { ++redeemed; });
  // The server answers without an error but says that nothing was redeemed. That must count as a
  // failure, or the player would lose the prize.
  fake.redeemed = false;
  Popups().RedeemLeague();
  ASSERT_TRUE(StepUntil([&] { return failed == 1; }, 30));
  EXPECT_EQ(redeemed, 0);
  // A result not marked as seen is what lets the second Show below offer it again.
  EXPECT_TRUE(SelectablePrefs::GetString(Popups().LastSeenLeagueResult()).empty());
  // The popup went back home; the next entry offers the prize again.
  ASSERT_TRUE(Opened(navigation::kHomePanel));
  Popups().Show(result);
  ASSERT_TRUE(Opened(kLeaguePrize));
  fake.redeemed = true;
  Popups().RedeemLeague();
  ASSERT_TRUE(StepUntil([&] { return redeemed == 1; }, 30));
  // The mark is set only now that the server has confirmed. Both attempts reached it, which makes
  // two calls.
  EXPECT_EQ(SelectablePrefs::GetString(Popups().LastSeenLeagueResult()), result.instanceId);
  EXPECT_EQ(fake.redeemCalls, 2);
}

TEST_P(Leagues, TheRoundOverPopupLeadsToTheFinishedRoundsGroupWithItsBars) {
  Start();
  ASSERT_TRUE(StepUntil([] { return Shared<LeaguesManager>().IsReady(); }, 60));
  Group(500);
  LeaguePlayerDataResult result;
  result.instanceId = "league_20250303_1";
  result.processed = true;
  result.league = 1;
  Popups().Show(result);
  ASSERT_TRUE(Opened(kLeagueNoPrize));
  // Looks the filler up afresh each time and lists the children of its content in order, so bars
  // and rows appear as they are drawn.
  const auto drawn = [] {
    const auto filler = Scenes::World().FindDescendant("Rows").Get<LeagueLeaderboardFiller>();
    List<std::string> names;
    for (const Node& child : filler->scrollRect->content.Children()) names.Add(child.Name());
    return std::pair(filler, names);
  };
  Popups().OpenLeaderboard();
  ASSERT_TRUE(Opened(kLeagueLeaderboard));
  auto [filler, names] = drawn();
  // The statuses run 1, 1, 0, 0, -1, so one bar stands after the second row and the other before
  // the fifth.
  EXPECT_EQ(names, (List<std::string>{"Row1", "Row2", "Bar", "Row3", "Row4", "Bar", "Row5"}));
  // This is the player's rank, and bars are not counted in it. The second board shows it more
  // plainly: the first child gives 1, not 0.
  EXPECT_EQ(filler->selfPosition, 3);
  // Back on the result, which stays.
  Popups().BackFromLeaderboard();
  ASSERT_TRUE(StepUntil([] { return Current() == kLeagueNoPrize; }, 30));
  // Further steps make sure that nothing opened late takes the place of the result.
  Step(20);
  EXPECT_EQ(Current(), kLeagueNoPrize);

  // The next round's group in the same run: drawn anew, in the top league without its promotion.
  Group(500, 1);
  // Replaces only the round, now of league 7 with no league above it. Rows 1 and 2 keep their
  // status of 1, but with nextLeague at -1 the promotion bar is left out.
  fake.leaderboard.Set("roundInfo", Json::Parse(R"({"active": {"start": "2025-03-10T00:00:00Z",
      "end": "2025-03-17T00:00:00Z"}, "league": 7, "prevLeague": 1, "nextLeague": -1,
      "promoted": 2, "demoted": 1, "prizesCount": 3})"));
  Popups().OpenLeaderboard();
  ASSERT_TRUE(Opened(kLeagueLeaderboard));
  std::tie(filler, names) = drawn();
  EXPECT_EQ(names, (List<std::string>{"Row1", "Row2", "Row3", "Row4", "Bar", "Row5"}));
  EXPECT_EQ(filler->selfPosition, 1);
}

TEST_P(Leagues, ABoosterPrizeShowsItsOwnKindWhateverThePurchasesAreCalled) {
  Start();
  // The first two short codes name boosters. The third is the purchase's name for the promotion,
  // which BoosterOfPrize does not take for a booster.
  const auto prizes = data::ReadPrizes(Json::Parse(R"([
      {"type": "LeagueBooster", "value": 1, "shortCode": "league_booster_promotion"},
      {"type": "LeagueBooster", "value": 2, "shortCode": "league_booster_guarantee"},
      {"type": "LeagueBooster", "value": 1, "shortCode": "league_promotion"}])"));
  ASSERT_EQ(prizes.Count(), 3);
  // A copy has to keep its derived type and its short code, or the tile could no longer tell which
  // booster it shows.
  const auto copy = prizes[0]->Clone().As<LeagueBoosterPrize>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->BoosterType(), LeagueBooster::Promotion);
  const Node canvas = Node::Create("Canvas");
  auto& filler = canvas.Add<store::ExtendedPrizeFiller>();
  Await(filler.Fill(prizes));
  ASSERT_EQ(filler.instances.Count(), 3);
  const struct {
    bool promotion;
    bool guarantee;
    const char* value;
  } shown[] = {
      {true, false, "Promotion x1"}, {false, true, "Guarantee x2"}, {false, false, "Promotion x1"}};
  for (int i = 0; i < 3; ++i) {
    const auto tile = filler.instances[i].As<BoosterPrizeElement>();
    ASSERT_TRUE(tile) << i;
    EXPECT_EQ(tile->promotion.ActiveSelf(), shown[i].promotion) << i;
    EXPECT_EQ(tile->guarantee.ActiveSelf(), shown[i].guarantee) << i;
    EXPECT_EQ(tile->value->GetText(), shown[i].value) << i;
    EXPECT_FALSE(tile->CGATarget()) << i;
  }
}

TEST(EliteLeagueContinue, BlocksUntilTheMondayAfterTheNextDay) {
  // The Monday is looked for from the following day on and the time of day is dropped. Sunday 9
  // March at 23:00 gives the 10th, one hour later, while midnight on Monday the 10th gives the
  // 17th and not the day itself.
  const struct {
    const char* opened;
    const char* until;
  } cases[] = {{"2025-03-05T15:30:00", "2025-03-10T00:00:00"},   // a Wednesday
               {"2025-03-09T23:00:00", "2025-03-10T00:00:00"},   // a Sunday: the next day
               {"2025-03-10T00:00:00", "2025-03-17T00:00:00"}};  // a Monday: a week
  for (const auto& one : cases) {
    EXPECT_EQ(EliteLeagueContinuePopup::NextMonday(DateTime::Parse(one.opened)),
              DateTime::Parse(one.until))
        << one.opened;
  }
}

TEST_P(Leagues, TheElitePopupOpensOnceAWeekAndOnlyWithTheRound) {
  Start();
  // The popup gets its parameters inside a wrapper, as other navigation parameters do. A null goes
  // in the same way, which reaches the popup's own refusal.
  const auto open = [](Ref<navigation::INavigationParameters> parameters) {
    ServiceLocator::Navigator()
        ->Open(kEliteLeagueContinuePopup,
               MakeRef<navigation::NavigationParametersWrapper>(std::move(parameters)))
        .Forget();
  };
  auto parameters = MakeRef<EliteLeagueContinuePopup::Parameters>();
  parameters->roundInfo = FromJson<LeagueRoundInfo>(R"({"active": {"start": "2025-03-03T00:00:00Z",
      "end": "2025-03-10T00:00:00Z"}, "league": 7})");
  // Home is opened first so that Back has a panel to return to, and a refused opening leaves the
  // player there.
  ServiceLocator::Navigator()->Open(navigation::kHomePanel).Forget();
  ASSERT_TRUE(Opened(navigation::kHomePanel));
  open(nullptr);
  Step(30);
  EXPECT_NE(Current(), kEliteLeagueContinuePopup);
  // The navigator and the opening each report the refusal.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(TakeError("navigationParameters"));
  open(parameters);
  ASSERT_TRUE(Opened(kEliteLeagueContinuePopup));
  // The round ends at midnight as 10 March begins, so the last day shown is the 9th.
  EXPECT_EQ(Scenes::World().FindDescendant("Dates").Get<Text>()->GetText(), "03/03 - 09/03");
  ServiceLocator::Navigator()->Back().Forget();
  ASSERT_TRUE(Opened(navigation::kHomePanel));
  // The same parameters that opened the popup a moment ago are now refused, because its first
  // showing has blocked it until the next Monday.
  open(parameters);
  Step(30);
  EXPECT_NE(Current(), kEliteLeagueContinuePopup);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(TakeError("panel was already opened this week"));
}

TEST_P(Leagues, TheNewLeaguesAnnouncementBringsItsBundlesPictureUnderTheNewCrest) {
  // Written before Start, as the server has to have the configuration when the session begins.
  server.WriteConfig("new_league_popup.json", R"({"type": "newLeaguePopup", "name": "default",
      "tags": ["startup"], "content": {"newLeague": 7, "fromLeague": 1, "bundleUrl": "new_league"}})");
  Start();
  ASSERT_TRUE(StepUntil([] { return Shared<LeaguesManager>().IsReady(); }, 60));
  const auto context = Await(Shared<NewLeaguePopupContextProvider>().GetTypedContext());
  // The looks must be those of newLeague, 7, and not of fromLeague or the player's current league.
  ASSERT_TRUE(context->baseUI);
  EXPECT_EQ(context->baseUI->crest, "league_base_7/crest");
  ServiceLocator::Navigator()->Open(kNewLeaguePopup).Forget();
  ASSERT_TRUE(Opened(kNewLeaguePopup));
  const Node popup = Scenes::World().FindDescendant("Content");
  ASSERT_TRUE(popup.FindDescendant("Picture"));
  EXPECT_EQ(popup.FindDescendant("LeagueName").Get<Text>()->GetText(), LeagueDisplayName(7, true));
}

TEST_P(Leagues, ARedeemedRoundTournamentsPrizeListsWhatItPaidOverItsSlots) {
  Start();
  const Node popup = Node::Create("Popup");
  BuildRoundTournamentPrizePanel(popup);
  const auto filler = popup.GetInChildren<RoundTournamentPrizeFiller>();
  ASSERT_TRUE(filler);
  auto context = MakeRef<LeaguesPanelContext>();
  // A context without a tournament's status is logged as an error, and the panel leaves its gift
  // box unmade.
  filler->Fill(context);
  EXPECT_TRUE(TakeError("Cannot enter prize panel without tournament status"));
  EXPECT_FALSE(filler->giftBox);
  // Format reads single braces as places for values, so the braces of the JSON are doubled and {0}
  // takes the player's id. That id makes the leaderboard's prize the player's own.
  context->RoundTournament = Json::Parse(Format(R"({{"challengeId": "c1", "redeemed": true,
      "commonPrizes": [{{"type": "Coins", "value": 300}}],
      "leaderboard": [{{"userId": "{0}", "prizes": [{{"type": "Tokens", "value": 5}}]}}]}})",
                                                Me()->UserId));
  context->RoundTournamentInfo = FromJson<cloud::RoundTournamentInfo>(R"({"challengeId": "c1",
      "league": 1, "active": {"start": "2025-03-03T00:00:00Z", "end": "2025-03-10T00:00:00Z"}})");
  filler->Fill(context);
  Step(5);
  // The common 300 coins and the player's own 5 tokens make two prizes, so the slots at index 0
  // and 1 are used and the one at index 2 stays hidden.
  EXPECT_EQ(filler->prizes->instances.Count(), 2);
  EXPECT_TRUE(filler->prizeSlots[1].ActiveSelf());
  EXPECT_FALSE(filler->prizeSlots[2].ActiveSelf());
  EXPECT_TRUE(filler->giftBox);
  EXPECT_EQ(filler->dates->GetText(), "03/03 - 09/03");
}

TEST_P(Leagues, ARoundTournamentUnderWayListsItsRowsAndExplainsItselfOnce) {
  Start();
  ASSERT_TRUE(StepUntil([] { return Shared<LeaguesManager>().IsReady(); }, 60));
  const Node page = Node::Create("Page");
  auto& tab = BuildRoundTournamentTab(page);
  auto context = MakeRef<LeaguesPanelContext>();
  context->RoundTournament = Json::Parse(Format(R"({{"challengeId": "c1", "objective": 40,
      "leaderboard": [{{"userId": "bot1", "score": 90, "rank": 1}},
                      {{"userId": "{0}", "score": 12, "rank": 2}},
                      {{"userId": "bot3", "score": 5, "rank": 3}}]}})",
                                                Me()->UserId));
  // The windows run from 2000 to 2100, so the tournament is under way whatever the clock says.
  context->RoundTournamentInfo = FromJson<cloud::RoundTournamentInfo>(R"({"challengeId": "c1",
      "league": 1, "objective": {"type": "Coins", "value": 100},
      "visible": {"start": "2000-01-03T00:00:00Z", "end": "2100-01-04T00:00:00Z"},
      "active": {"start": "2000-01-03T00:00:00Z", "end": "2100-01-04T00:00:00Z"}})");
  context->RoundInfo = FromJson<LeagueRoundInfo>(R"({"league": 1})");
  tab.EnterLeaguePanel(context);
  // The player has reached 40 of the 100 coins, so the state is still one of play.
  EXPECT_EQ(tab.state, RoundTournamentState::PLAYING);
  EXPECT_TRUE(tab.giftBox);
  EXPECT_EQ(tab.leaderboardScroll->content.Children().Count(), 3);
  // The player's row is the second of the three, counted from one.
  EXPECT_EQ(tab.selfPosition, 2);
  // The explanation once, which the end of a match waits for before it opens its box.
  const Node tutorial = page.FindDescendant("Tutorial");
  tab.ShowRoundTournamentTutorial();
  EXPECT_TRUE(tutorial.ActiveSelf());
  // Stored as soon as the explanation is shown, not when it is closed, so the second call below
  // finds the mark and opens nothing.
  EXPECT_EQ(SelectablePrefs::GetInt("TutorialRoundTournamentSeen"), 1);
  tab.roundTournamentTutorial->Close();
  tab.ShowRoundTournamentTutorial();
  EXPECT_FALSE(tutorial.ActiveSelf());
}

TEST_P(Leagues, TheCompetitionsCallsSendWhatTheServerReads) {
  Start();
  Await(DivisionsLoadChampionsLeaderboard("division3"));
  EXPECT_EQ(fake.sent["ClubDivision_GetChampionsLeaderboard"].ToString(),
            R"({"division":"division3"})");
  Await(DivisionsLoadRoundLeaderboard(""));
  EXPECT_EQ(fake.sent["ClubDivision_GetRoundLeaderboard"].ToString(), R"({"roundId":""})");
  // The server answers all three division calls with an empty object, and a history without its
  // list reads as an empty one.
  EXPECT_TRUE(Await(DivisionsGetHistory()).IsEmpty());
  Await(TournamentRewardRedeem_IntermediatePrizeIAP(5));
  // The 5 passed in becomes minVictories, and the kind of prize travels as the type, both under
  // the names the server reads.
  EXPECT_EQ(fake.sent["TournamentReward"].ToString(), R"({"type":"IAP","minVictories":5})");
  // The migration's reward is the server's own, paid to a migrated account only.
  EXPECT_FALSE(Await(accounts::MigrationGSRewardRedeem()).Redeemed);
}

}  // namespace
}  // namespace tresk::competitions
