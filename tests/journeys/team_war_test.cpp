#include <algorithm>
#include <random>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "journeys/account_journeys.h"
#include "journeys/club_journeys.h"
#include "journeys/kills.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/logged_calls.h"
#include "support/journey/online.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// A minute into a Monday's war, in a week that lies ahead of any day the tests run on.
constexpr char kMonday[] = "clock 2030-01-07T12:01:00.0000000Z";
/// The running war's scene, which scrolls above the fee and Play.
constexpr char kBattle[] = "TeamWarPanel/Screen/Body/Scroll/Content/States/BattleActive";

/// Anna founds "I Lupi" and Bruno joins it; each starts with war bombs, and the war's table is
/// played over one hand against a bot.
class TeamWarJourney : public testing::Test {
 protected:
  /// `botMinutes` paces the bot club's balls: one every so many minutes, or a little more.
  /// `warPopups` lets home announce the war by itself.
  /// `siege` opens the medieval war of the same week too.
  explicit TeamWarJourney(int botMinutes = 90, int bombs = 10, bool warPopups = true,
                          bool siege = false, int players = 2, std::string size = "720x1280",
                          std::string language = "en", int tokens = 130)
      : online(players,
               PlayerOptions{
                   .language = language, .size = size, .warPopups = warPopups, .quickBots = true}) {
    club_journeys::StartWith(online, tokens);
    online.server.WriteConfig(
        "new_player.json",
        NewPlayerWith(Format(R"("tokens": {0}, "warbomb": {1})", tokens, bombs)));
    online.server.WriteTable("Table_TW", {R"({"points": 1, "bet": {"type": "Coins", "value": 0},
        "fee": {"type": "Tokens", "value": 5}, "matchmakingGroup": "Table_TW_2",
        "tableExtraCost": [{"id": "currency.warbomb", "amount": 1}], "visible": false,
        "canRematch": false, "canInvite": false, "fallbackToOffline": true})"});
    const std::string rules = ReadFile(
        JoinPath(ExecutableDirectory(), "../assets/server/config/club_wars/team_war_rules.json"));
    online.server.WriteConfig("team_war_rules.json",
                              Replace(rules, R"("botScoreMinutes": 90)",
                                      Format(R"("botScoreMinutes": {0})", botMinutes)));
    online.server.WriteConfig("bots.json", R"({"type": "botMatchmaking", "tags": ["startup"],
        "content": {"firstMatches": 1000, "matches": -1, "botOnTimeout": true}})");
    MeetWeakBots(online.server);
    // The war is open from the first level, as the other live events are in the journeys.
    online.server.UnlockAt("specialEvents_teamwar", 1);
    if (siege) online.server.UnlockAt("specialEvents_medievalWar", 1);
    online.server.Start();
  }

  void SetUp() override {
    online.StartAtHome();
    clubId = club_journeys::FoundAndJoin(anna, bruno);
    // The events of the next open-app are those of the war's Monday. Bruno's game is started
    // again by the tests that play him.
    for (Player* player : online.All()) player->Do(kMonday);
    for (Player* player : online.All()) player->Kill();
    anna.StartAtHome();
  }

  Json Status(Player& player) { return club_journeys::Call(player, "TeamWar_GetStatus")["status"]; }

  /// From home, through the war's announcement, to its panel.
  void EnterFromTheAnnouncement(Player& player) {
    player.WaitFor("TeamWarAuthority");
    player.Step(1);
    player.Shot("/tmp/team_war_authority.png");
    player.Tap("TeamWarAuthority/Go");
    player.WaitFor("TeamWarPanel");
  }

  /// From the panel's search for the rival: home, and in again two hours on, the rival found.
  void InAgainOnceTheRivalIsFound(Player& player) {
    player.WaitFor("TeamWarMatchmakingOverlay");
    player.Tap("TeamWarMatchmakingOverlay/Close");
    player.WaitUntilGone("TeamWarMatchmakingOverlay");
    player.Back();
    player.WaitFor("New Home");
    player.Skip(TimeSpan::FromHours(2));
    player.Tap("teamWar");
  }

  /// To the war's tour at its first step: in through the announcement, and in again once the
  /// rival is found.
  void ToTheToursFirstStep(Player& player) {
    EnterFromTheAnnouncement(player);
    InAgainOnceTheRivalIsFound(player);
    player.WaitFor("Tutorial/Step_ships/Balloon/Card/Next");
  }

  /// Leaves the war's tutorial, which its panel starts on a first visit to a running war.
  /// Each balloon lies beside what it speaks of, clear of it and within the window: by the ships,
  /// by the score and the treasure, over the button.
  /// `measure` false taps through without looking at where the balloons lie.
  void FinishTheTutorial(Player& player, bool measure = true) {
    player.WaitFor("Tutorial/Step_ships/Balloon/Card/Next");
    const struct {
      const char* step;
      std::vector<const char*> subjects;
      bool below;
    } steps[] = {{"ships", {"BattleActive/Sea"}, true},
                 {"score", {"BattleActive/ScoreInfo", "BattleActive/Prize"}, true},
                 {"play", {"BottomInfo/Play"}, false}};
    for (const auto& [step, subjects, below] : steps) {
      player.Step(1);
      if (!measure) {
        player.Tap(Format("Tutorial/Step_{0}/Balloon/Card/Next", step));
        player.Step(0.5);
        continue;
      }
      const Json card = player.Where(Format("Tutorial/Step_{0}/Balloon/Card", step));
      const Json window = player.Where(Format("Tutorial/Step_{0}/Balloon/Dimmer", step));
      const double cardTop = card[1].AsDouble(), cardBottom = cardTop + card[3].AsDouble();
      EXPECT_GE(card[0].AsDouble(), 0) << step;
      EXPECT_LE(card[0].AsDouble() + card[2].AsDouble(), window[2].AsDouble()) << step;
      EXPECT_GE(cardTop, 0) << step;
      EXPECT_LE(cardBottom, window[3].AsDouble()) << step;
      for (const char* subject : subjects) {
        const Json of = player.Where(subject);
        const double ofTop = of[1].AsDouble(), ofBottom = ofTop + of[3].AsDouble();
        if (below) {
          // Under it, or above it where the window is too short for that.
          EXPECT_TRUE(cardTop >= ofBottom || cardBottom <= ofTop)
              << step << ": card " << cardTop << ".." << cardBottom << " on " << subject << " "
              << ofTop << ".." << ofBottom;
        } else {
          EXPECT_LE(cardBottom, ofTop) << step;
        }
      }
      if (!below) {
        // Its tail points at the button that it speaks of.
        const Json tail = player.Where(Format("Tutorial/Step_{0}/Balloon/Card/Tail", step));
        const Json play = player.Where("BottomInfo/Play");
        const double middle = tail[0].AsDouble() + tail[2].AsDouble() / 2;
        EXPECT_GE(middle, play[0].AsDouble()) << step;
        EXPECT_LE(middle, play[0].AsDouble() + play[2].AsDouble()) << step;
      }
      player.Tap(Format("Tutorial/Step_{0}/Balloon/Card/Next", step));
      player.Step(0.5);
    }
  }

  int64_t Coins(Player& player) {
    return club_journeys::Call(player, "OpenApp")["user"]["coins"].IntOr(0);
  }

  bool RedeemAgain(Player& player, const char* reward) {
    return club_journeys::Call(player, "RedeemReward",
                               Json::Object({{"reward", reward}}))["Redeemed"]
        .AsBool();
  }

  /// Past the matchmaking, at the panel of a running war, its tutorial done. Without the
  /// announcement, by the war's button at home.
  void ToTheBattle(Player& player, bool announced = true, bool measure = true) {
    if (announced) {
      EnterFromTheAnnouncement(player);
    } else {
      player.Tap("teamWar");
      player.WaitFor("TeamWarPanel");
    }
    InAgainOnceTheRivalIsFound(player);
    player.WaitFor(kBattle);
    FinishTheTutorial(player, measure);
  }

  /// Plays a won hand at the war's table, from its panel.
  void WinTheHand(Player& player) {
    player.Do(Format("deal {0}", kWonDeal));
    player.Tap("BottomInfo/Play");
    ASSERT_TRUE(player.Do("hand")["won"].AsBool());
  }

  /// Wins a match at the war's table from its panel, and is back at the panel.
  void Win(Player& player) {
    WinTheHand(player);
    if (::testing::Test::HasFatalFailure()) return;
    player.Tap("Choices/Leave");
    player.WaitFor("TeamWarEndMatchOverlay");
    player.Tap("TeamWarEndMatchOverlay/Close");
    player.WaitUntilGone("TeamWarEndMatchOverlay");
  }

  /// Wins a match at the war's table away from the game, as the table's match tells the server.
  void WinElsewhere(Player& player, const std::string& matchId) {
    const Json match = Json::Object({{"matchConfigKey", "Table_TW"}, {"matchId", matchId}});
    ASSERT_TRUE(club_journeys::Call(
                    player, "StartMatch",
                    Json(match).Set("matchResult", Json::Object({{"result", -1}})))["Confirm"]
                    .AsBool());
    club_journeys::Call(
        player, "EndMatch",
        Json(match).Set(
            "matchResult",
            Json::Object({{"result", 1}, {"teamId", 0}, {"matchScore", Json::Array({11, 4})}})));
  }

  Online online;
  Player& anna = online[0];
  Player& bruno = online[1];
  std::string clubId;
};

TEST_F(TeamWarJourney, TheClubsShipLoadsABallForAWinAndTheBoardsShowBothClubs) {
  EnterFromTheAnnouncement(anna);
  anna.WaitFor("TeamWarMatchmakingOverlay");
  anna.Step(1);
  anna.Shot("/tmp/team_war_matchmaking.png");
  EXPECT_TRUE(Status(anna)["matchmaking"].AsBool());
  anna.Tap("TeamWarMatchmakingOverlay/Close");
  anna.WaitUntilGone("TeamWarMatchmakingOverlay");
  anna.Back();
  anna.WaitFor("New Home");

  anna.Skip(TimeSpan::FromHours(2));  // the matchmaking is over: a bot club meets "I Lupi"
  anna.Tap("teamWar");
  anna.WaitFor(kBattle);
  FinishTheTutorial(anna);
  anna.Step(1);
  anna.Shot("/tmp/team_war_battle.png");
  const Json paired = Status(anna);
  EXPECT_FALSE(paired["matchmaking"].AsBool());
  EXPECT_EQ(paired["teamUs"]["name"].AsString(), "I Lupi");
  EXPECT_EQ(anna.Text("ShipUs/Head/AmmoCount"), "0");

  WinTheHand(anna);
  if (HasFatalFailure()) return;
  anna.Tap("Choices/Leave");
  anna.WaitFor("TeamWarEndMatchOverlay");
  anna.Step(1);
  anna.Shot("/tmp/team_war_end_match.png");
  EXPECT_EQ(Status(anna)["teamUsScore"].AsInt(), 1);
  anna.Tap("TeamWarEndMatchOverlay/Close");
  anna.WaitUntilGone("TeamWarEndMatchOverlay");
  anna.Step(1);
  EXPECT_EQ(anna.Text("ShipUs/Head/AmmoCount"), "1");
  EXPECT_TRUE(anna.Sees("ShipUs/Balls/Ball_1"));
  EXPECT_FALSE(anna.Sees("ShipUs/Balls/Ball_3"));

  // The rung won is redeemed by its button, which stands whole within the ladder, as its bar does.
  const std::string ladder = "ActiveLadder/IntermediatePrizes";
  anna.Tap(ladder + "/Head/Toggle");
  anna.Do("drag " + ladder + "/Head/Toggle 0 600");  // the panel scrolls up to the ladder
  anna.WaitFor(ladder + "/RedeemFree");
  anna.Step(1);
  const Json view = anna.Where(ladder + "/NotCompleted/Ladder");
  for (const char* piece : {"/RedeemFree", "/Main/Rung/Bar"}) {
    const Json rect = anna.Where(ladder + piece);
    ASSERT_TRUE(rect.IsArray()) << piece;
    EXPECT_GE(rect[1].AsDouble(), view[1].AsDouble()) << piece;
    EXPECT_LE(rect[1].AsDouble() + rect[3].AsDouble(), view[1].AsDouble() + view[3].AsDouble())
        << piece;
  }
  anna.Do("drag " + ladder + "/Head/Toggle 0 -600");

  anna.Tap("ShipUs/Ship");
  anna.WaitFor("TeamWarLeaderboardPanel");
  anna.Step(1);
  anna.Shot("/tmp/team_war_leaderboard.png");
  EXPECT_EQ(anna.Text("OurHeader/Club/Names/Title/Name"), "I Lupi");
  EXPECT_TRUE(anna.Sees("Members/Bar/Text")) << "the threshold's bar";
  anna.Tap("Tabs/Them");
  anna.Step(1);
  anna.Shot("/tmp/team_war_leaderboard_them.png");
}

// A bot club is the war's own, which the clubs' screens do not know: the rival ship's emblem and
// the board's header of it open no club information, where the player's own club's open its screen.
TEST_F(TeamWarJourney, ABotClubsEmblemOpensNothingWhereTheOwnClubsOpensItsScreen) {
  ToTheBattle(anna, true, false);
  anna.Step(1);
  // Where the emblem shows, whether or not it takes the tap.
  const auto tapOn = [&](const std::string& name) {
    const Json rect = anna.Where(name);
    ASSERT_TRUE(rect.IsArray()) << name;
    anna.Do(Format("tap-at {0} {1}", static_cast<int>(rect[0].AsDouble() + rect[2].AsDouble() / 2),
                   static_cast<int>(rect[1].AsDouble() + rect[3].AsDouble() / 2)));
  };
  anna.Shot("/tmp/tresk/build/team_war_bot_ship.png");
  EXPECT_TRUE(anna.Sees("ShipThem/Head/Emblem"));
  EXPECT_FALSE(anna.CanTap("ShipThem/Head/Emblem"));
  tapOn("ShipThem/Head/Emblem");
  EXPECT_EQ(anna.ToastsWithin(2), "");
  EXPECT_FALSE(anna.Sees("TeamInfoPanel")) << "a bot club's screen, of a club that is not there";
  anna.Tap("ShipUs/Ship");
  anna.WaitFor("TeamWarLeaderboardPanel");
  anna.Tap("Tabs/Them");
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/team_war_bot_header.png");
  EXPECT_FALSE(anna.CanTap("TheirHeader/Club/Emblem"));
  tapOn("TheirHeader/Club/Emblem");
  EXPECT_EQ(anna.ToastsWithin(2), "");
  EXPECT_FALSE(anna.Sees("TeamInfoPanel"));
  anna.Tap("Tabs/Us");
  anna.Step(1);
  anna.Tap("OurHeader/Club/Emblem");
  anna.WaitFor("TeamInfoPanel");
  anna.Step(1);
  EXPECT_EQ(anna.Text("TeamInfoPanel/Name"), "I LUPI");
}

// A war's match that the game's kill cut gives back at home what its start took: the table's
// tokens and its bomb.
TEST_F(TeamWarJourney, AWarMatchThatNeverEndedOffersBackItsTokensAndItsBomb) {
  ToTheBattle(anna, true, false);
  const int64_t tokens = club_journeys::Call(anna, "OpenApp")["user"]["tokens"].AsInt64();
  anna.Tap("BottomInfo/Play");
  anna.WaitFor("GameTablePanel");
  anna.Step(3);
  EXPECT_EQ(club_journeys::Call(anna, "OpenApp")["user"]["tokens"].AsInt64(), tokens - 5);
  anna.Kill();
  anna.StartAtHome();
  AtTheRefundsOffer(anna);
  EXPECT_FALSE(anna.Sees("RefundCoins"));
  EXPECT_EQ(anna.Text("RefundTokens/Amount"), "5");
  EXPECT_EQ(anna.Text("RefundBombs/Amount"), "1");
  TakeTheRefund(anna);
  EXPECT_EQ(club_journeys::Call(anna, "OpenApp")["user"]["tokens"].AsInt64(), tokens);
}

/// At the running war's panel, its tutorial done.
class TeamWarHowItGoes : public TeamWarJourney {
 protected:
  TeamWarHowItGoes() : TeamWarJourney(90, 10, false) {}
};

// The panel's info button, beside its title, opens how the war goes: the three steps and the
// treasure's chest, whole within the window at every size and in both languages.
TEST_F(TeamWarHowItGoes, TheInfoButtonOpensTheWarsThreeStepsAndItsChest) {
  ToTheBattle(anna, false, false);
  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = Format("{0} {1}", size, language);
    const auto cut = Split(size, 'x');
    const double height = std::stod(cut[1]);
    anna.Tap("teamWar");
    anna.WaitFor(kBattle);
    anna.Step(1);
    const Json title = anna.Where("TeamWarPanel/TopBar/Title");
    const Json info = anna.Where("TeamWarPanel/TopBar/Info");
    EXPECT_LE(title[0].AsDouble() + title[2].AsDouble(), info[0].AsDouble()) << at;
    anna.Shot(Format("/tmp/tresk/build/team_war_info_{0}_{1}.png", size, language));
    anna.Tap("TeamWarPanel/TopBar/Info");
    anna.WaitFor("TeamWarTristepPopup/Chest");
    anna.Step(1);
    anna.Shot(Format("/tmp/tresk/build/team_war_tristep_{0}_{1}.png", size, language));
    for (const char* step : {"TeamWar_Tristep_1", "TeamWar_Tristep_2", "TeamWar_Tristep_3"}) {
      const std::string words = anna.Text(Format("TeamWarTristepPopup/{0}", step));
      EXPECT_FALSE(words.empty() || words == step) << at << ": " << step;
    }
    const Json card = anna.Where("TeamWarTristepPopup/Card");
    const Json chest = anna.Where("TeamWarTristepPopup/Chest");
    const Json last = anna.Where("TeamWarTristepPopup/TeamWar_Tristep_3");
    EXPECT_GE(card[1].AsDouble(), 0) << at;
    EXPECT_LE(card[1].AsDouble() + card[3].AsDouble(), height) << at;
    EXPECT_GE(chest[1].AsDouble(), last[1].AsDouble() + last[3].AsDouble()) << at;
    EXPECT_LE(chest[1].AsDouble() + chest[3].AsDouble(), card[1].AsDouble() + card[3].AsDouble())
        << at;
    anna.Tap("TeamWarTristepPopup/Close");
    anna.WaitUntilGone("TeamWarTristepPopup");
  });
}

// The back key in the middle of the tutorial leaves the war. Its balloon goes with the panel, so
// home shows nothing of it, and the tutorial waits on the panel for the next visit.
TEST_F(TeamWarJourney, LeftInItsTutorialTheWarTakesTheBalloonAlong) {
  ToTheToursFirstStep(anna);

  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("Tutorial/Step_ships/Balloon/Card/Next")) << "over home";
  anna.Tap("teamWar");
  FinishTheTutorial(anna);
}

// The war's tour is left at its first step, and the player looks at the profile, which has no
// step of it: back at the war, the tour goes on from where it was left.
TEST_F(TeamWarJourney, AVisitToTheProfileLeavesTheWarsTourWhereItWas) {
  ToTheToursFirstStep(anna);
  VisitTheProfile(anna);
  anna.Step(2);
  anna.Tap("teamWar");
  FinishTheTutorial(anna, false);
}

/// The war's tour belongs to the player who took it. Anna, her account linked, takes the tour of a
/// running war as far as `leftAt` (to its end when empty) and signs out in the profile: the guest
/// that the device signs in then joins her club, and the first look at the war shows the tour from
/// its first step.
class TeamWarTourOfAnotherAccount : public TeamWarJourney {
 protected:
  /// From home, by the war's announcement when home makes one, else by the war's button.
  void EnterTheWar() {
    for (int wait = 0; wait < 20 && !anna.Sees("TeamWarPanel"); ++wait) {
      if (!anna.Try("tap-now TeamWarAuthority/Go")["ok"].AsBool()) anna.Try("tap-now teamWar");
      anna.Step(1);
    }
    anna.WaitFor("TeamWarPanel");
  }
  void SignOutAndJoinAsTheDevicesGuest(const char* leftAt) {
    anna.Do("sdk social-login usual");
    account_journeys::SignInFromTheProfile(anna);
    const Json linked = club_journeys::Call(anna, "OpenApp")["user"]["id"];
    EnterTheWar();
    InAgainOnceTheRivalIsFound(anna);
    anna.WaitFor("Tutorial/Step_ships/Balloon/Card/Next");
    if (*leftAt) {
      for (const char* step : {"ships", "score"}) {
        if (std::string_view(step) == leftAt) break;
        anna.Step(1);
        anna.Tap(Format("Tutorial/Step_{0}/Balloon/Card/Next", step));
      }
      anna.WaitFor(Format("Tutorial/Step_{0}/Balloon/Card/Next", leftAt));
    } else {
      FinishTheTutorial(anna, false);
    }
    anna.Back();
    anna.WaitFor("New Home");
    account_journeys::SignOutFromTheProfile(anna);
    ASSERT_NE(club_journeys::Call(anna, "OpenApp")["user"]["id"], linked) << "a new account";
    ASSERT_TRUE(club_journeys::JoinsTheClub(anna, clubId));
    EnterTheWar();
    anna.WaitFor(kBattle);
  }
};

TEST_F(TeamWarTourOfAnotherAccount, ATourLeftHalfwayIsShownWholeToTheNextAccount) {
  SignOutAndJoinAsTheDevicesGuest("score");
  FinishTheTutorial(anna, false);
}

TEST_F(TeamWarTourOfAnotherAccount, ATourTakenIsShownToTheNextAccount) {
  SignOutAndJoinAsTheDevicesGuest("");
  FinishTheTutorial(anna, false);
}

// The rival that the open panel shows as it is found is the enemy ship seen: home, entered from the
// war, does not announce it that day, and the next day's first visit does.
TEST_F(TeamWarJourney, TheRivalSeenOnThePanelIsAnnouncedAtHomeOnlyTheNextDay) {
  bruno.StartAtHome();
  EnterFromTheAnnouncement(anna);
  anna.WaitFor("TeamWarMatchmakingOverlay");
  anna.Tap("TeamWarMatchmakingOverlay/Close");
  anna.WaitUntilGone("TeamWarMatchmakingOverlay");
  anna.Skip(TimeSpan::FromHours(2));
  Status(bruno);
  FinishTheTutorial(anna, false);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(3);
  anna.Shot("/tmp/tresk/build/team_war_home_after_the_war.png");
  EXPECT_FALSE(anna.Sees("TeamWarAuthority")) << "the ship just seen, announced as news";
  anna.Skip(TimeSpan::FromDays(1));
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("TeamWarAuthority/Go");
  anna.Step(1);
  EXPECT_EQ(anna.Text("TeamWarAuthority/Card/Title"), "ENEMY SHIP SIGHTED!!!");
}

TEST_F(TeamWarJourney, AnOpenPanelShowsTheRivalFoundAndAMatesBallAsTheyHappen) {
  bruno.StartAtHome();
  EnterFromTheAnnouncement(anna);
  anna.WaitFor("TeamWarMatchmakingOverlay");
  anna.Tap("TeamWarMatchmakingOverlay/Close");
  anna.WaitUntilGone("TeamWarMatchmakingOverlay");
  anna.Step(1);
  anna.Shot("/tmp/team_war_searching.png");
  EXPECT_TRUE(anna.Sees("BattleActive/Matchmaking/Text")) << "the sea says what it waits for";

  // The pairing, heard by the open panel: the ships come, and the tutorial with them.
  anna.Skip(TimeSpan::FromHours(2));
  Status(bruno);
  FinishTheTutorial(anna);
  EXPECT_FALSE(anna.Sees("BattleActive/Matchmaking/Text"));
  EXPECT_EQ(anna.Text("ShipUs/Head/AmmoCount"), "0");

  // Bruno's win elsewhere loads a ball on the ship that anna has open.
  WinElsewhere(bruno, "mate-1");
  if (HasFatalFailure()) return;
  for (int step = 0; step < 20 && anna.Text("ShipUs/Head/AmmoCount") != "1"; ++step) {
    anna.Step(0.5);
  }
  EXPECT_EQ(anna.Text("ShipUs/Head/AmmoCount"), "1");
  EXPECT_TRUE(anna.Sees("ShipUs/Balls/Ball_1"));
}

// Bruno's game moves the server's clock past the war's showing, to the Sunday evening between the
// week's wars, while Anna's game, its clock still on the war's Monday, has its window open: the
// war's panel says that the war is over, and home's button that it has ended, where the panel stood
// empty.
TEST_F(TeamWarJourney, AWarTheServerNoLongerShowsIsOverWhileTheWindowIsStillOpen) {
  anna.WaitFor("TeamWarAuthority/Go");
  anna.Back();
  anna.WaitUntilGone("TeamWarAuthority");
  bruno.StartAtHome();
  bruno.Do("clock 2030-01-13T18:00:00.0000000Z");
  ASSERT_EQ(Status(bruno)["warStatus"], Json(""));
  bruno.Kill();
  anna.Tap("teamWar");
  anna.WaitFor("TeamWarPanel/Screen/Body/Scroll/Content/States/NoBattle/Card/Message");
  anna.Step(5);
  EXPECT_NE(anna.Text("States/NoBattle").find("The war is over"), std::string::npos)
      << anna.Text("States/NoBattle");
  EXPECT_FALSE(anna.Sees("States/NoBattle/Card/Timer"));
  EXPECT_FALSE(anna.Sees("States/NoBattle/EndLadder"));
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(5);
  EXPECT_NE(anna.Text("teamWar").find("Ended"), std::string::npos) << anna.Text("teamWar");
}

// Anna's win and Bruno's count a moment apart: the war that her panel asks as it comes back from
// her match is answered before Bruno's ball, and that answer comes after the push of his ball
// (held back here). The panel shows both balls, as the server does, without another push.
// From Sunday noon to Monday noon no war is on, nor shown: the panel, opened then, says so, and
// not that the war cannot be reached.
TEST_F(TeamWarJourney, BetweenTwoWeeksWarsThePanelSaysThatNoneIsOn) {
  anna.Skip(TimeSpan::FromDays(6) + TimeSpan::FromHours(1));
  anna.Kill();
  anna.StartAtHome();
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("teamWar")) << "no war's button at home";
  anna.Expect("[TeamWarPanelFiller] NO WINDOW");
  anna.Do("open TeamWarPanel");
  anna.WaitFor("States/NoContext/Message");
  anna.Step(1);
  anna.Shot("/tmp/team_war_between.png");
  EXPECT_EQ(anna.Text("States/NoContext/Message"),
            "No pirate war is on right now: the ships wait in port for the next one.");
}

TEST_F(TeamWarJourney, AMatesBallThatCountsWhileThePanelComesBackFromAMatchIsShown) {
  bruno.StartAtHome();
  ToTheBattle(anna);
  WinTheHand(anna);
  if (HasFatalFailure()) return;
  anna.Do("late TeamWar_GetStatus 1");
  anna.Tap("Choices/Leave");
  anna.Step(1);
  WinElsewhere(bruno, "mate-1");
  if (HasFatalFailure()) return;
  anna.Step(1);
  anna.Do("heal TeamWar_GetStatus");
  anna.WaitFor("TeamWarEndMatchOverlay");
  anna.Tap("TeamWarEndMatchOverlay/Close");
  anna.WaitUntilGone("TeamWarEndMatchOverlay");
  for (int step = 0; step < 10 && anna.Text("ShipUs/Head/AmmoCount") != "2"; ++step) {
    anna.Step(0.5);
  }
  EXPECT_EQ(Status(anna)["teamUsScore"].AsInt(), 2);
  EXPECT_EQ(anna.Text("ShipUs/Head/AmmoCount"), "2");
  EXPECT_FALSE(anna.Sees("TeamWarEndMatchOverlay")) << "its own result, shown once";
}

// A bot club loads its balls on the server's clock: the panel kept open hears of them as they come
// due, and reads the rival's ship as the server has it.
TEST_F(TeamWarJourney, ThePanelKeptOpenShowsTheBotClubsBallsAsTheyComeDue) {
  ToTheBattle(anna);
  EXPECT_EQ(anna.Text("ShipThem/Head/AmmoCount"), "0");
  anna.Skip(TimeSpan::FromHours(6));
  const int64_t theirs = Status(anna)["teamThemScore"].AsInt();
  ASSERT_GT(theirs, 0) << "the bot club's pace";
  const std::string shown = Format("{0}", theirs);
  for (int step = 0; step < 20 && anna.Text("ShipThem/Head/AmmoCount") != shown; ++step) {
    anna.Step(0.5);
  }
  EXPECT_EQ(anna.Text("ShipThem/Head/AmmoCount"), shown);
}

// The panel opened again hours later reads the rival's ship as the server has it, where it kept
// the balls of the first visit.
TEST_F(TeamWarJourney, ThePanelOpenedAgainReadsTheBotClubsBallsLoadedMeanwhile) {
  ToTheBattle(anna);
  EXPECT_EQ(anna.Text("ShipThem/Head/AmmoCount"), "0");
  anna.Back();
  anna.WaitFor("New Home");
  anna.Skip(TimeSpan::FromHours(6));
  const int64_t theirs = Status(anna)["teamThemScore"].AsInt();
  ASSERT_GT(theirs, 0) << "the bot club's pace";
  anna.Tap("teamWar");
  anna.WaitFor(kBattle);
  anna.Step(1);
  EXPECT_EQ(anna.Text("ShipThem/Head/AmmoCount"), Format("{0}", theirs));
}

// A restart of the ladder that the player cannot afford (60 tokens, of the 30 left after the club's
// founding), and a paid track whose payment is declined, are told by the store alone: no
// connection error follows.
TEST_F(TeamWarJourney, ALadderRestartOrPaidTrackThatIsNotPaidForIsToldByTheStoreAlone) {
  ToTheBattle(anna);
  ASSERT_LT(club_journeys::Call(anna, "OpenApp")["user"]["tokens"].IntOr(0), 60);
  club_journeys::RestartTheLadderAndDeclineThePaidTrack(
      anna, "TeamWar", "ActiveLadder/IntermediatePrizes/Head/PaidTrack");
}

/// Members with 400 tokens after the club's founding, whose games log what they send.
class TeamWarLogged : public TeamWarJourney {
 protected:
  TeamWarLogged() : TeamWarJourney(90, 10, false, false, 2, "720x1280", "en", 500) {}

  const LoggedCalls logged{online.All()};
};

// Anna taps the ladder's restart on its popup as the popup comes in, so that the answer comes
// while it still does, and again at every frame until it has gone: the restart is asked and paid
// once. Its close, asked at the answer, waited for the entrance to end while the popup took taps.
TEST_F(TeamWarLogged, TapsOnTheRestartAsItsPopupComesInAndGoesRestartOnce) {
  ToTheBattle(anna, false, false);
  const auto tokens = [&] {
    return club_journeys::Call(anna, "OpenApp")["user"]["tokens"].IntOr(0);
  };
  const int64_t before = tokens();
  const std::string popup = "TeamWarAwarenessPopup";
  const std::string restart = "Screen/Card/Body/Restart";
  const int asked = anna.LogLinesWith({"SEND: id:TeamWar_IntermediatePrizesReset"});
  anna.Do("open " + popup);
  bool tapped = false;
  for (int frame = 0; frame < 120 && !tapped; ++frame) {
    tapped = anna.Try("tap-now " + popup + "/" + restart)["ok"].AsBool();
    if (!tapped) anna.Do("frame");
  }
  ASSERT_TRUE(tapped);
  anna.TapWhileItGoes(popup, restart);
  anna.Step(2);
  EXPECT_EQ(anna.LogLinesWith({"SEND: id:TeamWar_IntermediatePrizesReset"}) - asked, 1);
  EXPECT_EQ(before - tokens(), 60) << "the restart paid once";
  EXPECT_TRUE(anna.Sees(kBattle));
}

/// Members who come to the war with no bombs, on devices that keep the war's announcement to
/// themselves.
class TeamWarNoBombs : public TeamWarJourney {
 protected:
  TeamWarNoBombs() : TeamWarJourney(90, 0, false) {}
};

TEST_F(TeamWarNoBombs, PlayWithoutABombOpensTheBombStoreAndABoughtPackLeadsBackToTheWar) {
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("TeamWarAuthority")) << "war-popups off";
  ToTheBattle(anna, false);
  // The foot tells the match's price, not balances: she holds no bomb and 130 tokens.
  EXPECT_EQ(anna.Text("BottomInfo/Price/Cost"), "A match costs");
  EXPECT_EQ(anna.Text("BottomInfo/Price/Fee"), "5");
  EXPECT_EQ(anna.Text("BottomInfo/Price/Bombs"), "1");
  anna.Shot("/tmp/tresk/build/team_war_foot.png");
  anna.Tap("BottomInfo/Play");
  // Play tells why the bomb store opens.
  EXPECT_NE(anna.ToastsWithin(1).find("NOT ENOUGH FUNDS"), std::string::npos);
  anna.WaitFor("MedievalWarStorePanel");
  anna.Step(1);
  anna.Shot("/tmp/team_war_bomb_store.png");
  anna.Tap("MedievalWarStorePanel/Pack_1/Buy");
  anna.Step(3);
  ASSERT_TRUE(anna.Sees("TeamWarPanel")) << "the purchase leads back to the war";
  Win(anna);  // with a bought bomb
  EXPECT_EQ(Status(anna)["teamUsScore"].AsInt(), 1);
}

/// Members with no bombs and 400 tokens after the club's founding, on a small phone in Italian.
class TeamWarNoBombsOnAPhone : public TeamWarJourney {
 protected:
  TeamWarNoBombsOnAPhone() : TeamWarJourney(90, 0, false, false, 2, "450x800", "it", 500) {}
};

// Play with no bomb right after the tutorial opens the bomb store; a second click on the biggest
// pack a moment after the first, where a real window's click lands, came as the first pack had
// come and the store was being left, and bought it again: 400 -> 220 tokens, 60 bombs of 30.
TEST_F(TeamWarNoBombsOnAPhone, ASecondClickOnAPackAsTheFirstComesBuysNothingMore) {
  ToTheBattle(anna, false);
  anna.Step(2);
  anna.Tap("BottomInfo/Play");
  anna.WaitFor("MedievalWarStorePanel/Pack_3/Buy");
  anna.Step(0.5);
  const Json buy = anna.Where("MedievalWarStorePanel/Pack_3/Buy");
  const int y = buy[1].AsInt() + buy[3].AsInt() / 2;
  for (const int x : {buy[0].AsInt() + 12, buy[0].AsInt() + 65}) {
    anna.Do(Format("tap-at {0} {1}", x, y));
    anna.Step(0.05);
  }
  anna.WaitFor(kBattle);
  anna.Step(1);
  EXPECT_EQ(club_journeys::Call(anna, "OpenApp")["user"]["tokens"].IntOr(0), 400 - 90)
      << "the pack paid for once";
}

/// The war's tour on a phone, a tablet and a tall phone, in a window with the banner or one whose
/// banner never comes.
class TeamWarTourAtASize
    : public TeamWarJourney,
      public testing::WithParamInterface<std::tuple<const char*, const char*, const char*>> {
 protected:
  TeamWarTourAtASize()
      : TeamWarJourney(90, 10, false, false, 2, std::get<0>(GetParam()), std::get<1>(GetParam())) {}

  /// Home again, in a game whose banner comes as usual or never.
  void StartWithOrWithoutTheBanner() {
    const std::string ads = std::get<2>(GetParam());
    anna.Kill();
    anna.Start();
    anna.Do("sdk ads " + ads);
    if (ads == "fail") anna.Expect("No fill");
    anna.StartAtHome();
  }
};

// The score's balloon speaks of the treasure as well, and lies clear of both the score and the
// treasure's card; the other two lie clear of what they speak of too.
TEST_P(TeamWarTourAtASize, EachBalloonLeavesWhatItSpeaksOfInSight) {
  StartWithOrWithoutTheBanner();
  ToTheBattle(anna, false);
}

// Where the window is taller than the battle, the battle stands in the middle of the room between
// the bar and the fee's row, where it hung from the bar over an empty lower half; where it is
// shorter, it scrolls from the bar.
TEST_P(TeamWarTourAtASize, TheBattleStandsInTheMiddleOfItsRoom) {
  StartWithOrWithoutTheBanner();
  ToTheBattle(anna, false, false);
  anna.Step(1);
  anna.Shot(Format("/tmp/tresk/build/team_war_battle_{0}.png", std::get<0>(GetParam())));
  const Json room = anna.Where("TeamWarPanel/Screen/Body/Scroll");
  const Json top = anna.Where("BattleActive/Sea");
  const Json last = anna.Where("BattleActive/ActiveLadder");
  const double above = top[1].AsDouble() - room[1].AsDouble();
  const double below =
      room[1].AsDouble() + room[3].AsDouble() - (last[1].AsDouble() + last[3].AsDouble());
  if (below <= 1) {
    EXPECT_LE(above, 1) << "a battle that scrolls starts at the bar";
  } else {
    EXPECT_NEAR(above, below, 8) << room.ToString() << " " << top.ToString() << " "
                                 << last.ToString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TeamWarTourAtASize,
    testing::Values(std::tuple{"450x800", "it", "fail"}, std::tuple{"450x800", "it", "usual"},
                    std::tuple{"768x1024", "it", "usual"}, std::tuple{"1080x2400", "en", "fail"}),
    [](const auto& size) {
      return Format("{0}_{1}_{2}", std::get<0>(size.param), std::get<1>(size.param),
                    std::get<2>(size.param) == std::string("fail") ? "NoBanner" : "Banner");
    });

/// The war's battle on a phone whose banner never comes, in English and in Italian.
class TeamWarWithoutABannerAtASize : public TeamWarJourney,
                                     public testing::WithParamInterface<const char*> {
 protected:
  TeamWarWithoutABannerAtASize() : TeamWarJourney(90, 10, false, false, 2, "450x800", GetParam()) {}
};

// Where no banner shows, the panel's fee and Play stand at the window's foot, with no band kept
// empty for the banner below them, as home's Play does.
TEST_P(TeamWarWithoutABannerAtASize, ThePanelTakesTheBannersRoom) {
  anna.Kill();
  anna.Start();
  anna.Do("sdk ads fail");
  anna.Expect("No fill");
  anna.StartAtHome();
  anna.Step(2);
  anna.Shot(Format("/tmp/tresk/build/home_no_banner_{0}.png", GetParam()));
  ToTheBattle(anna, false, false);
  anna.Step(1);
  anna.Shot(Format("/tmp/tresk/build/team_war_no_banner_{0}.png", GetParam()));
  EXPECT_FALSE(anna.Sees("AdBanner/Banner"));
  const Json bottom = anna.Where("TeamWarPanel/Screen/Body/BottomInfo");
  const double foot = bottom[1].AsDouble() + bottom[3].AsDouble();
  EXPECT_GT(foot, 800 - 40) << bottom.ToString();
}
INSTANTIATE_TEST_SUITE_P(Sizes, TeamWarWithoutABannerAtASize, testing::Values("en", "it"));

/// Members with no bombs, in a week of the siege too.
class TeamWarAndSiege : public TeamWarJourney {
 protected:
  TeamWarAndSiege() : TeamWarJourney(90, 0, false, true) {}
};

// The two wars sell their bombs in one store. Bombs bought at the pirate war's Play lead back to
// that war; the siege's hill opened later does not celebrate them as bought over it.
TEST_F(TeamWarAndSiege, BombsBoughtForThePirateWarAreNotCelebratedOnTheSiegesHillLater) {
  // Tuesday: the pirate war is fought, and the club is in the siege's first round.
  anna.Do("clock 2030-01-08T09:00:00.0000000Z");
  anna.Kill();
  anna.StartAtHome();
  ASSERT_TRUE(
      club_journeys::Call(anna, "MedievalWar_GetStatus")["status"]["warAvailable"].AsBool());
  anna.Tap("teamWar");
  anna.WaitFor(kBattle);
  FinishTheTutorial(anna);
  anna.Tap("BottomInfo/Play");
  anna.WaitFor("MedievalWarStorePanel/Pack_1/Buy");
  anna.Step(1);
  anna.Tap("MedievalWarStorePanel/Pack_1/Buy");
  anna.WaitFor(kBattle);
  anna.Back();
  // The siege's button, tapped as home comes back.
  anna.WaitFor("New Home");
  anna.Tap("medievalWar");
  anna.WaitFor("MedievalWarDragonAttackInfoScroll/Ok");  // the hill's first visit
  anna.Step(1);
  anna.Tap("MedievalWarDragonAttackInfoScroll/Ok");
  for (int step = 0; step < 24; ++step) {
    ASSERT_FALSE(anna.Sees("BombsBought/Count"))
        << "the pirate war's bombs, celebrated on the hill";
    anna.Step(0.25);
  }
}

/// A war against a bot club that loads no ball before the war is over.
class TeamWarWon : public TeamWarJourney {
 protected:
  TeamWarWon() : TeamWarJourney(100000) {}

  /// Anna wins the war's three matches, and is back at home on the Wednesday evening after its
  /// noon end (the week's second war opens on Thursday), past the new table's celebration.
  void WinTheWarAndWaitPastItsEnd() {
    ToTheBattle(anna);
    for (int match = 0; match < 3; ++match) Win(anna);
    anna.Back();
    anna.WaitFor("New Home");
    anna.Skip(TimeSpan::FromHours(52));
    anna.Step(2);
    if (anna.Sees("UnlockTablePopup")) anna.Tap("UnlockTablePopup/Close");
    anna.WaitUntilGone("UnlockTablePopup");
    anna.Step(1);
  }

  /// At the won war's end card, opens its chest; the coins from before it.
  int64_t OpenTheWonWarsChest(Player& player) {
    player.WaitFor("TeamWarEndWarOverlay");
    player.Step(1);
    EXPECT_EQ(player.Text("TeamWarEndWarOverlay/Screen/Card/Outcome"), "BATTLE WON!");
    const int64_t coins = Coins(player);
    player.Tap("NotRedeemed/Redeem");
    player.WaitFor("ChestRedeemPanel");
    player.Step(1);
    return coins;
  }
};

TEST_F(TeamWarWon, TheWinnerWhoLoadedEnoughOpensTheChestOnceAndTheOtherMemberNone) {
  bruno.StartAtHome();
  ToTheBattle(anna);
  for (int match = 0; match < 3; ++match) Win(anna);
  EXPECT_EQ(Status(anna)["teamUsScore"].AsInt(), 3);
  anna.Back();
  anna.WaitFor("New Home");

  // Thursday, past the matchmaking of the week's second war: the first one is over.
  anna.Skip(TimeSpan::FromDays(3));
  EnterFromTheAnnouncement(anna);  // the new war's enemy ship
  const int64_t coins = OpenTheWonWarsChest(anna);
  anna.Do("lose RedeemReward");
  anna.Tap("Stage");
  anna.Step(2);
  anna.Kill();
  anna.StartAtHome();
  EXPECT_TRUE(Status(anna)["previousWar"]["redeemed"].AsBool());
  EXPECT_EQ(Coins(anna), coins + 1000);
  EXPECT_FALSE(RedeemAgain(anna, "TeamWarReward")) << "paid once";
  EXPECT_EQ(Coins(anna), coins + 1000);

  // Bruno loaded no ball: his club won, and he is told so, without a chest.
  const int64_t brunos = Coins(bruno);
  bruno.Tap("TeamWarAuthority/Go");
  bruno.WaitFor(kBattle);
  FinishTheTutorial(bruno);
  bruno.WaitFor("TeamWarEndWarOverlay/Screen/Card/Body/Excluded");
  bruno.Step(1);
  bruno.Shot("/tmp/team_war_end_excluded.png");
  EXPECT_FALSE(bruno.Sees("NotRedeemed/Redeem"));
  EXPECT_FALSE(RedeemAgain(bruno, "TeamWarReward"));
  EXPECT_EQ(Coins(bruno), brunos);
}

TEST_F(TeamWarWon, AfterItsEndTheWarStaysAtHomeWithItsOutcomeAndChestTillTheNextWar) {
  WinTheWarAndWaitPastItsEnd();
  ASSERT_TRUE(anna.Sees("teamWar")) << "the war's button stays at home after the war's end";
  anna.Tap("teamWar");
  const int64_t coins = OpenTheWonWarsChest(anna);
  anna.Tap("Stage");
  anna.Step(3);
  CollectTheChest(anna);
  anna.WaitUntilGone("ChestRedeemPanel");
  EXPECT_TRUE(Status(anna)["previousWar"]["redeemed"].AsBool());
  EXPECT_EQ(Coins(anna), coins + 1000);
  EXPECT_FALSE(RedeemAgain(anna, "TeamWarReward")) << "paid once";

  // Then the panel shows the war ended, till the next one, and nothing to play.
  anna.WaitFor("TeamWarPanel/Screen/Body/Scroll/Content/States/NoBattle/Card/Timer/Label");
  anna.Step(1);
  EXPECT_EQ(anna.Text("States/NoBattle/Card/Timer/Label"), "Visible for:");
  EXPECT_FALSE(anna.Sees("BottomInfo/Play"));
  EXPECT_EQ(Status(anna)["warStatus"], Json("Ended"));
}

// The chest whose answer is lost was paid all the same: it opens on the war's prizes, with no toast
// and no tap refused, and the war offers it no more.
TEST_F(TeamWarWon, AChestWhoseAnswerIsLostOpensOnTheWarsPrizesPaidOnce) {
  for (const char* text : {"RedeemReward", "Request timeout"}) anna.Expect(text);
  WinTheWarAndWaitPastItsEnd();
  anna.Tap("teamWar");
  const int64_t coins = OpenTheWonWarsChest(anna);
  ASSERT_TRUE(OpenTheChestWithItsAnswerLost(anna, "1,000"));
  EXPECT_EQ(Coins(anna), coins + 1000);
  EXPECT_FALSE(RedeemAgain(anna, "TeamWarReward")) << "paid once";
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("NotRedeemed/Redeem")) << "the chest offered again";
}

// Anna's clock goes around the end of the war that her club won, her game started again at each
// stop: an hour before it, a week on, a day back, an hour after it, a day back into the war and a
// week on. Wherever the chest is taken, on the war's end card or by the server as the war closes,
// it is paid once, and no stop offers it again.
TEST_F(TeamWarWon, AClockThatGoesAWeekOnAndADayBackPaysTheChestOnce) {
  ToTheBattle(anna);
  for (int match = 0; match < 3; ++match) Win(anna);
  std::string ends;
  const Json events = club_journeys::Call(anna, "OpenApp")["unifiedSpecialEvents"];
  for (const Json& event : events.Items()) {
    // The first is the war of now; the next ones follow.
    if (event["eventType"] == "teamWar" && ends.empty()) ends = event["active"]["end"].AsString();
  }
  ASSERT_FALSE(ends.empty());
  const int64_t coins = Coins(anna);
  int64_t held = coins;
  const std::string paid = AroundTheRoundsEnd(anna, DateTime::Parse(ends).ToUniversalTime(), [&] {
    // The club's division round ends with the war's week: its popup and chest come first, and
    // are not the war's.
    held += club_journeys::TakeTheDivisionsPopup(anna);
    // The wins opened a new table, which home celebrates first.
    if (anna.Sees("UnlockTablePopup")) {
      anna.Tap("UnlockTablePopup/Close");
      anna.WaitUntilGone("UnlockTablePopup");
    }
    // Home calls Anna to the war, or she goes by its button.
    const bool called = anna.Sees("TeamWarAuthority/Go");
    if (called || anna.CanTap("teamWar")) {
      anna.Tap(called ? "TeamWarAuthority/Go" : "teamWar");
      for (int wait = 0; wait < 10 && !anna.Sees("TeamWarEndWarOverlay"); ++wait) anna.Step(1);
      if (anna.Sees("NotRedeemed/Redeem")) {
        anna.Step(1);
        anna.Tap("NotRedeemed/Redeem");
        OpenTheChest(anna);
      }
    }
    const int64_t now = Coins(anna);
    return std::exchange(held, now) != now;
  });
  EXPECT_EQ(std::ranges::count(paid, ';'), 1) << "paid" << paid;
  EXPECT_EQ(Coins(anna), coins + 1000) << "paid" << paid;
}

/// A war against a bot club that never loads a ball, which Anna does not play either.
class TeamWarNoResult : public TeamWarJourney {
 protected:
  TeamWarNoResult() : TeamWarJourney(100000) {}
};

// A war that nobody scored in has nothing to claim: its card, once the event is over, closes with
// its button, where it claimed a consolation that the server refused, and comes no more.
TEST_F(TeamWarNoResult, TheCardOfAWarNobodyScoredInClaimsNothingAndComesOnce) {
  ToTheBattle(anna);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Skip(TimeSpan::FromHours(52));  // Wednesday evening: the war ended at noon
  anna.Step(2);
  anna.Tap("teamWar");
  anna.WaitFor("TeamWarEndWarOverlay/Screen/Card/Body/Lost");
  ASSERT_EQ(Status(anna)["previousWar"]["result"].AsInt(), 0);
  anna.Step(1);
  anna.Tap("Lost/Notification");
  anna.WaitUntilGone("TeamWarEndWarOverlay");
  anna.Kill();
  anna.StartAtHome();
  anna.Step(1);
  anna.Tap("teamWar");
  anna.WaitFor("TeamWarPanel");
  EXPECT_FALSE(anna.SeesWithin("TeamWarEndWarOverlay", 3)) << "the card came again";
}

/// A war of each week against a bot club that loads no ball, with bombs for every week's.
class KilledTeamWarChest : public TeamWarJourney {
 protected:
  KilledTeamWarChest() : TeamWarJourney(100000, 200, false) {}
};

// The chest of each week's won war, opened from the war's end card with Anna's game, the server
// or both killed around its redeem: paid once, or still offered and paid by the chest opened
// again, and a redeem made again pays nothing.
TEST_F(KilledTeamWarChest, AWonWarsChestOpenedAroundAKillIsPaidOnce) {
  std::mt19937 random(kills::Seed());
  kills::ExpectTheNetworkToFail(anna);
  anna.Expect("not redeemed");
  const DateTime monday = anna.Now();
  const auto tokens = [&] {
    return club_journeys::Call(anna, "OpenApp")["user"]["tokens"].IntOr(0);
  };
  // From a start at home, past what home shows first, to the end card's chest.
  const auto toTheChest = [&] {
    anna.Kill();
    anna.StartAtHome();
    anna.Step(2);
    ComeHome(anna);
    anna.Tap("teamWar");
    anna.WaitFor("TeamWarEndWarOverlay");
    anna.Step(1);
    anna.Tap("NotRedeemed/Redeem");
    anna.WaitFor("ChestRedeemPanel");
    anna.Step(1);
  };
  int matches = 0;
  for (int round = 0; round < std::max(kills::Rounds() / 4, 3); ++round) {
    // Monday, two hours into the war; three wins; Wednesday evening, past its noon end.
    anna.SkipTo(monday + TimeSpan::FromDays(7 * round) + TimeSpan::FromHours(2));
    for (int match = 0; match < 3; ++match) WinElsewhere(anna, Format("war-{0}", ++matches));
    anna.SkipTo(monday + TimeSpan::FromDays(7 * round) + TimeSpan::FromHours(54));
    ASSERT_GT(Status(anna)["previousWar"]["result"].AsInt(), 0) << Status(anna).ToString();
    const kills::Instant instant = kills::DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    SCOPED_TRACE(kills::Told(round, "pirates chest", instant, victim));
    const int64_t coins = Coins(anna), held = tokens();
    toTheChest();
    kills::TapAroundAKill(online.server, anna, "Stage", "RedeemReward", instant, victim, random);
    if (!Status(anna)["previousWar"]["redeemed"].AsBool()) {
      // Not paid: the end card offers the chest still, and it pays now.
      toTheChest();
      anna.Tap("Stage");
      anna.Step(3);
      CollectTheChest(anna, 5);
    }
    EXPECT_TRUE(Status(anna)["previousWar"]["redeemed"].AsBool());
    EXPECT_FALSE(RedeemAgain(anna, "TeamWarReward")) << "paid once";
    EXPECT_EQ(Coins(anna), coins + 1000);
    EXPECT_EQ(tokens(), held + 20);
  }
}

/// A war against a bot club that loads a ball every minute.
class TeamWarLost : public TeamWarJourney {
 protected:
  TeamWarLost() : TeamWarJourney(1) {}

  /// Anna loses the war and comes to its panel on Wednesday evening, after its end at noon, where
  /// its lost card opens.
  void ToTheLostCard() {
    ToTheBattle(anna);
    anna.Back();
    anna.WaitFor("New Home");
    anna.Skip(TimeSpan::FromHours(52));
    anna.Step(2);
    anna.Tap("teamWar");
    anna.WaitFor("TeamWarEndWarOverlay/Screen/Card/Body/Lost");
    anna.Step(1);
  }

  /// And takes the consolation from the lost card.
  void TakesTheConsolationOfTheLostWar() {
    ToTheLostCard();
    anna.Tap("Lost/Notification");
    anna.WaitUntilGone("TeamWarEndWarOverlay");
  }
};

TEST_F(TeamWarLost, TheLosersConsolationIsPaidOnce) {
  ToTheBattle(anna);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Skip(TimeSpan::FromDays(3));
  EnterFromTheAnnouncement(anna);
  anna.WaitFor("TeamWarEndWarOverlay/Screen/Card/Body/Lost");
  anna.Step(1);
  anna.Shot("/tmp/team_war_end_lost.png");
  EXPECT_EQ(anna.Text("TeamWarEndWarOverlay/Screen/Card/Outcome"), "BATTLE LOST!");
  EXPECT_EQ(anna.Text("Lost/Text"),
            "The enemy sank your ship. Continue to collect a patch for the sails.");
  const int64_t coins = Coins(anna);
  EXPECT_FALSE(anna.Sees("Lost/Consolation"));
  anna.Tap("Lost/Notification");
  // What it was shows on the popup before it goes.
  anna.WaitFor("Lost/Consolation");
  anna.Step(0.5);
  EXPECT_EQ(anna.Text("Lost/Consolation/Coins/Tile/Amount"), "200");
  anna.WaitUntilGone("TeamWarEndWarOverlay");
  anna.Step(1);
  EXPECT_TRUE(Status(anna)["previousWar"]["notified"].AsBool());
  EXPECT_EQ(Coins(anna), coins + 200);
  EXPECT_FALSE(RedeemAgain(anna, "TeamWarNotificationReward")) << "paid once";
  EXPECT_EQ(Coins(anna), coins + 200);
}

// The consolation's answer is lost, though the server paid it: the card, told so by the war asked
// again, goes as after its answer, paid once, where it stood with a button that did nothing more.
TEST_F(TeamWarLost, AConsolationWhoseAnswerIsLostGoesAsPaidOnce) {
  ToTheLostCard();
  const int64_t coins = Coins(anna);
  for (const char* text : {"RedeemReward", "Request timeout"}) anna.Expect(text);
  anna.Do("lose RedeemReward 1");
  anna.Tap("Lost/Notification");
  anna.WaitUntilGone("TeamWarEndWarOverlay");
  anna.Step(1);
  EXPECT_EQ(Coins(anna), coins + 200);
  EXPECT_FALSE(RedeemAgain(anna, "TeamWarNotificationReward")) << "paid once";
}

// The consolation's claim fails: the card stays, told by a toast, and its button tapped again
// takes the consolation, where it did nothing more.
TEST_F(TeamWarLost, AConsolationWhoseClaimFailsIsTakenAtTheNextTap) {
  ToTheLostCard();
  const int64_t coins = Coins(anna);
  for (const char* text : {"RedeemReward", "Cannot connect to destination host"}) anna.Expect(text);
  anna.Do("fail RedeemReward 1");
  anna.Tap("Lost/Notification");
  anna.WaitFor("Toast");
  anna.Step(1);
  anna.Tap("Lost/Notification");
  anna.WaitUntilGone("TeamWarEndWarOverlay");
  anna.Step(1);
  EXPECT_EQ(Coins(anna), coins + 200);
}

// After the war's end its lost card comes once: the consolation taken, a visit to the war's panel
// at a later start opens no end card again, whose button would claim it once more.
TEST_F(TeamWarLost, OnceItsConsolationIsTakenTheEndedWarsCardComesNoMore) {
  TakesTheConsolationOfTheLostWar();
  ASSERT_TRUE(Status(anna)["previousWar"]["notified"].AsBool());
  for (int visit = 0; visit < 2; ++visit) {
    // The panel is built anew, as at the next start.
    anna.Kill();
    anna.StartAtHome();
    anna.Step(1);
    anna.Tap("teamWar");
    anna.WaitFor("TeamWarPanel");
    EXPECT_FALSE(anna.SeesWithin("TeamWarEndWarOverlay", 3)) << "visit " << visit;
  }
}

// Nor does the next war, once it runs, open the lost one's card again for the consolation that she
// has taken.
TEST_F(TeamWarLost, OnceItsConsolationIsTakenTheNextWarOpensNoCardOfTheLostOne) {
  TakesTheConsolationOfTheLostWar();
  anna.Back();
  anna.WaitFor("New Home");
  anna.Skip(TimeSpan::FromHours(20));  // the week's second war runs
  anna.Step(2);
  anna.Tap(anna.Sees("TeamWarAuthority/Go") ? "TeamWarAuthority/Go" : "teamWar");
  anna.WaitFor("TeamWarPanel");
  ASSERT_TRUE(Status(anna)["previousWar"]["notified"].AsBool());
  EXPECT_FALSE(anna.SeesWithin("TeamWarEndWarOverlay", 3));
}

// Bruno stayed out of the war that his club lost: its end card tells him of the loss without the
// consolation, which is not his, and its button pays nothing.
TEST_F(TeamWarLost, AMemberWhoStayedOutOfTheLostWarIsPromisedNoConsolation) {
  bruno.StartAtHome();
  ToTheBattle(anna);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Skip(TimeSpan::FromDays(3));
  EnterFromTheAnnouncement(bruno);  // the week's second war
  FinishTheTutorial(bruno, false);
  bruno.WaitFor("TeamWarEndWarOverlay/Screen/Card/Body/Lost");
  bruno.Step(1);
  bruno.Shot("/tmp/team_war_end_lost_excluded.png");
  EXPECT_TRUE(Status(bruno)["previousWar"]["excluded"].AsBool());
  EXPECT_EQ(bruno.Text("TeamWarEndWarOverlay/Screen/Card/Outcome"), "BATTLE LOST!");
  EXPECT_EQ(bruno.Text("Lost/Text"),
            "The enemy sank your ship. Take part in the next war to share its prizes.");
  const int64_t coins = Coins(bruno);
  bruno.Tap("Lost/Notification");
  bruno.WaitUntilGone("TeamWarEndWarOverlay");
  bruno.Step(1);
  EXPECT_FALSE(RedeemAgain(bruno, "TeamWarNotificationReward"));
  EXPECT_EQ(Coins(bruno), coins);
}

/// Anna, Bruno and Carla of one club at war, developers who may win a war match at once.
class TeamWarThreeMates : public TeamWarJourney {
 protected:
  TeamWarThreeMates() : TeamWarJourney(90, 10, true, false, 3) {}
  void SetUp() override {
    TeamWarJourney::SetUp();
    carla.StartAtHome();
    ASSERT_TRUE(club_journeys::JoinsTheClub(carla, clubId));
    bruno.StartAtHome();
    club_journeys::MakeDevelopers(online, mates);
    anna.StartAtHome();
    ToTheBattle(anna, anna.SeesWithin("TeamWarAuthority", 3));
    for (Player* player : {&bruno, &carla}) {
      player->StartAtHome();
      if (player->SeesWithin("TeamWarAuthority/Go", 3)) {
        player->Tap("TeamWarAuthority/Go");
      } else {
        player->Tap("teamWar");
      }
      player->WaitFor(kBattle);
      FinishTheTutorial(*player);
    }
  }

  /// Where the player's panel and the server's war differ, with both.
  std::string Stale(Player& player) {
    const Json status = Status(player);
    std::string wrong;
    for (const auto& [ship, score] :
         {std::pair{"ShipUs", "teamUsScore"}, {"ShipThem", "teamThemScore"}}) {
      const std::string shown = player.Text(std::string(ship) + "/Head/AmmoCount");
      const std::string held = Format("{0}", status[score].AsInt());
      if (shown != held) wrong += Format(" {0} {1} against {2}", ship, shown, held);
    }
    return wrong;
  }

  Player& carla = online[2];
  const List<Player*> mates{&anna, &bruno, &carla};
};

// The three mates win a match each within a second, as developers may: each is on the way back to
// the panel from their own match as the others' balls count. Once the results have been closed,
// every panel reads the balls that the server holds.
TEST_F(TeamWarThreeMates, WinsAMomentApartAllReachEachMatesPanel) {
  for (const double apart : {0.1, 0.2, 0.25, 0.5}) {
    for (Player* player : mates) {
      player->Tap("BottomInfo/Play");
      player->WaitFor("DeveloperInstantEndMatchMenu");
    }
    anna.Tap("Win");
    anna.Step(apart);
    bruno.Tap("Win");
    bruno.Step(apart);
    carla.Tap("Win");
    // Each closes the result of their own match as it comes.
    for (int step = 0; step < 30; ++step) {
      anna.Step(0.5);
      for (Player* player : mates) {
        if (player->CanTap("TeamWarEndMatchOverlay/Close")) {
          player->Tap("TeamWarEndMatchOverlay/Close");
        }
      }
    }
    for (int mate = 0; mate < mates.Count(); ++mate) {
      EXPECT_EQ(Stale(*mates[mate]), "") << "mate " << mate << ", wins " << apart << " s apart";
    }
  }
}

// Two mates reach level 7 after Anna first saw the war: its crew ranking, opened again, shows them
// at the level that the special event's ranking shows.
TEST_F(TeamWarThreeMates, TheCrewRankingShowsTheLevelsThatMatesHaveReachedSince) {
  for (Player* player : {&bruno, &carla}) {
    player->Do(R"(call Developer_AddCurrency {"id":"currency.level","amount":6})");
  }
  anna.Back();
  anna.WaitFor("New Home");
  anna.Tap("teamWar");
  anna.WaitFor(kBattle);
  anna.Step(2);
  anna.Tap("ShipUs/Ship");
  anna.WaitFor("TeamWarLeaderboardPanel");
  anna.Step(1);
  // Each row reads its rank, the mate's name, level and balls.
  const auto lines = Split(anna.Text("Members"), '\n');
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "7"), 2) << anna.Text("Members");
  anna.Shot("/tmp/tresk/build/team_war_crew_levels.png");
}

}  // namespace
/// A player of no club, at 450x800: the war's news is an invitation to find one.
class TeamWarClubless : public TeamWarJourney {
 protected:
  TeamWarClubless() : TeamWarJourney(90, 10, true, false, 2, "450x800") {}

  void SetUp() override {
    online.StartAtHome();
    // Bruno's club is at war that week: his visit opens it.
    club_journeys::Call(
        bruno, "Club_Create",
        Json::Object({{"data", Json::Object({{"name", "I Lupi"}, {"open", true}})}}));
    for (Player* player : online.All()) player->Do(kMonday);
    for (Player* player : online.All()) player->Kill();
    bruno.StartAtHome();
    bruno.WaitFor("TeamWarAuthority/Go");
    anna.StartAtHome();
  }
};

/// Anna of no club, alone on the war's Monday on a server that no club has visited that week.
class TeamWarUnvisited : public TeamWarJourney {
 protected:
  TeamWarUnvisited() : TeamWarJourney(90, 10, true, false, 2, "450x800") {}

  void SetUp() override {
    online.StartAtHome();
    for (Player* player : online.All()) player->Do(kMonday);
    for (Player* player : online.All()) player->Kill();
    anna.StartAtHome();
  }
};

// The week's war runs from its start whether or not a club has come to it: a player of no club
// sees it running at home and is told of it.
TEST_F(TeamWarUnvisited, AWarThatNoClubHasVisitedRunsForAPlayerOfNoClub) {
  anna.WaitFor("TeamWarAuthority/Go");
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/team_war_unvisited_popup.png");
  anna.Tap("TeamWarAuthority/Card/Close");
  anna.WaitUntilGone("TeamWarAuthority");
  anna.Step(1);
  EXPECT_NE(anna.Text("SpecialEvents/teamWar/Countdown/Time").find("01 d 23 h"), std::string::npos)
      << anna.Text("SpecialEvents/teamWar/Countdown/Time");
  EXPECT_EQ(Status(anna)["warStatus"], Json("Active"));
  anna.Shot("/tmp/tresk/build/team_war_unvisited_home.png");
}

// The war's news is told to a player of no club once a day, however often the game starts.
TEST_F(TeamWarClubless, TheWarIsToldOnceADayHoweverOftenTheGameStarts) {
  anna.WaitFor("TeamWarAuthority/Go");
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/team_war_clubless.png");
  anna.Tap("TeamWarAuthority/Card/Close");
  anna.WaitUntilGone("TeamWarAuthority");
  for (int start = 2; start <= 4; ++start) {
    anna.Kill();
    anna.StartAtHome();
    anna.Step(12);
    EXPECT_FALSE(anna.Sees("TeamWarAuthority")) << "told again at start " << start;
  }
  anna.Skip(TimeSpan::FromDays(1));
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("TeamWarAuthority/Go");
}

}  // namespace tresk
