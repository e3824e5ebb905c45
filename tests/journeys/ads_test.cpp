#include "journeys/first_run_journeys.h"
#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

int CountCalls(Player& player, const std::string& prefix) {
  int count = 0;
  const Json answer = player.Do("sdk-calls ads");
  for (const Json& call : answer["calls"].Items()) {
    if (call.AsString().starts_with(prefix)) ++count;
  }
  return count;
}

/// The bottom of a thing, in window pixels from the top.
double BottomOf(Player& player, const std::string& name) {
  const Json rect = player.Where(name);
  return rect[1].AsDouble() + rect[3].AsDouble();
}

void PlayTraining(Player& player) {
  player.Tap("Training");
  player.Tap("TwoPlayers/Start");
  PlayTheMatchOut(player, 20);
  player.Tap("Choices/Leave");
  player.WaitFor("TrainingPanel");
  player.Back();
  player.WaitUntilGone("TrainingPanel");
  player.Step(1);
}

TEST(Advertising, TheBannerSitsUnderHomeAndTheChooserAndGoesForTheStoreAndTheTables) {
  Player anna({.quickBots = true});
  anna.StartAtHome();
  anna.Step(2);
  ASSERT_TRUE(anna.Sees("AdBanner/Banner"));
  const double bannerTop = anna.Where("AdBanner/Banner")[1].AsDouble();
  EXPECT_LE(BottomOf(anna, "Training"), bannerTop) << "home ends above the banner";
  anna.Tap("Play");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("AdBanner/Banner"));
  EXPECT_LE(BottomOf(anna, "Table_1/PlayNow"), bannerTop) << "so does the chooser";
  anna.Back();
  anna.WaitUntilGone("ChooseTablePanel");
  anna.Step(1);

  anna.Tap("Coins");
  anna.WaitFor("Store");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("AdBanner/Banner")) << "no ads in the store";
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("AdBanner/Banner"));

  // Training keeps ads as they were; any table past the first turns them off.
  PlayTraining(anna);
  EXPECT_TRUE(anna.Sees("AdBanner/Banner"));
  anna.PlayMatch("Table_1");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("AdBanner/Banner"));
}

TEST(Advertising, AFullScreenAdComesOnlyAfterThreeMatchesAndNeverTwiceInAFewMinutes) {
  Player anna({.quickBots = true});
  anna.StartAtHome();
  for (int match = 0; match < 3; ++match) PlayTraining(anna);
  EXPECT_EQ(CountCalls(anna, "ShowInterstitial"), 0) << "none for a new player";

  // The fourth match is the first past the three, and leaving it waits for the ad.
  PlayTraining(anna);
  EXPECT_EQ(CountCalls(anna, "ShowInterstitial"), 1);
  EXPECT_EQ(CountCalls(anna, "Watched"), 1);

  // The next match's start and its first Continue are too soon for another.
  anna.Tap("Training");
  anna.Tap("TwoPlayers/Start");
  ASSERT_FALSE(anna.Do("hand")["finished"].AsBool());
  anna.Tap("Choices/Continue");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("AdScreen"));
  EXPECT_EQ(CountCalls(anna, "ShowInterstitial"), 1);

  // The leave's ad, loaded at this table, whose SDK never says that it closed nor that it failed,
  // holds the leave only for a few seconds.
  PlayTheMatchOut(anna, 20);
  anna.Skip(TimeSpan::FromMinutes(3));
  anna.Do("sdk ads silent");
  anna.Tap("Choices/Leave");
  anna.WaitFor("TrainingPanel");
  EXPECT_EQ(CountCalls(anna, "ShowInterstitial"), 2);
}

// A game whose settings ask for it, as one in a window can, meets a network that never answers an
// interstitial's show: the leave past three matches waits for that ad only for its bound.
TEST(Advertising, AGameSetToUnansweredShowsLeavesItsTableAfterTheBound) {
  Player anna({.quickBots = true});
  CreateDirectories(anna.ProfileFolder());
  WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"),
            Json::Object({{"ads.interstitialShows", "silent"}}).ToString());
  anna.StartAtHome();
  for (int match = 0; match < 4; ++match) PlayTraining(anna);
  EXPECT_EQ(CountCalls(anna, "ShowInterstitial"), 1);
  EXPECT_EQ(CountCalls(anna, "Watched") + CountCalls(anna, "Closed"), 0) << "an ad was shown";
}

// A match at the first table, left under its full-screen ad, leaves the Tables with their ads
// strip; one at any other table has taken ads away from its start, and the Tables come without
// it, laid out to the bottom, until the next start.
TEST(Advertising, TheTablesAfterALeavesAdKeepTheStripOnlyAfterTheFirstTable) {
  Player anna({.quickBots = true});
  anna.StartAtHome();
  for (int match = 0; match < 3; ++match) PlayTraining(anna);
  const auto leave = [&](const std::string& table) {
    const int ads = CountCalls(anna, "ShowInterstitial");
    anna.Skip(TimeSpan::FromMinutes(10));  // past the last ad's pause
    anna.PlayMatch(table);
    anna.WaitFor("ChooseTablePanel");
    anna.Step(3);
    EXPECT_EQ(CountCalls(anna, "ShowInterstitial"), ads + 1) << table << " left under its ad";
    anna.Shot(Format("/tmp/tresk/build/tables_after_ad_{0}.png", table));
  };
  leave("Table_0");
  EXPECT_TRUE(anna.Sees("AdBanner/Banner"));
  leave("Table_1");
  EXPECT_FALSE(anna.Sees("AdBanner/Banner"));
}

TEST(Advertising, AMoneyPurchaseTakesTheAdsAwayForThreeDays) {
  Player anna({.quickBots = true});
  anna.StartAtHome();
  anna.Tap("Coins");
  anna.WaitFor("Store");
  anna.Tap("coins_1/Buy");
  anna.WaitFor("SystemDialog");
  anna.Tap("Accept");
  anna.Step(3);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("AdBanner/Banner"));
  for (int match = 0; match < 4; ++match) PlayTraining(anna);
  EXPECT_EQ(CountCalls(anna, "ShowInterstitial"), 0) << "no full-screen ad either";

  const DateTime now = DateTime::Parse(anna.Do("clock")["now"].AsString());
  anna.Do("clock " + now.AddDays(3).AddHours(1).ToString("O"));
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_TRUE(anna.Sees("AdBanner/Banner")) << "three days on, ads are back";
}

void WatchLadderVideo(Player& player) {
  player.Tap("WatchVideo");
  player.WaitFor("AdScreen");
  player.WaitUntilGone("AdScreen");
  player.Step(2);
}

TEST(Advertising, TheLadderPaysAStepOnceItsThreeVideosAreWatchedApart) {
  Player anna({.quickBots = true});
  anna.StartAtHome();
  const int64_t before = anna.Balance();
  anna.Tap("VideoPanelButton");
  anna.WaitFor("VideoPanel");
  anna.Step(1);
  WatchLadderVideo(anna);
  for (int video = 1; video < 3; ++video) {
    EXPECT_TRUE(anna.Sees("Step1/Timer")) << "the next video waits";
    EXPECT_EQ(anna.Text("VideoPanel/TopText"), "The next video comes when the timer ends");
    anna.Shot("/tmp/video_panel_timed.png");
    anna.Skip(TimeSpan::FromMinutes(10));
    anna.Step(2);
    WatchLadderVideo(anna);
  }
  EXPECT_EQ(anna.Text("Step1/Slider/Counter"), "3 / 3");
  anna.Tap("RedeemPrize");
  anna.Step(5);
  EXPECT_TRUE(anna.CanTap("WatchVideo")) << "the second step is watchable";
  EXPECT_EQ(anna.Text("Step2/Slider/Counter"), "0 / 3");
  anna.Back();
  anna.WaitUntilGone("VideoPanel");
  anna.Step(2);
  EXPECT_EQ(anna.Balance(), before + 500);

  anna.Kill();
  anna.StartAtHome();
  anna.Tap("VideoPanelButton");
  anna.WaitFor("VideoPanel");
  anna.Step(2);
  EXPECT_EQ(anna.Text("Step2/Slider/Counter"), "0 / 3")
      << "the ladder goes on from its second step";
  EXPECT_EQ(anna.Balance(), before + 500) << "paid once";
}

// A search that falls back on bots while the ladder's video plays takes the player to the table,
// which closes the ladder: the video's end finds it gone, quietly.
TEST(Advertising, ALadderVideoThatTheTableClosesEndsQuietly) {
  Player anna({.quickBots = true});
  anna.StartAtHome();
  anna.Tap("Play");
  anna.WaitFor("ChooseTablePanel");
  anna.Tap("PlayNow");
  anna.WaitFor("JoinRoomSpinner");
  anna.Do("open VideoPanel");
  anna.WaitFor("VideoPanel");
  anna.Step(1);
  anna.Tap("WatchVideo");
  anna.WaitFor("AdScreen");
  anna.WaitFor("GameTablePanel");
  anna.WaitUntilGone("AdScreen");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("GameTablePanel"));
}

TEST(Advertising, AVideoThatNeverLoadsCountsOnTheThirdTryAndOneClosedEarlyPaysNothing) {
  Player anna({.quickBots = true});
  anna.StartAtHome();
  anna.Tap("VideoPanelButton");
  anna.WaitFor("VideoPanel");
  anna.Step(1);
  anna.Do("sdk ads silent");
  for (int attempt = 0; attempt < 3; ++attempt) {
    anna.Tap("WatchVideo");
    anna.Step(11);
    EXPECT_FALSE(anna.Sees("RedeemSpinner")) << "no spinner stays";
  }
  EXPECT_TRUE(anna.Sees("Step1/Timer")) << "the third time-out counts, and the next waits";

  anna.Do("sdk ads usual");
  anna.Skip(TimeSpan::FromMinutes(10));
  anna.Step(2);
  EXPECT_EQ(anna.Text("Step1/Slider/Counter"), "1 / 3");
  anna.Tap("WatchVideo");
  anna.WaitFor("AdScreen");
  anna.Tap("AdClose");
  anna.WaitUntilGone("AdScreen");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("RedeemSpinner"));
  EXPECT_EQ(anna.Text("Step1/Slider/Counter"), "1 / 3") << "closed early, nothing counted";
  WatchLadderVideo(anna);
  EXPECT_TRUE(anna.Sees("Step1/Timer")) << "the next video played and counted";
}

// The videos' panel leads to the safe, under its own buttons, whole within the window at every
// size and in both languages.
TEST(Advertising, TheVideosPanelOpensTheSafe) {
  Player anna({.quickBots = true});
  anna.StartAtHome();
  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = Format("{0} {1}", size, language);
    const double height = std::stod(Split(size, 'x')[1]);
    anna.Tap("VideoPanelButton");
    anna.WaitFor("VideoPanel");
    anna.Step(1);
    const Json buttons = anna.Where("VideoPanel/Buttons");
    const Json safe = anna.Where("VideoPanel/Safe");
    EXPECT_GE(safe[1].AsDouble(), buttons[1].AsDouble() + buttons[3].AsDouble()) << at;
    EXPECT_LE(safe[1].AsDouble() + safe[3].AsDouble(), height) << at;
    anna.Shot(Format("/tmp/tresk/build/video_panel_safe_{0}_{1}.png", size, language));
    anna.Tap("VideoPanel/Safe");
    anna.WaitFor("SafePopup/SafeWatch");
    anna.Step(1);
    anna.Shot(Format("/tmp/tresk/build/safe_popup_{0}_{1}.png", size, language));
    anna.Back();
    anna.WaitUntilGone("SafePopup");
    anna.Back();
    anna.WaitFor("New Home");
  });
}

TEST(Advertising, TheSafeOpensAfterFiveVideosAndPaysOnceEvenAfterAKill) {
  Player anna({.quickBots = true});
  anna.StartAtHome();
  const int64_t before = anna.Balance();
  anna.Do("open SafePopup");
  anna.WaitFor("SafePopup");
  anna.Step(1);
  for (int video = 0; video < 5; ++video) {
    anna.Tap("SafeWatch");
    anna.WaitFor("AdScreen");
    anna.WaitUntilGone("AdScreen");
    anna.Step(1);
  }
  EXPECT_FALSE(anna.Sees("SafeWatch"));
  anna.Tap("SafeOpen");
  anna.Step(0.2);
  anna.Kill();  // the answer is in, the opening not over
  anna.StartAtHome();
  anna.Step(2);
  EXPECT_EQ(anna.Balance(), before + 2000) << "paid once";
  anna.Do("open SafePopup");
  anna.WaitFor("SafePopup");
  anna.Step(1);
  EXPECT_EQ(anna.Text("Videos"), "VIDEOS WATCHED: 0/5");
  EXPECT_EQ(anna.Text("Available"), "LEFT: 3");
}

/// The second start of a new player past the first run, at home, where the daily bonus is offered:
/// below the level of the live events, so that the season pass, which always runs, does not show.
void StartToTheDailyBonus(Player& player, const TemporaryDirectory& config) {
  WriteFile(JoinPath(player.ProfileFolder(), "settings.json"),
            Json::Object({{"server.config", config.Path()}}).ToString());
  WriteUnlockAt(config.Path(), "specialEvents", 6);
  player.StartAtHome();
  player.Step(3);
  EXPECT_FALSE(player.Sees("DailyBonusPopup")) << "never on the first opening";
  player.Kill();
  player.StartAtHome();
  player.WaitFor("DailyBonusPopup");
  player.Step(2);
}

// Open leagues claim home's first moment of every start while they ask for the last round: with
// no round to show, the daily bonus behind them is offered at that home all the same.
TEST(Advertising, ThePlayerWhoseLeaguesAreOpenIsOfferedTheDailyBonusAtTheStartsHome) {
  TemporaryDirectory config;
  Player anna({.leaguePopups = true, .dailyBonusPopup = true});
  WriteUnlockAt(config.Path(), "leagues", 1);
  StartToTheDailyBonus(anna, config);
  EXPECT_FALSE(anna.Sees("LeagueNoPrize"));
}

TEST(Advertising, TheDailyBonusPaysOnceADayItsVideoDoublesOnceAndTheNextDayOffersTheNext) {
  TemporaryDirectory config;
  Player anna({.dailyBonusPopup = true});
  StartToTheDailyBonus(anna, config);
  const int64_t before = anna.Balance();
  EXPECT_EQ(anna.Text("Indicator/Today/Number"), "1");
  const auto left = [&](const std::string& name) {
    return anna.Do("check " + name)["rect"][0].AsInt();
  };
  EXPECT_EQ(left("Indicator/Today/Number"), left("Day2/Number")) << "in the days' column";
  EXPECT_EQ(anna.Text("Day2/Prize/Prize1/Amount"), "1,000");
  EXPECT_TRUE(anna.Sees("Day6/Prize/Box"));
  EXPECT_TRUE(anna.Sees("Day2/Tomorrow"));
  anna.Tap("Indicator");
  anna.WaitFor("VideoPanel/Watch");
  EXPECT_TRUE(anna.Sees("Day1/Claimed"));
  EXPECT_TRUE(anna.Sees("TomorrowText"));
  EXPECT_EQ(anna.Text("SinglePrize/Prize/Amount"), "500");
  EXPECT_EQ(anna.Text("VideoPanel/Multiplier"), "x2");
  EXPECT_TRUE(anna.WaitForBalance(before + 500));

  anna.Tap("VideoPanel/Watch");
  anna.WaitFor("AdScreen");
  anna.WaitUntilGone("AdScreen");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("VideoPanel/Watch"));
  EXPECT_EQ(anna.Text("SinglePrize/Prize/Amount"), "1,000");
  EXPECT_EQ(anna.Text("BigMultiplier"), "x2");
  const auto top = [&](const std::string& name) { return anna.Do("check " + name)["rect"][1]; };
  EXPECT_GT(top("TomorrowText").AsInt(), top("SinglePrize").AsInt())
      << "today's prize, then tomorrow";
  EXPECT_TRUE(anna.WaitForBalance(before + 1000)) << "the video paid the prize once more";
  anna.Tap("Collect");
  anna.WaitUntilGone("DailyBonusPopup");
  anna.Step(2);
  const int64_t closed = anna.Stats()["liveObjects"].AsInt64();

  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("DailyBonusPopup")) << "claimed today";
  EXPECT_EQ(anna.Stats()["liveObjects"].AsInt64(), closed)
      << "home keeps nothing of a popup that opens once a run";
  anna.Kill();
  anna.Skip(TimeSpan::FromDays(1));
  // The cycle comes after home has offered its popups: the popup comes with it.
  anna.Start();
  anna.Do("late DailyBonus_Load");
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("DailyBonusPopup"));
  anna.Do("heal");
  anna.WaitFor("DailyBonusPopup");
  anna.Step(2);
  EXPECT_EQ(anna.Text("Indicator/Today/Number"), "2");
  EXPECT_TRUE(anna.Sees("Day1/Claimed"));
  anna.Tap("Indicator");
  anna.WaitFor("VideoPanel/Watch");
  EXPECT_EQ(anna.Text("SinglePrize/Prize/Amount"), "1,000");
  EXPECT_TRUE(anna.WaitForBalance(before + 2000));
}

// The game left in the background overnight starts again in place as it comes back: that start's
// home offers the new day's bonus, as a start of its own would.
TEST(Advertising, TheNextDaysBonusIsOfferedAtTheHomeOfAStartInPlaceAfterALongPause) {
  TemporaryDirectory config;
  Player anna({.dailyBonusPopup = true});
  StartToTheDailyBonus(anna, config);
  anna.Tap("Indicator");
  anna.WaitFor("VideoPanel/Watch");
  anna.Tap("NoThanks");
  anna.WaitFor("Collect");
  anna.Tap("Collect");
  anna.WaitUntilGone("DailyBonusPopup");
  anna.Do("pause");
  anna.Skip(TimeSpan::FromDays(1));
  anna.Do("resume");
  anna.StartAtHome();
  anna.WaitFor("DailyBonusPopup");
  anna.Step(2);
  EXPECT_EQ(anna.Text("Indicator/Today/Number"), "2");
}

TEST(Advertising, ARefusedDailyBonusClaimPaysNothingAndALostAnswerIsToldAsPaidOnce) {
  TemporaryDirectory config;
  Player anna({.dailyBonusPopup = true});
  StartToTheDailyBonus(anna, config);
  const int64_t before = anna.Balance();
  anna.Expect("DailyBonus_Claim");
  anna.Expect("ConnectionError");
  anna.Do("fail DailyBonus_Claim 1");
  anna.Tap("Indicator");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("ClaimFailed"));
  EXPECT_TRUE(anna.Sees("TouchText"));
  EXPECT_FALSE(anna.Sees("Day1/Claimed"));
  EXPECT_FALSE(anna.Sees("Collect"));
  EXPECT_EQ(anna.Balance(), before);

  // A claim whose answer is lost is told as paid, once, by the server's cycle.
  anna.Expect("Timeout");
  anna.Do("lose DailyBonus_Claim 1");
  anna.Tap("Indicator");
  for (int wait = 0; wait < 120 && !anna.Sees("VideoPanel/Watch"); ++wait) anna.Step(0.25);
  EXPECT_FALSE(anna.Sees("ClaimFailed"));
  EXPECT_TRUE(anna.Sees("Day1/Claimed"));
  EXPECT_TRUE(anna.WaitForBalance(before + 500));
  // No video to show: the offer says so, and the prize stays as paid.
  anna.Do("sdk ads fail");
  anna.Expect("No fill");
  anna.Tap("VideoPanel/Watch");
  anna.WaitFor("VideoPanel/VideoFailed");
  EXPECT_EQ(anna.Text("SinglePrize/Prize/Amount"), "500");
}

TEST(Advertising, ADailyBonusPopupClosedWhileItsClaimWaitsIsPaidQuietly) {
  TemporaryDirectory config;
  Player anna({.dailyBonusPopup = true});
  StartToTheDailyBonus(anna, config);
  const int64_t before = anna.Balance();
  anna.Do("stall DailyBonus_Claim");
  anna.Tap("Indicator");
  anna.Step(1);
  anna.Tap("Close");
  anna.WaitUntilGone("DailyBonusPopup");
  anna.Do("heal");
  anna.Step(3);
  EXPECT_TRUE(anna.WaitForBalance(before + 500)) << "the claim that went is paid";
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("DailyBonusPopup")) << "claimed today";
}

TEST(Advertising, ANewcomerIsOfferedTheDailyBonusAtTheFirstStartAfterTheFirstRun) {
  TemporaryDirectory config;
  Player anna({.firstRun = true, .dailyBonusPopup = true});
  WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"),
            Json::Object({{"server.config", config.Path()}}).ToString());
  WriteUnlockAt(config.Path(), "specialEvents", 6);
  first_run_journeys::AnswerTheStartsQuestions(anna);
  anna.Tap("TutorialQuestion/Question/Refuse");
  anna.WaitFor("GameTablePanel");
  anna.Do("hand");
  anna.Tap("Continue");
  anna.WaitFor("ChestRedeemPanel");
  anna.Tap("Stage");
  first_run_journeys::OpenPrizes(anna);
  first_run_journeys::AcceptTheAdvertisingNotice(anna);
  anna.WaitFor("FTUE_Popup/Screen/Card/Body/Welcome/Balloon");
  anna.Step(1);
  anna.Tap("FTUE_Popup/Screen/Card/Body/Welcome/Balloon");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(1);
  first_run_journeys::WalkThroughTheChoosersBalloons(anna);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("DailyBonusPopup")) << "not in the first run's own start";
  anna.Kill();
  anna.Start();
  anna.WaitFor("DailyBonusPopup");
}

/// Plays the hands of the match that has begun, and leaves it; true when it was won.
bool PlayOut(Player& player) {
  player.WaitFor("GameTablePanel");
  const Json hand = PlayTheMatchOut(player, 20);
  const bool won = hand["Ours"]["MatchScore"].AsInt() > hand["Theirs"]["MatchScore"].AsInt();
  player.Tap("Choices/Leave");
  player.WaitUntilGone("GameTablePanel");
  player.Step(6);
  return won;
}

TEST(Advertising, AVideoBeforeEveryThirdMatchDoublesItsWinningsOnce) {
  ServerProcess server;
  server.Kill();
  server.WriteConfig("Table_1.json", R"({"type": "table", "name": "Table_1", "tags": ["startup"],
      "content": {"_id": "Table_1", "material": "Table_1", "playMode": "Multiplayer", "players": 2,
      "visible": true, "sortOrder": 1, "points": 1, "fallbackToOffline": true,
      "bet": {"type": "Coins", "value": 100}, "betWinMulti": 2,
      "videoMultipliers": [{"type": "Coins", "value": 2}, {"type": "Tokens", "value": 2}]}})");
  MeetWeakBots(server);
  server.Start();
  // Against weak bots a watched offer's match is lost once and then won, within the four it waits.
  Player anna({.server = server.Address(), .quickBots = true});
  anna.StartAtHome();
  // The first offer, skipped: a normal match.
  anna.Do("choose Table_1");
  anna.WaitFor("MatchVideoMultiplierPopup");
  anna.Step(1);
  anna.Tap("Skip");
  int64_t before = anna.Balance();
  bool won = PlayOut(anna);
  EXPECT_EQ(anna.Balance() - before, won ? 100 : -100);

  // Two more starts, and the offer comes again: watched, a win pays double.
  bool wonDoubled = false;
  for (int offer = 0; offer < 4 && !wonDoubled; ++offer) {
    anna.PlayMatch("Table_1");
    anna.PlayMatch("Table_1");
    anna.Step(1);
    if (anna.Sees("UnlockTablePopup")) anna.Tap("UnlockTablePopup/Close");
    anna.WaitUntilGone("UnlockTablePopup");
    if (!anna.Sees("ChooseTablePanel")) anna.Tap("Play");
    anna.WaitFor("ChooseTablePanel");
    anna.Step(1);
    before = anna.Balance();
    anna.Do("choose Table_1");
    anna.WaitFor("MatchVideoMultiplierPopup");
    anna.Step(1);
    anna.Tap("Watch");
    anna.WaitFor("AdScreen");
    anna.WaitUntilGone("AdScreen");
    wonDoubled = PlayOut(anna);
    EXPECT_EQ(anna.Balance() - before, wonDoubled ? 300 : -100) << "doubled, in whole hundreds";
  }
  EXPECT_TRUE(wonDoubled);
}

}  // namespace
}  // namespace tresk
