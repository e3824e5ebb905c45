#include <gmock/gmock.h>

#include "journeys/rough_play.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/player.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// A Friday of the race, when it runs, and a Monday after it, when its prizes are paid; both lie
/// ahead of any day the tests run on.
constexpr char kRaceFriday[] = "clock 2030-01-04T10:00:00.0000000Z";

/// A player of the built-in server who founds a club "I Golosi" and holds ten of each ingredient
/// that the race asks for.
class FatRaceJourney : public testing::Test {
 public:
  FatRaceJourney() {
    WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"),
              Json::Object({{"server.config", config.Path()}}).ToString());
    WriteFile(config.Path("new_player.json"),
              NewPlayerWith(R"("tokens": 130, "ingredients.tomato": 10, "ingredients.flour": 10,
                               "ingredients.mozzarella": 10, "ingredients.milk": 10)"));
    // Bot clubs that stand still, so that the player's club leads the race.
    const std::string rules = ReadFile(
        JoinPath(ExecutableDirectory(), "../assets/server/config/club_wars/fat_race_rules.json"));
    WriteFile(config.Path("fat_race_rules.json"),
              Replace(rules, R"("botPointsPerHour": 2)", R"("botPointsPerHour": 0)"));
    // The race's own lock, which the first run's switch leaves as it ships.
    WriteUnlockAt(config.Path(), "specialEvents_fatRace", 1);
  }

  Json Call(const std::string& id, const Json& request = Json::Object()) {
    return Json::Parse(anna.Do("call " + id + " " + request.ToString())["answer"].AsString());
  }

  /// At home on the race's Friday, in a club of her own.
  void Begin() {
    anna.Start();
    anna.Do(kRaceFriday);
    anna.Kill();  // the events of the next open-app are those of the new date
    anna.StartAtHome();
    anna.Step(2);
    // The news of the race's gems comes at the first visit of home in the race's days.
    if (anna.Sees("PopupGemsFatRacePrize")) {
      ++gemsPopups;
      anna.Shot("/tmp/fat_race_gems.png");
    }
    const Json created =
        Call("Club_Create",
             Json::Object({{"data", Json::Object({{"name", "I Golosi"}, {"open", true}})}}));
    ASSERT_EQ(created["operationCompleted"], true) << created.ToString();
    anna.Kill();
    anna.StartAtHome();
    anna.Do("offer-popups off");
    resource = Call("FatRace_GetStatus")["resourceId"].AsString();
  }

  /// From home to the race's panel, past the climb's invitation, the gems' news, the phone's
  /// question and the race's announcement.
  void OpenRace(const std::string& shown = "RaceHeader/Feed/Donate") {
    anna.Step(2);
    if (anna.Sees("PopupGemsFatRacePrize")) {
      ++gemsPopups;
      anna.Shot("/tmp/fat_race_gems.png");
      anna.Tap("PopupGemsFatRacePrize/GoToRace");
      anna.WaitFor("FatRacePanel");
      anna.WaitFor(shown);
      anna.Step(2);
      return;
    }
    if (anna.Sees("AYCWJoinPopUp")) {
      anna.Tap("AYCWJoinPopUp/Close");
      anna.WaitUntilGone("AYCWJoinPopUp");
      anna.Step(2);
    }
    // A new player is asked once whether the game may send notifications, when home is clear.
    if (anna.Sees("SystemDialog")) {
      anna.Tap("SystemDialog/Decline");
      anna.WaitUntilGone("SystemDialog");
      anna.Step(2);
    }
    if (anna.Sees("FatRaceAuthorityPanel")) {
      anna.Shot("/tmp/fat_race_announcement.png");
      anna.Tap("FatRaceAuthorityPanel/GoToRace");
    } else if (anna.Sees("FatRaceAuthorityPopup")) {
      anna.Shot("/tmp/fat_race_reminder.png");
      anna.Tap("FatRaceAuthorityPopup/GoToRace");
    } else {
      anna.Tap("fatRace");
    }
    anna.WaitFor("FatRacePanel");
    anna.WaitFor(shown);
    anna.Step(2);
  }

  /// The rocket mission, done from the race's panel with the ingredients at hand.
  void CompleteTheRocketMission() {
    anna.Tap("RaceHeader/Mission/MissionButton");
    anna.WaitFor("FatRaceMissionPopup");
    anna.Step(1);
    anna.Tap("FatRaceMissionPopup/Complete");
    anna.WaitUntilGone("FatRaceMissionPopup");
    anna.Step(3);
  }

  /// The stock of the race's ingredient, as the panel shows it.
  std::string Stock() { return anna.Text("RaceHeader/Feed/Stock/Ingredient/Name"); }

  Json MyRow() {
    const Json status = Call("FatRace_GetStatus");
    for (const auto& row : status["player"].Items()) return row;
    return Json();
  }

  List<Json> Feeds() {
    return anna.Collected().Where(
        [](const Json& event) { return event["data"]["action"].AsString() == "feed"; });
  }

  /// Taps to feed Bob, quicker than a batch ends, and the time for the batch to reach the server.
  void Feed(int taps) {
    for (int tap = 0; tap < taps; ++tap) anna.Do("tap-now RaceHeader/Feed/Donate");
    anna.Step(3);
  }

  TemporaryDirectory config;
  Player anna;
  std::string resource;
  int gemsPopups = 0;
};

// The news of the race's gems, still open once the clock is out of the race's days, past them or
// set back before them, offers no way to a race that is not there, and offers it again once the
// clock is back in them.
TEST_F(FatRaceJourney, TheGemsNewsLeftOpenOutOfTheRaceDaysOffersNoWayToIt) {
  anna.Start();
  anna.Do(kRaceFriday);
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("PopupGemsFatRacePrize/GoToRace");
  anna.Do("clock 2030-01-03T10:00:00.0000000Z");  // back a day, before the race's days
  anna.Step(1);
  anna.Shot("/tmp/fat_race_gems_day_before.png");
  EXPECT_FALSE(anna.Sees("PopupGemsFatRacePrize/GoToRace")) << "the day before";
  EXPECT_TRUE(anna.Sees("PopupGemsFatRacePrize"));
  anna.Do(kRaceFriday);
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("PopupGemsFatRacePrize/GoToRace")) << "in the race's days again";
  anna.Skip(TimeSpan::FromDays(2) + TimeSpan::FromHours(14) + TimeSpan::FromMinutes(1));
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("PopupGemsFatRacePrize/GoToRace")) << "past the race's days";
  EXPECT_TRUE(anna.Sees("PopupGemsFatRacePrize"));
  anna.Do(kRaceFriday);
  anna.Step(1);
  anna.Tap("PopupGemsFatRacePrize/GoToRace");
  anna.WaitFor("FatRacePanel");
}

TEST_F(FatRaceJourney, FiveQuickTapsFeedBobFiveInOneCall) {
  Begin();
  OpenRace();
  anna.Shot("/tmp/fat_race_panel.png");
  EXPECT_EQ(Stock(), "10");
  for (int tap = 0; tap < 5; ++tap) anna.Do("tap-now RaceHeader/Feed/Donate");
  EXPECT_EQ(Stock(), "5") << "shown at once";
  anna.Step(3);
  anna.Shot("/tmp/fat_race_fed.png");
  EXPECT_EQ(MyRow()["score"].AsInt(), 5);
  EXPECT_EQ(Feeds().Count(), 1) << "one batch";
  anna.Tap("Boards/Tabs/Members");
  anna.Step(1);
  anna.Shot("/tmp/fat_race_members.png");
  anna.Kill();
  anna.StartAtHome();
  OpenRace();
  EXPECT_EQ(Stock(), "5") << "as the server has it";
}

// With none of the race's ingredient left, the panel tells where it is won; Feed says so too while
// the market has none of it, and opens the market once it sells some.
TEST_F(FatRaceJourney, OutOfTheIngredientFeedLeadsToTheMarketOnlyWhileItSellsIt) {
  // Free refreshes of the market, which deals three of twelve ingredients at random.
  const std::string market =
      ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/food_truck/market.json"));
  WriteFile(config.Path("market.json"), Replace(market, R"("amount": 5,)", R"("amount": 0,)"));
  Begin();
  ASSERT_EQ(Call("FatRace_AddResources", Json::Object({{"quantity", 10}}))["postedScore"], 10);
  const auto sells = [&](const Json& answer) {
    return answer["market"]["slots"].Items().Any([&](const Json& slot) {
      return slot["ingredient"]["_id"].StringOr("") == resource && !slot["purchased"].AsBool();
    });
  };
  const auto refreshUntil = [&](bool sold) {
    for (int refresh = 0; refresh < 60; ++refresh) {
      if (sells(Call("FoodTruck_GetMarket")) == sold) return true;
      Call("FoodTruck_RefreshMarket");
    }
    return false;
  };
  ASSERT_TRUE(refreshUntil(false));
  OpenRace();
  EXPECT_EQ(Stock(), "0");
  EXPECT_EQ(anna.Text("RaceHeader/Feed/Stock/IngredientTables"), "You win it at every table");
  anna.Tap("RaceHeader/Feed/Donate");
  anna.WaitFor("Toast");
  anna.Shot("/tmp/fat_race_not_in_market.png");
  EXPECT_THAT(anna.Text("Toast/Plate/Message"),
              testing::HasSubstr(": none at the market today. You win it at every table"));
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("FoodMarketPanel"));
  EXPECT_TRUE(anna.Sees("FatRacePanel"));

  ASSERT_TRUE(refreshUntil(true));
  anna.Step(4);
  anna.Tap("RaceHeader/Feed/Donate");
  anna.WaitFor("FoodMarketPanel");
  EXPECT_EQ(MyRow()["score"].AsInt(), 10);
}

// The race's button tapped as home comes back from the race, while home is still coming in, opens
// the race again once home is in, where the tap did nothing.
TEST_F(FatRaceJourney, ItsButtonTappedAsHomeComesBackOpensTheRaceOnceHomeIsIn) {
  Begin();
  OpenRace();
  anna.Back();
  anna.WaitFor("New Home");
  anna.Tap("fatRace");
  EXPECT_TRUE(anna.SeesWithin("FatRacePanel", 5));
}

TEST_F(FatRaceJourney, APlayerWithoutAClubWatchesTheRaceAndIsAskedToJoinOne) {
  anna.Start();
  anna.Do(kRaceFriday);
  anna.Kill();
  anna.StartAtHome();
  anna.Step(2);
  if (anna.Sees("PopupGemsFatRacePrize")) anna.Tap("PopupGemsFatRacePrize/Close");
  anna.Tap("fatRace");
  anna.WaitFor("FatRacePanel");
  anna.WaitFor("NoTeamHeader/Timer/Label");
  anna.Step(2);
  EXPECT_EQ(anna.Text("NoTeamHeader/Timer/Label"), "Ends in:");
  EXPECT_FALSE(anna.Sees("RaceHeader/Feed/Donate"));
  anna.Tap("NoTeamBoard/Members");
  anna.Step(0.5);
  EXPECT_THAT(anna.Screen().ToString(), testing::HasSubstr("Join a club to see this screen"));
  anna.Shot("/tmp/fat_race_no_club.png");
}

TEST_F(FatRaceJourney, TheRocketMissionMakesEachIngredientCountThreeForAnHour) {
  Begin();
  OpenRace();
  anna.Tap("RaceHeader/Mission/MissionButton");
  anna.WaitFor("FatRaceMissionPopup");
  anna.Step(1);
  anna.Shot("/tmp/fat_race_mission.png");
  EXPECT_TRUE(anna.CanTap("FatRaceMissionPopup/Complete")) << "every ingredient is at hand";
  anna.Tap("FatRaceMissionPopup/Complete");
  anna.WaitUntilGone("FatRaceMissionPopup");
  anna.Step(3);
  EXPECT_EQ(anna.Text("RaceHeader/Mission/Title"), "Rocket on");
  anna.Shot("/tmp/fat_race_rocket.png");
  Feed(2);
  EXPECT_EQ(MyRow()["score"].AsInt(), 6) << "two ingredients, three times each";
  anna.Tap("RaceHeader/Mission/MissionButton");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("FatRaceMissionPopup")) << "the boost runs";
  anna.Skip(TimeSpan::FromMinutes(61));
  anna.Step(3);
  EXPECT_EQ(anna.Text("RaceHeader/Mission/Title"), "Rocket mission");
  Feed(1);
  EXPECT_EQ(MyRow()["score"].AsInt(), 7) << "the boost is over";
}

// Complete, tapped as the mission's popup still comes in, is not taken: the popup could not go
// back then, and stayed to offer the mission that the tap had completed, whose second completion
// the server refused.
TEST_F(FatRaceJourney, TheRocketMissionTappedAsItsPopupComesInIsCompletedOnce) {
  Begin();
  OpenRace();
  anna.Tap("RaceHeader/Mission/MissionButton");
  bool tapped = false;
  for (int frame = 0; frame < 100 && !tapped; ++frame) {
    tapped = anna.Try("tap-now FatRaceMissionPopup/Complete")["ok"].BoolOr(false);
    anna.Step(0.02);
  }
  ASSERT_TRUE(tapped) << "Complete was never within reach as the popup came in";
  anna.Step(3);
  if (anna.Sees("FatRaceMissionPopup")) {
    anna.Tap("FatRaceMissionPopup/Complete");
    anna.WaitUntilGone("FatRaceMissionPopup");
    anna.Step(3);
  }
  EXPECT_EQ(anna.Text("RaceHeader/Mission/Title"), "Rocket on");
}

TEST_F(FatRaceJourney, AtTheEndTheWinningClubsMemberRedeemsOnceAndHearsOfTheGemsOnce) {
  Begin();
  OpenRace();
  CompleteTheRocketMission();
  Feed(7);
  EXPECT_EQ(MyRow()["score"].AsInt(), 21);
  anna.Skip(TimeSpan::FromHours(61));
  anna.Step(3);
  anna.WaitFor("EndHeader/Buttons/Redeem");
  anna.Shot("/tmp/fat_race_end.png");
  EXPECT_TRUE(anna.Sees("EndHeader/Won"));
  anna.Tap("EndHeader/Buttons/Prizes");
  anna.WaitFor("FatRacePrizePopup");
  anna.Step(2);
  anna.Shot("/tmp/fat_race_prizes.png");
  EXPECT_THAT(anna.Text("FatRacePrizePopup/Ranks/Instance/Title"),
              testing::StartsWith("1st place"));
  anna.Tap("FatRacePrizePopup/Close");
  anna.WaitUntilGone("FatRacePrizePopup");
  anna.Tap("Clubs/FatRaceClub/Chest");
  anna.WaitFor("FatRaceBalloonPanel");
  anna.Step(2);
  anna.Shot("/tmp/fat_race_balloon.png");
  anna.Back();
  anna.WaitUntilGone("FatRaceBalloonPanel");
  anna.Tap("EndHeader/Buttons/Redeem");
  OpenTheChest(anna, 4);
  anna.Shot("/tmp/fat_race_chest.png");
  const Json again =
      Call("RedeemReward", Json::Object({{"reward", "FatRaceReward"}, {"data", Json::Object()}}));
  EXPECT_EQ(again["Redeemed"], false) << "paid once";
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("PopupGemsFatRacePrize")) << "once a race";
  OpenRace("EndHeader/Won");
  EXPECT_EQ(gemsPopups, 1);
  EXPECT_FALSE(anna.Sees("EndHeader/Buttons/Redeem")) << "redeemed";
}

// The answer of the won race's chest is lost: the server paid it. The chest then opens all the same
// and reveals the prizes of the club's place, and asks for no taps that are refused; the race's end
// offers it no more.
TEST_F(FatRaceJourney, AChestWhoseRedeemsAnswerIsLostShowsItsPrizesAndIsPaidOnce) {
  Begin();
  OpenRace();
  CompleteTheRocketMission();
  Feed(7);
  anna.Skip(TimeSpan::FromHours(61));
  anna.Step(3);
  anna.WaitFor("EndHeader/Buttons/Redeem");
  for (const char* text : {"RedeemReward", "Request timeout"}) anna.Expect(text);
  const int64_t coins = Call("OpenApp")["user"]["coins"].IntOr(0);
  ASSERT_TRUE(RedeemTheChestWithItsAnswerLost(anna, "EndHeader/Buttons/Redeem", "3,000"));
  EXPECT_EQ(Call("OpenApp")["user"]["coins"].IntOr(0), coins + 3000);
  const Json again =
      Call("RedeemReward", Json::Object({{"reward", "FatRaceReward"}, {"data", Json::Object()}}));
  EXPECT_EQ(again["Redeemed"], false) << "paid once";
}

TEST_F(FatRaceJourney, AStockThatChangedBehindThePanelEndsInTheServersOwn) {
  Begin();
  OpenRace();
  Feed(5);
  EXPECT_EQ(Stock(), "5");
  const Json dropped =
      Call("FoodTruck_DropIngredient", Json::Object({{"ingredientId", resource}, {"quantity", 1}}));
  anna.Step(1);
  for (int tap = 0; tap < 5; ++tap) anna.Do("tap-now RaceHeader/Feed/Donate");
  EXPECT_EQ(Stock(), "0") << "shown at once";
  anna.Step(1.5);
  EXPECT_THAT(anna.Screen().ToString(), testing::HasSubstr("COULD NOT DONATE"));
  anna.Shot("/tmp/fat_race_refused.png");
  anna.Step(3);
  EXPECT_EQ(Stock(), "4") << "the server's stock";
  EXPECT_EQ(MyRow()["score"].AsInt(), 5);
  EXPECT_EQ(anna.Text("Clubs/FatRaceClub/ScoreLeft"), "5") << "the server's score";
}

// A feed whose answer is lost, and another tapped while the first is still on its way, each its
// own batch: each tap is one donation, paid once, and the server's count ends the panel's.
TEST_F(FatRaceJourney, AFeedTappedWhileAnotherIsUnansweredIsOneDonationEachPaidOnce) {
  Begin();
  OpenRace();
  for (const char* text : {"FatRace_AddResources", "Request timeout"}) anna.Expect(text);
  anna.Do("lose FatRace_AddResources 1");
  anna.Do("tap-now RaceHeader/Feed/Donate");
  anna.Step(1.5);  // the batch has gone
  anna.Do("tap-now RaceHeader/Feed/Donate");
  EXPECT_EQ(Stock(), "8") << "shown at once";
  anna.Step(40);
  EXPECT_EQ(MyRow()["score"].AsInt(), 2) << "each tap once";
  EXPECT_EQ(Stock(), "8") << "the server's stock";
  EXPECT_EQ(anna.Text("Clubs/FatRaceClub/ScoreLeft"), "2") << "the server's score";
}

/// Anna holds five of each ingredient, exactly what the rocket mission asks of the three it names,
/// one of which is the race's own.
class FatRaceMissionJourney : public FatRaceJourney {
 public:
  void SetUp() override {
    WriteFile(config.Path("new_player.json"),
              NewPlayerWith(R"("tokens": 130, "ingredients.tomato": 5, "ingredients.flour": 5,
                               "ingredients.mozzarella": 5, "ingredients.milk": 5)"));
    Begin();
    // The third mission of the day, from 16:00, asks for the race's own ingredient.
    anna.Skip(TimeSpan::FromHours(7));
    anna.Step(1);
    const Json mission = Call("FatRace_GetStatus")["boostMission"];
    List<std::string> asked;
    for (const Json& ingredient : mission["ingredients"].Items()) {
      EXPECT_EQ(ingredient["value"].AsInt(), 5);
      asked.Add(ingredient["ingredientId"].AsString());
    }
    ASSERT_TRUE(asked.Contains(resource)) << mission.ToString();
    other = asked.First([&](const std::string& id) { return id != resource; });
    OpenRace();
  }

  void OpenTheMission() {
    anna.Tap("RaceHeader/Mission/MissionButton");
    anna.WaitFor("FatRaceMissionPopup");
    anna.Step(1);
  }

  /// The mission has not been taken: the panel still offers it, and Bob eats at one a bite.
  void ExpectTheMissionStillOffered() {
    anna.Step(2);
    if (anna.Sees("FatRaceMissionPopup")) {
      anna.Back();
      anna.WaitUntilGone("FatRaceMissionPopup");
    }
    EXPECT_EQ(anna.Text("RaceHeader/Mission/Title"), "Rocket mission");
    EXPECT_EQ(Call("FatRace_GetStatus")["boostMissionMultiplierActive"].AsInt(), 1);
  }

  /// One of the race's ingredient fed leaves one short of the mission: its Complete is off when
  /// its popup opens before the feed has gone to the server, or while the feed's answer is on its
  /// way, and stays off once the answer is in.
  void FeedOneAndTryTheMission(bool answerHeldBack) {
    if (answerHeldBack) anna.Do("late FatRace_AddResources");
    anna.Do("tap-now RaceHeader/Feed/Donate");
    if (answerHeldBack) anna.Step(1.5);
    OpenTheMission();
    anna.Shot("/tmp/fat_race_mission_short.png");
    EXPECT_FALSE(anna.CanTap("FatRaceMissionPopup/Complete")) << "four of the five at hand";
    if (answerHeldBack) anna.Do("heal FatRace_AddResources");
    anna.Step(2);
    EXPECT_FALSE(anna.CanTap("FatRaceMissionPopup/Complete")) << "once the feed is answered";
    anna.Try("tap-now FatRaceMissionPopup/Complete");
    ExpectTheMissionStillOffered();
  }

  std::string other;
};

TEST_F(FatRaceMissionJourney, AFeedNotYetSentLeavesTheMissionsCompleteOff) {
  FeedOneAndTryTheMission(false);
}

TEST_F(FatRaceMissionJourney, AFeedWhoseAnswerIsLateLeavesTheMissionsCompleteOff) {
  FeedOneAndTryTheMission(true);
}

// The mission that Anna has every ingredient of wears its hint on its button: its bubble while
// the run that showed it lasts, at every size and in both languages, its bulb from the next start
// on, and nothing once she has tapped the button.
TEST_F(FatRaceMissionJourney, TheMissionSheCanDoWearsItsHintUntilSheTapsItsButton) {
  const std::string hint = "RaceHeader/Mission/MissionButton/Hint/";
  const auto showing = [&](const std::string& part) {
    for (int i = 0; i < 4 && !anna.Sees(hint + part); ++i) anna.Step(1);
    return anna.Sees(hint + part);
  };
  const auto again = [&] {
    anna.StartAtHome();
    anna.Do("offer-popups off");
    OpenRace();
  };
  // The server's word of the mission comes with the next start.
  for (const char* size : {"450x800", "768x1024", "1080x2400"}) {
    for (const char* language : {"en", "it"}) {
      anna.Kill();  // no chance to keep that its bubble was seen
      anna.SetWindow(size, language);
      again();
      ASSERT_TRUE(showing("Bubble")) << size << " " << language;
      const Json bubble = anna.Where(hint + "Bubble");
      const std::string where = Format("{0} {1} {2}", size, language, bubble.ToString());
      EXPECT_TRUE(Within(bubble, anna.Where("FatRacePanel/Screen"))) << where << " off the screen";
      for (const char* part : {"Title", "Active/Timer", "MissionButton/Label"}) {
        EXPECT_FALSE(Overlap(bubble, anna.Where(std::string("RaceHeader/Mission/") + part)))
            << where << " over the mission's " << part;
      }
      anna.Shot(Format("/tmp/tresk/build/fat-race-mission-hint-{0}-{1}.png", size, language));
    }
  }
  anna.Quit();
  again();
  ASSERT_TRUE(showing("Marker")) << "a bubble seen in one run is a bulb in the next";
  EXPECT_FALSE(anna.Sees(hint + "Bubble"));
  anna.Shot("/tmp/tresk/build/fat-race-mission-hint-bulb.png");
  OpenTheMission();
  anna.Back();
  anna.WaitUntilGone("FatRaceMissionPopup");
  anna.Quit();
  again();
  anna.Step(2);
  EXPECT_FALSE(anna.Sees(hint + "Marker")) << "the button was used";
  EXPECT_FALSE(anna.Sees(hint + "Bubble"));
}

// Anna taps the mission's button to see what it asks while she is one short of it: once she holds
// it all, the button wears its hint all the same.
TEST_F(FatRaceMissionJourney, AMissionLookedAtBeforeItCouldBeDoneWearsItsHintOnceItCan) {
  const auto restart = [&] {
    anna.Kill();  // the server's word of the mission comes with the next start
    anna.StartAtHome();
    anna.Do("offer-popups off");
    OpenRace();
  };
  const auto add = [&](int amount) {
    Call("Developer_AddCurrency",
         Json::Object({{"id", "ingredients." + other}, {"amount", amount}}));
  };
  WriteDevelopers(config.Path(), {UserId(anna)});
  restart();  // a developer from her next start on
  add(-1);
  restart();
  OpenTheMission();
  EXPECT_FALSE(anna.CanTap("FatRaceMissionPopup/Complete")) << "four of the five at hand";
  anna.Back();
  anna.WaitUntilGone("FatRaceMissionPopup");
  add(1);
  restart();
  const std::string bubble = "RaceHeader/Mission/MissionButton/Hint/Bubble";
  for (int i = 0; i < 4 && !anna.Sees(bubble); ++i) anna.Step(1);
  anna.Shot("/tmp/tresk/build/fat-race-mission-hint-after-a-look.png");
  EXPECT_TRUE(anna.Sees(bubble)) << "the look came before she could do it";
}

// An ingredient of the mission spent on another device while its popup is open: the popup's count
// follows, Complete turns off, and the mission stays to be done.
TEST_F(FatRaceMissionJourney, AnIngredientSpentElsewhereTurnsCompleteOffAndTheMissionStays) {
  OpenTheMission();
  ASSERT_TRUE(anna.CanTap("FatRaceMissionPopup/Complete"));
  Call("FoodTruck_DropIngredient", Json::Object({{"ingredientId", other}, {"quantity", 1}}));
  anna.Step(1);
  anna.Shot("/tmp/fat_race_mission_spent.png");
  EXPECT_FALSE(anna.CanTap("FatRaceMissionPopup/Complete"));
  EXPECT_THAT(anna.Screen().ToString(), testing::HasSubstr("4/5"));
  anna.Try("tap-now FatRaceMissionPopup/Complete");
  ExpectTheMissionStillOffered();
}

// Anna's clock goes around the end of the race that her club leads, her game started again at each
// stop: an hour before it, a week on, a day back, an hour after it, a day back into the race and a
// week on. The race's chest is paid once, and no stop pays it again.
TEST_F(FatRaceJourney, AClockThatGoesAWeekOnAndADayBackPaysTheChestOnce) {
  Begin();
  OpenRace();
  // Fed enough for the club's prize, with the rocket mission's boost.
  CompleteTheRocketMission();
  Feed(7);
  ASSERT_GE(MyRow()["score"].AsInt(), Call("FatRace_GetStatus")["playerRedeemThresold"].AsInt());
  std::string ends;
  const Json events = Call("OpenApp")["unifiedSpecialEvents"];
  for (const Json& event : events.Items()) {
    if (event["eventType"] == "fatRace" && ends.empty()) ends = event["active"]["end"].AsString();
  }
  ASSERT_FALSE(ends.empty()) << events.ToString();
  const auto coins = [&] { return Call("OpenApp")["user"]["coins"].IntOr(0); };
  const int64_t before = coins();
  int64_t held = before;
  const std::string paid = AroundTheRoundsEnd(anna, DateTime::Parse(ends).ToUniversalTime(), [&] {
    EXPECT_TRUE(ComeHome(anna));
    if (anna.CanTap("New Home/fatRace")) {
      anna.Tap("New Home/fatRace");
      anna.WaitFor("FatRacePanel");
      anna.Step(3);
      if (anna.Sees("EndHeader/Buttons/Redeem")) {
        anna.Tap("EndHeader/Buttons/Redeem");
        OpenTheChest(anna, 4);
      }
      EXPECT_TRUE(ComeHome(anna));
    }
    const int64_t now = coins();
    return std::exchange(held, now) != now;
  });
  // Not redeemed while the race was shown, it is paid as the race closes, a week on.
  EXPECT_EQ(paid, " at 167h;");
  EXPECT_EQ(coins() - before, 3000) << "the first place's chest";
}

}  // namespace
}  // namespace tresk
