#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <utility>

#include "journeys/club_journeys.h"
#include "journeys/kills.h"
#include "journeys/rough_play.h"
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

/// A Tuesday morning of a war, in a week that lies ahead of any day the tests run on.
constexpr char kTuesday[] = "clock 2030-01-08T09:00:00.0000000Z";
/// The button of the tour's step of a castle being mended, not the castle's own repair on the card.
constexpr char kTourRepair[] = "MedievalWarFTUE_Popup/MEDIEVALWAR_STEP_REPAIR_01/Repair";

/// Anna founds "I Lupi" and Bruno joins it; each holds bombs and tokens for the war's table, and
/// the war is open from the first level.
class MedievalWarJourney : public testing::Test {
 protected:
  /// `stock` adds currencies to every new player's: `, "gems": 1`.
  /// `unlistedPack` names a first bomb pack that the server does not sell; `playedTable` makes the
  /// war's table one hand against a weak bot, as it is for players who come with no bombs.
  explicit MedievalWarJourney(int players = 2, int bombs = 10, bool warPopups = false,
                              const std::string& stock = "", bool unlistedPack = false,
                              bool playedTable = false, const std::string& schedule = "",
                              const std::string& size = "720x1280",
                              const std::string& language = "en")
      : online(players,
               PlayerOptions{
                   .language = language, .size = size, .warPopups = warPopups, .quickBots = true}) {
    club_journeys::StartWith(online, 130);
    if (!schedule.empty()) online.server.WriteConfig("medieval_war_schedule.json", schedule);
    online.server.WriteConfig(
        "new_player.json",
        NewPlayerWith(Format(R"("tokens": 130, "warbomb": {0}{1})", bombs, stock)));
    online.server.UnlockAt("specialEvents_medievalWar", 1);
    if (unlistedPack) {
      const std::string war = ReadFile(
          JoinPath(ExecutableDirectory(), "../assets/server/config/club_wars/medieval_war.json"));
      online.server.WriteConfig("medieval_war.json", Replace(war, R"("medievalWar_bombs_5")",
                                                             R"("medievalWar_bombs_0")"));
    }
    if (bombs == 0 || playedTable) {
      // The first attack's table is played over one hand against a weak bot.
      online.server.WriteTable("Table_MW", {R"({"points": 1, "bet": {"type": "Coins", "value": 0},
          "fee": {"type": "Tokens", "value": 5}, "matchmakingGroup": "Table_MW_2",
          "tableExtraCost": [{"id": "currency.warbomb", "amount": 1}], "visible": false,
          "canRematch": false, "canInvite": false, "fallbackToOffline": true})"});
      online.server.WriteConfig("bots.json", R"({"type": "botMatchmaking", "tags": ["startup"],
          "content": {"firstMatches": 1000, "matches": -1, "botOnTimeout": true}})");
      MeetWeakBots(online.server);
    }
    online.server.Start();
  }

  void SetUp() override {
    online.StartAtHome();
    clubId = club_journeys::FoundAndJoin(anna, bruno, clubName);
    // The others' games are started again by the tests that play them: each would run a frame
    // with every frame of Anna's.
    for (Player* player : online.All()) {
      if (player != &anna) player->Kill();
    }
    // The events of the next open-app are those of the war's Tuesday.
    ClockTo(firstClock);
  }

  /// The clock of every player whose game runs on that date, at home after a restart.
  void ClockTo(const std::string& clock) {
    const List<Player*> playing =
        online.All().Where([](const Player* player) { return player->IsPlaying(); });
    for (Player* player : playing) player->Do(clock);
    for (Player* player : playing) player->Kill();
    for (Player* player : playing) player->StartAtHome();
  }

  Json Status(Player& player) {
    return club_journeys::Call(player, "MedievalWar_GetStatus")["status"];
  }

  /// The first rival of the round, as the server lists it.
  std::string Rival(const Json& status) {
    for (const auto& team : status["round"]["teams"].Items()) {
      if (team["clubId"].AsString() != clubId) return team["clubId"].AsString();
    }
    return "";
  }

  /// The castle of the club `rival` on Anna's open hill, found by the club's name on its head.
  std::string RivalCastle(const Json& status, const std::string& rival) {
    std::string rivalName;
    for (const auto& team : status["round"]["teams"].Items()) {
      if (team["clubId"].AsString() == rival) rivalName = team["clubName"].AsString();
    }
    for (int castle = 0; castle < 3; ++castle) {
      const std::string path = Format("Castles/Castle_{0}", castle);
      if (anna.Text(path + "/Head/Name") == rivalName) return path;
    }
    ADD_FAILURE() << "no castle is named " << rivalName;
    return "";
  }

  /// A rival of the round and the path of its castle on the hill.
  struct RivalOnTheHill {
    std::string rival;
    std::string castle;
  };

  /// Bruno at home, and Anna on the war's hill facing the round's first rival.
  RivalOnTheHill BrunoAtHomeAndAnnaOnTheHill() {
    bruno.StartAtHome();
    const Json status = Status(anna);
    const std::string rival = Rival(status);
    OpenWar(anna);
    return {rival, RivalCastle(status, rival)};
  }

  /// Attacks `target` and wins, as the war table's match tells the server.
  void Attack(Player& player, const std::string& target, const std::string& matchId,
              bool useGems = false) {
    WinAtTheWarsTable(player, target, "Table_MW", matchId, useGems);
  }

  /// Aims at `target` and wins a match at `table`, as the table's match tells the server.
  static void WinAtTheWarsTable(Player& player, const std::string& target, const char* table,
                                const std::string& matchId, bool useGems) {
    ASSERT_TRUE(club_journeys::Call(player, "MedievalWar_SetTarget",
                                    Json::Object({{"clubTargetId", target}}))["result"]
                    .AsBool());
    Json match = Json::Object({{"matchConfigKey", table}, {"matchId", matchId}});
    Json start = Json(match).Set("matchResult", Json::Object({{"result", -1}}));
    if (useGems) start.Set("options", Json::Object({{"useGems", true}}));
    ASSERT_TRUE(club_journeys::Call(player, "StartMatch", start)["Confirm"].AsBool());
    club_journeys::Call(
        player, "EndMatch",
        match.Set(
            "matchResult",
            Json::Object({{"result", 1}, {"teamId", 0}, {"matchScore", Json::Array({11, 4})}})));
  }

  int64_t Coins(Player& player) {
    return club_journeys::Call(player, "OpenApp")["user"]["coins"].IntOr(0);
  }
  int64_t Tokens(Player& player) {
    return club_journeys::Call(player, "OpenApp")["user"]["tokens"].IntOr(0);
  }

  bool RedeemAgain(Player& player) {
    return club_journeys::Call(player, "RedeemReward",
                               Json::Object({{"reward", "MedievalWarReward"}}))["Redeemed"]
        .AsBool();
  }

  bool RedeemRungAgain(Player& player, int minVictories) {
    return club_journeys::Call(
               player, "RedeemReward",
               Json::Object({{"reward", "MedievalWarReward"},
                             {"data", Json::Object({{"type", "free"},
                                                    {"minVictories", minVictories}})}}))["Redeemed"]
        .AsBool();
  }

  /// The final chest's coins for the own club's rank.
  int64_t ChestCoins(const Json& status) {
    int rank = 0;
    for (const auto& team : status["round"]["teams"].Items()) {
      if (team["clubId"].AsString() == clubId) rank = team["rank"].AsInt();
    }
    for (const auto& prizes : status["prizes"].Items()) {
      if (prizes["rank"].AsInt() != rank) continue;
      for (const auto& prize : prizes["prizes"].Items()) {
        if (prize["type"].StringOr("") == "Coins") return prize["value"].AsInt();
      }
    }
    return 0;
  }

  /// From home to the war's panel, past its first-visit popup.
  void OpenWar(Player& player) {
    player.Do("war-popups off");
    player.WaitFor("New Home");
    player.Tap("medievalWar");
    player.WaitFor("MedievalWarPanel");
    player.Step(2);
    PastTheTour(player);
  }

  /// The tour's castles keep the popup card's padding, clear of its frame, as its words do: 56 of
  /// the card's 712 units on either side, which are as many pixels only where a unit is one, within
  /// the pixels that the edges round to (the card's width rounds too, where it is drawn smaller).
  static void ExpectCastlesWithinTheCard(Player& player) {
    const Json card = player.Where("MedievalWarFTUE_Popup/Screen/Room/Card");
    const Json castles = player.Where("MedievalWarFTUE_Popup/Screen/Room/Card/Body/Castles");
    const double padding = card[2].AsDouble() * 56 / 712 - 2;
    const auto left = [](const Json& rect) { return rect[0].AsDouble(); };
    const auto right = [](const Json& rect) { return rect[0].AsDouble() + rect[2].AsDouble(); };
    EXPECT_GE(left(castles) - left(card), padding)
        << castles.ToString() << " in " << card.ToString();
    EXPECT_GE(right(card) - right(castles), padding)
        << castles.ToString() << " in " << card.ToString();
  }

  /// From the hill, the gems' rules closed, an attack on the first rival with a hand dealt to win,
  /// up to its table's search: the war's table looks for a rival player first.
  void AttackTheFirstRivalWithAWonHand(Player& player) {
    while (player.Sees("PopupGemsRules")) {
      player.Tap("PopupGemsRules/Close");
      ++rulesClosed;
      player.Step(1);
    }
    player.Tap("MedievalWarPanel/Attack");
    player.WaitFor("MedievalWarMatchStartOverlay/Rivals/Rival_0");
    player.Tap("MedievalWarMatchStartOverlay/Rivals/Rival_0");
    player.Step(1);
    player.Do("deal 2");
    player.Tap("MedievalWarMatchStartOverlay/Play");
    player.WaitFor("JoinRoomSpinner");
  }

  /// Through the steps of the war's tour that are open now.
  void PastTheTour(Player& player) {
    for (int shown = 0; shown < 6; ++shown) {
      if (player.Sees(kTourRepair)) {
        // The step of a castle being mended ends on its own button, which leads to the repair's
        // countdown.
        player.Tap(kTourRepair);
        player.WaitFor("RepairInProgressPopup/Close");
        player.Step(1);
        player.Tap("RepairInProgressPopup/Close");
        player.WaitUntilGone("RepairInProgressPopup");
      } else if (player.Sees("MedievalWarFTUE_Popup")) {
        player.Shot("/tmp/medieval_war_ftue.png");
        ExpectCastlesWithinTheCard(player);
        player.Tap("MedievalWarFTUE_Popup/Next");
      } else if (player.Sees("MedievalWarDragonAttackInfoScroll")) {
        player.Shot("/tmp/medieval_war_dragon_info.png");
        player.Tap("MedievalWarDragonAttackInfoScroll/Ok");
      } else if (player.Sees("PopupGemsRules")) {  // once an event, by itself
        player.Tap("PopupGemsRules/Close");
        ++rulesClosed;
      } else {
        break;
      }
      player.Step(1);
    }
  }

  /// Back from the hill, once the gems' rules that come by themselves are closed, leads home.
  static void ExpectBackFromTheHillLeadsHome(Player& player) {
    player.Step(2);
    while (player.Sees("PopupGemsRules")) {
      player.Tap("PopupGemsRules/Close");
      player.Step(1);
    }
    player.Back();
    player.WaitFor("New Home");
    player.Step(2);
    EXPECT_THAT(player.Screen()["panels"].ToString(),
                testing::Not(testing::HasSubstr("MedievalWar")));
  }

  /// Opens the gems' rules over the hill, unless they came by themselves; returns the panels then.
  static std::string OpenTheGemsRules(Player& player) {
    if (!player.Sees("PopupGemsRules")) {  // it comes by itself once an event
      player.Tap("GemsRules");
      player.WaitFor("PopupGemsRules");
      player.Step(1);
    }
    return R"(["MedievalWarPanel","PopupGemsRules"])";
  }

  /// From the war's panel to its chat.
  void OpenChat(Player& player) {
    player.Tap("MedievalWarPanel/Chat");
    player.WaitFor("MedievalWarChatPanel");
    player.Step(1);
  }

  static void Write(Player& player, const std::string& text) {
    player.Tap("MedievalWarChatPanel/InputRow/Input");
    player.Type(text);
    player.Enter();
    player.Step(2);
  }

  /// From home to the war's end screen.
  void ToTheEnd(Player& player) {
    player.Do("war-popups off");
    player.WaitFor("New Home");
    player.Tap("medievalWar");
    player.WaitFor("MedievalWarVisibilityPanel");
    player.WaitFor("EventEnd/Ranking/Rank_1");
    player.Step(1);
  }

  /// With Bruno at home, Carla founds "I Falchi", which her game learns of at its next start, and
  /// which the server puts in the round of Anna's club: `id` is its id.
  void FoundTheFalchi(Player& carla, std::string& id) {
    bruno.StartAtHome();
    carla.StartAtHome();
    const Json created = club_journeys::Call(
        carla, "Club_Create",
        Json::Object({{"data", Json::Object({{"name", "I Falchi"}, {"open", true}})}}));
    ASSERT_EQ(created["operationCompleted"], true) << created.ToString();
    id = created["club"]["id"].AsString();
    carla.Kill();  // the game learns of its club at the next open-app
    carla.StartAtHome();
    Status(carla);
  }

  Online online;
  Player& anna = online[0];
  Player& bruno = online[1];
  std::string clubId;
  std::string clubName = "I Lupi";
  std::string firstClock = kTuesday;
  /// The gems' rules that came by themselves and were closed on the way.
  int rulesClosed = 0;
};

TEST_F(MedievalWarJourney, AtTheEndTheRankedChestIsPaidOnceAndOnlyToWhoFoughtEnough) {
  bruno.StartAtHome();
  const std::string rival = Rival(Status(anna));
  ASSERT_FALSE(rival.empty());
  for (const char* match : {"war-anna-1", "war-anna-2", "war-anna-3"}) Attack(anna, rival, match);
  Attack(bruno, rival, "war-bruno-1");  // under the threshold of three
  EXPECT_EQ(Status(anna)["player"]["totalPoints"].AsInt(), 3);

  // Sunday 20:00: the war is over and its end shows until Monday noon.
  anna.Skip(TimeSpan::FromHours(24 * 5 + 11) + TimeSpan::FromMinutes(1));
  const Json ended = Status(anna);
  ASSERT_EQ(ended["warStatus"].AsString(), "Ended") << ended.ToString();
  ToTheEnd(anna);
  anna.Shot("/tmp/medieval_war_end.png");
  for (int rank = 1; rank <= 4; ++rank) {
    EXPECT_TRUE(anna.Sees(Format("EventEnd/Ranking/Rank_{0}", rank)));
  }
  EXPECT_EQ(anna.Text("EventEnd/Ranking/Rank_1/Rank"), "1");
  EXPECT_TRUE(anna.Sees("EventEnd/EventEnd/Timer")) << "beside her chest";
  EXPECT_FALSE(anna.Sees("EventEnd/ShowingEnds")) << "one countdown";
  const int64_t chest = ChestCoins(ended);
  ASSERT_GT(chest, 0);
  const int64_t coins = Coins(anna);
  anna.Tap("EventEnd/Redeem");
  anna.WaitFor("ChestRedeemPanel");
  anna.Step(1);
  anna.Shot("/tmp/medieval_war_chest.png");
  // The answer is lost and the game killed in the middle of the chest: paid all the same, once.
  anna.Do("lose RedeemReward");
  anna.Tap("Stage");
  anna.Step(2);
  anna.Kill();
  anna.StartAtHome();
  EXPECT_TRUE(Status(anna)["player"]["redeemed"].AsBool());
  EXPECT_EQ(Coins(anna), coins + chest);
  EXPECT_FALSE(RedeemAgain(anna)) << "paid once";
  EXPECT_EQ(Coins(anna), coins + chest);

  // Bruno attacked once: the end shows him the ranking, without a chest.
  const int64_t brunos = Coins(bruno);
  ToTheEnd(bruno);
  bruno.Shot("/tmp/medieval_war_end_excluded.png");
  EXPECT_TRUE(bruno.Sees("EventEnd/CannotRedeem"));
  EXPECT_FALSE(bruno.Sees("EventEnd/Redeem"));
  EXPECT_FALSE(RedeemAgain(bruno));
  EXPECT_EQ(Coins(bruno), brunos);

  // With the ladder open below it, the ranking keeps its size: its lines do not run into each
  // other.
  bruno.Tap("IntermediatePrizes/Head/Toggle");
  bruno.Step(1);
  const Json last = bruno.Where("EventEnd/Ranking/Rank_4/Emblem");
  const Json message = bruno.Where("EventEnd/CannotRedeem");
  const Json card = bruno.Where("EventEnd/EventEnd");
  ASSERT_TRUE(message.IsArray() && last.IsArray() && card.IsArray());
  EXPECT_GT(message[3].AsDouble(), 0) << "squeezed, its words overflow";
  EXPECT_GE(message[1].AsDouble(), last[1].AsDouble() + last[3].AsDouble());
  EXPECT_LE(message[1].AsDouble() + message[3].AsDouble(), card[1].AsDouble() + card[3].AsDouble());
}

// The chest whose answer is lost was paid all the same: it opens on the prizes of the club's rank,
// with no toast and no tap refused, and the end offers it no more.
TEST_F(MedievalWarJourney, AChestWhoseAnswerIsLostOpensOnTheRanksPrizesPaidOnce) {
  for (const char* text : {"RedeemReward", "Request timeout"}) anna.Expect(text);
  const std::string rival = Rival(Status(anna));
  ASSERT_FALSE(rival.empty());
  for (const char* match : {"war-anna-1", "war-anna-2", "war-anna-3"}) Attack(anna, rival, match);
  anna.Skip(TimeSpan::FromHours(24 * 5 + 11) + TimeSpan::FromMinutes(1));
  const Json ended = Status(anna);
  ASSERT_EQ(ended["warStatus"].AsString(), "Ended") << ended.ToString();
  // The wins opened a new table, which home celebrates first.
  anna.Step(2);
  if (anna.Sees("UnlockTablePopup")) anna.Tap("UnlockTablePopup/Close");
  anna.WaitUntilGone("UnlockTablePopup");
  ToTheEnd(anna);
  const int64_t chest = ChestCoins(ended);
  const int64_t coins = Coins(anna);
  ASSERT_TRUE(RedeemTheChestWithItsAnswerLost(anna, "EventEnd/Redeem", Format("{0:n0}", chest)));
  EXPECT_EQ(Coins(anna), coins + chest);
  EXPECT_FALSE(RedeemAgain(anna)) << "paid once";
}

// Anna's clock goes around the end of the war whose chest her club won, her game started again at
// each stop: an hour before it, a week on, a day back, an hour after it, a day back into the war
// and a week on. Wherever the chest is taken, on the war's end screen or by the server as the war
// closes, it is paid once, and no stop offers it again.
TEST_F(MedievalWarJourney, AClockThatGoesAWeekOnAndADayBackPaysTheChestOnce) {
  const std::string rival = Rival(Status(anna));
  ASSERT_FALSE(rival.empty());
  for (const char* match : {"war-anna-1", "war-anna-2", "war-anna-3"}) Attack(anna, rival, match);
  std::string ends;
  const Json events = club_journeys::Call(anna, "OpenApp")["unifiedSpecialEvents"];
  for (const Json& event : events.Items()) {
    // The first is the war of now; the next ones follow.
    if (event["eventType"] == "medievalWar" && ends.empty()) {
      ends = event["visible"]["end"].AsString();
    }
  }
  ASSERT_FALSE(ends.empty());
  const int64_t coins = Coins(anna);
  int64_t held = coins;
  int64_t chest = 0;
  const std::string paid = AroundTheRoundsEnd(anna, DateTime::Parse(ends).ToUniversalTime(), [&] {
    // The chest of the war's end, before the next war's round.
    if (chest == 0) chest = ChestCoins(Status(anna));
    // The club's division round ends with the war's week: its popup and chest come first, and
    // are not the war's.
    held += club_journeys::TakeTheDivisionsPopup(anna);
    anna.Do("war-popups off");
    if (anna.CanTap("medievalWar")) {
      anna.Tap("medievalWar");
      anna.Step(3);
      PastTheTour(anna);
      // The end screen, while the war's end shows.
      for (int wait = 0; wait < 10 && anna.Sees("MedievalWarVisibilityPanel") &&
                         !anna.Sees("EventEnd/Ranking/Rank_1");
           ++wait) {
        anna.Step(1);
      }
      if (anna.Sees("EventEnd/Redeem")) {
        anna.Tap("EventEnd/Redeem");
        OpenTheChest(anna);
      }
    }
    const int64_t now = Coins(anna);
    return std::exchange(held, now) != now;
  });
  EXPECT_EQ(std::ranges::count(paid, ';'), 1) << "paid" << paid;
  ASSERT_GT(chest, 0);
  EXPECT_EQ(Coins(anna), coins + chest) << "paid" << paid;
}

// Bruno's game moves the server's clock past the war's showing, to the Monday evening before the
// next war is shown, while Anna's game, its clock still in the war, has its window open: the war's
// screen says that the siege is over, and home's button that it has ended, where the screen counted
// down to the window's end and told her that her club took no part.
TEST_F(MedievalWarJourney, AWarTheServerNoLongerShowsIsOverWhileTheWindowIsStillOpen) {
  bruno.StartAtHome();
  bruno.Do("clock 2030-01-14T18:00:00.0000000Z");
  ASSERT_EQ(Status(bruno)["warStatus"], Json(""));
  bruno.Kill();
  anna.Do("war-popups off");
  anna.Tap("medievalWar");
  anna.Step(3);
  PastTheTour(anna);
  anna.WaitFor("MedievalWarVisibilityPanel");
  anna.Step(30);
  EXPECT_TRUE(anna.Sees("EventBegin/Over"));
  for (const char* reason : {"EventBegin/NoTeamSize", "EventBegin/Regular", "EventBegin/Timer"}) {
    EXPECT_FALSE(anna.Sees(reason)) << reason;
  }
  anna.Do("open New Home");
  anna.WaitFor("New Home");
  anna.Step(5);
  EXPECT_TRUE(anna.Sees("medievalWar"));
  EXPECT_NE(anna.Text("medievalWar").find("Ended"), std::string::npos) << anna.Text("medievalWar");
}

// The hill asked for from home, while the network holds the war's answer back and the game starts
// again in place (as a reconnection or a division's end starts it): the answer lands in the new
// start, which stays at home, and what the old start's screens were is left alone.
TEST_F(MedievalWarJourney, AHillAskedForJustBeforeARestartInPlaceLeavesTheNewStartAtHome) {
  anna.Do("war-popups off");
  anna.WaitFor("New Home");
  anna.Do("late MedievalWar_GetStatus");
  anna.Tap("medievalWar");
  anna.Step(0.5);
  anna.Do("reset");
  anna.Do("home");
  anna.Do("heal");
  anna.Step(3);
  EXPECT_TRUE(IsAtHome(anna)) << anna.Screen()["panels"].ToString();
  EXPECT_FALSE(anna.Sees("MedievalWarPanel"));
}

/// A war shown from the Monday noon before its siege, which starts at midnight; the club's clock a
/// minute and a half before it.
class MedievalWarStart : public MedievalWarJourney {
 protected:
  MedievalWarStart()
      : MedievalWarJourney(2, 10, false, "", false, false, R"({"type": "schedule",
          "name": "medievalWar", "serverOnly": true, "content": {"eventType": "medievalWar",
          "idPrefix": "medievalWar", "customData": "default", "anchor": "2024-01-01T00:00:00Z",
          "period": "7d", "visible": {"start": "12h", "end": "7d12h"},
          "active": {"start": "1d", "end": "6d20h"}, "enabled": true}})") {
    firstClock = "clock 2030-01-07T23:58:30.0000000Z";
  }
};

// The war's screen counts down to the siege's start, and at its start opens the hill, where it
// stood at 00:00 until the player left it.
TEST_F(MedievalWarStart, TheScreenThatCountsToTheSiegeOpensTheHillAtItsStart) {
  anna.Do("war-popups off");
  anna.WaitFor("New Home");
  anna.Tap("medievalWar");
  anna.WaitFor("MedievalWarVisibilityPanel");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("EventBegin/Timer/StartLabel"));
  anna.Step(60);
  EXPECT_TRUE(anna.Sees("MedievalWarVisibilityPanel")) << "still counting";
  anna.Step(45);
  anna.WaitFor("MedievalWarPanel");
  anna.Step(3);
  PastTheTour(anna);
  EXPECT_TRUE(anna.Sees("MedievalWarPanel"));
  EXPECT_FALSE(anna.Sees("MedievalWarVisibilityPanel"));
  // The countdown was the way in, not a place to come back to.
  ExpectBackFromTheHillLeadsHome(anna);
}

/// The Monday evening before the war's Tuesday, in the hours before its siege, when the members of
/// its clubs are given their free bombs.
class MedievalWarBroadcast : public MedievalWarJourney {
 protected:
  MedievalWarBroadcast() { firstClock = "clock 2030-01-07T19:00:00.0000000Z"; }

  /// The reward ids of the broadcasts that the server gave, to the player and to the others.
  List<std::string> RewardIds(const std::string& userId, bool own) {
    return kills::Texts(
        online.server.DatabaseFile(),
        Format("SELECT reward_id FROM mw_broadcasts WHERE user_id {0} ?", own ? "=" : "!="),
        {userId});
  }
  bool Redeems(Player& player, const std::string& rewardId) {
    return club_journeys::Call(player, "RedeemReward",
                               Json::Object({{"reward", rewardId}}))["Redeemed"] == Json(true);
  }
};

/// The same, whose game logs its calls to the server.
class MedievalWarBroadcastLogged : public MedievalWarBroadcast {
 protected:
  LoggedCalls logged{{&anna}};
};

// The broadcast's row tapped twice in one frame, and again at every frame as its scroll comes in:
// the scroll opens once and the row is read once, where the taps of one frame read it twice.
TEST_F(MedievalWarBroadcastLogged, ItsRowTappedAgainAndAgainIsReadOnce) {
  anna.Step(2);
  anna.Tap("Inbox");
  anna.WaitFor("MedievalWarBroadcastNotification/Positive");
  anna.Step(1);
  anna.Do("tap-now MedievalWarBroadcastNotification/Positive");
  anna.Do("tap-now MedievalWarBroadcastNotification/Positive");
  for (int frame = 0; frame < 30; ++frame) {
    anna.Do("frame");
    anna.Try("tap-now MedievalWarBroadcastNotification/Positive");
  }
  anna.WaitFor("MedievalWarBroadcastPopup/Redeem");
  anna.Step(2);
  EXPECT_EQ(anna.LogLinesWith({"SEND: id:Notifications_ReadNotification"}), 1);
  EXPECT_EQ(anna.LogLinesWith({"Cannot go to"}), 0) << "the scroll opened again";
}

// The siege's broadcast waits in the inbox and opens over home as the broadcasts do, with its
// bombs and coins; its bombs count up on home's bar from those held before. It pays once, and
// neither a replay, another member's id nor a made-up one pays again. A redeem whose answer does
// not come, or that the server refuses, says so and keeps it.
TEST_F(MedievalWarBroadcast, TheSiegesBombsOpenAtHomeAndArePaidOnceEvenWhenARedeemFails) {
  anna.Step(2);
  const int64_t coins = anna.Balance();
  anna.Tap("Inbox");
  anna.WaitFor("MedievalWarBroadcastNotification");
  EXPECT_EQ(anna.Text("MedievalWarBroadcastNotification/Description"), "FREE AMMUNITION!");
  anna.Do("broadcast-popups on");
  anna.Back();
  anna.WaitFor("MedievalWarBroadcastPopup/Redeem");
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/shots/war-broadcast-720x1280-en.png");
  EXPECT_EQ(anna.Text("MedievalWarBroadcastPopup/Title"), "FREE AMMUNITION!");
  EXPECT_EQ(anna.Text("MedievalWarBroadcastPopup/Content"),
            "The medieval siege is about to begin: here is some free ammunition to start the "
            "event well!");
  EXPECT_EQ(anna.Text("MedievalWarBroadcastPopup/Prizes/Bombs"), "5");
  EXPECT_EQ(anna.Text("MedievalWarBroadcastPopup/Prizes/Coins"), "500");
  EXPECT_FALSE(anna.Sees("MedievalWarBroadcastPopup/Prizes/Tokens"));

  // The bar's bombs go from 10 to 15 as they land, never ahead of them.
  EXPECT_EQ(anna.Text("TopBarBombs"), "10/30");
  anna.Tap("MedievalWarBroadcastPopup/Redeem");
  List<std::string> shown;
  for (int frame = 0; frame < 40; ++frame) {
    anna.Step(0.1);
    if (const auto text = anna.Text("TopBarBombs"); shown.IsEmpty() || shown.Last() != text) {
      shown.Add(text);
    }
  }
  EXPECT_EQ(shown.First(), "10/30") << Join(" ", shown);
  EXPECT_EQ(shown.Last(), "15/30") << Join(" ", shown);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << Join(" ", shown);
  EXPECT_FALSE(anna.Sees("MedievalWarBroadcastPopup"));
  EXPECT_TRUE(anna.WaitForBalance(coins + 500));
  anna.Tap("Inbox");
  anna.WaitFor("NotificationPanel");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("MedievalWarBroadcastNotification")) << "paid, it leaves the inbox";
  anna.Back();

  // A replay, Bruno's id, a made-up one: nothing.
  const std::string annaId = UserId(anna);
  ASSERT_EQ(RewardIds(annaId, true).Count(), 1);
  ASSERT_EQ(RewardIds(annaId, false).Count(), 1) << "Bruno's";
  const std::string annas = RewardIds(annaId, true)[0];
  const std::string brunos = RewardIds(annaId, false)[0];
  EXPECT_FALSE(Redeems(anna, annas));
  EXPECT_FALSE(Redeems(anna, brunos));
  EXPECT_FALSE(Redeems(anna, "MedievalWarBroadcast.made-up"));
  anna.Step(2);
  EXPECT_EQ(anna.Balance(), coins + 500);
  EXPECT_EQ(anna.Text("TopBarBombs"), "15/30");
  anna.Kill();

  // Bruno's waited for him. Its answer does not come: the scroll says so and closes, and the
  // broadcast stays.
  bruno.StartAtHome();
  bruno.Step(2);
  const int64_t brunoCoins = bruno.Balance();
  bruno.Tap("Inbox");
  bruno.Tap("MedievalWarBroadcastNotification/Positive");
  bruno.WaitFor("MedievalWarBroadcastPopup/Redeem");
  bruno.Step(1);
  kills::ExpectTheNetworkToFail(bruno);
  bruno.Do("fail RedeemReward");
  bruno.Tap("MedievalWarBroadcastPopup/Redeem");
  EXPECT_THAT(bruno.ToastsWithin(3),
              testing::HasSubstr("YOU NEED A STABLE CONNECTION TO COLLECT THE PRIZE."));
  bruno.WaitUntilGone("MedievalWarBroadcastPopup");
  bruno.Do("heal");
  bruno.WaitFor("MedievalWarBroadcastNotification/Positive");

  // Paid by a call of its own while its scroll is open again, the scroll's redeem is refused,
  // says so, and pays nothing more.
  bruno.Tap("MedievalWarBroadcastNotification/Positive");
  bruno.WaitFor("MedievalWarBroadcastPopup/Redeem");
  bruno.Step(4);
  EXPECT_TRUE(Redeems(bruno, brunos));
  bruno.Tap("MedievalWarBroadcastPopup/Redeem");
  EXPECT_THAT(bruno.ToastsWithin(3),
              testing::HasSubstr("YOU NEED A STABLE CONNECTION TO COLLECT THE PRIZE."));
  bruno.WaitUntilGone("MedievalWarBroadcastPopup");
  bruno.Back();
  bruno.Step(2);
  EXPECT_TRUE(bruno.WaitForBalance(brunoCoins + 500, 10));
  EXPECT_EQ(bruno.Text("TopBarBombs"), "15/30");
}

// The scroll's redeem on its way keeps the scroll up: Back leaves it no sooner than the answer,
// which then closes it, paid once, with nothing logged of a scroll that had gone.
TEST_F(MedievalWarBroadcast, AScrollWhoseRedeemIsOnItsWayStaysUntilTheAnswerClosesIt) {
  anna.Step(2);
  const int64_t coins = anna.Balance();
  anna.Tap("Inbox");
  anna.Tap("MedievalWarBroadcastNotification/Positive");
  anna.WaitFor("MedievalWarBroadcastPopup/Redeem");
  anna.Step(1);
  anna.Do("late RedeemReward 1");
  anna.Tap("MedievalWarBroadcastPopup/Redeem");
  anna.Step(1);
  anna.Back();
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("MedievalWarBroadcastPopup")) << "kept until the redeem answers";
  // Its wait shows on the scroll's button, with no spinner over the castle and the prizes.
  EXPECT_TRUE(anna.Sees("MedievalWarBroadcastPopup/Redeem/Wait/Spinner"));
  EXPECT_FALSE(anna.Sees("LoadingScreen"));
  anna.Shot("/tmp/tresk/build/shots/war-broadcast-redeeming-720x1280-en.png");
  anna.Do("heal");
  // Taps as the answer comes and the scroll rolls up redeem nothing more.
  for (int frame = 0; frame < 40 && anna.Sees("MedievalWarBroadcastPopup"); ++frame) {
    anna.Try("tap-now MedievalWarBroadcastPopup/Redeem");
    anna.Do("frame");
  }
  EXPECT_EQ(anna.ToastsWithin(2), "");
  anna.WaitUntilGone("MedievalWarBroadcastPopup");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("MedievalWarBroadcastNotification")) << "paid, it leaves the inbox";
  anna.Back();
  EXPECT_TRUE(anna.WaitForBalance(coins + 500));
  EXPECT_EQ(anna.Text("TopBarBombs"), "15/30");
}

/// Carla founds "I Falchi", a club of the same division, which the round sets against "I Lupi".
class MedievalWarChat : public MedievalWarJourney {
 protected:
  MedievalWarChat() : MedievalWarJourney(3) {}
  Player& carla = online[2];
};

TEST_F(MedievalWarChat, ALineReachesTheOwnClubAndTheRivalsInTheirOwnTemplates) {
  std::string carlas;
  ASSERT_NO_FATAL_FAILURE(FoundTheFalchi(carla, carlas));
  bool rivals = false;
  const Json round = Status(anna)["round"];
  for (const auto& team : round["teams"].Items()) {
    rivals = rivals || team["clubId"].AsString() == carlas;
  }
  ASSERT_TRUE(rivals) << "the two clubs meet in one round";

  OpenWar(bruno);
  OpenChat(bruno);
  OpenWar(anna);
  OpenChat(anna);
  Write(anna, "All'assalto!");
  anna.WaitFor("Messages/CHAT_ME/Bubble/Text");
  EXPECT_EQ(anna.Text("Messages/CHAT_ME/Bubble/Text"), "All'assalto!");
  EXPECT_EQ(anna.Text("Messages/CHAT_ME/Head/Name").find("$GUEST$"), std::string::npos);

  // Bruno's open chat hears it in his club's own template.
  bruno.WaitFor("Messages/CHAT_ME/Bubble/Text");
  EXPECT_EQ(bruno.Text("Messages/CHAT_ME/Bubble/Text"), "All'assalto!");

  OpenWar(carla);
  OpenChat(carla);
  Write(carla, "Vi aspettiamo");
  bruno.WaitFor("Messages/CHAT_OTHER/Bubble/Text");
  bruno.Step(1);
  bruno.Shot("/tmp/medieval_war_chat.png");
  EXPECT_EQ(bruno.Text("Messages/CHAT_OTHER/Bubble/Text"), "Vi aspettiamo");
  EXPECT_EQ(carla.Text("Messages/CHAT_OTHER/Bubble/Text"), "All'assalto!")
      << "the rival reads the club's line in the other template";
}

/// The size and language that a siege's end is seen in.
struct WarLook {
  std::string size;
  std::string language;
  friend void PrintTo(const WarLook& look, std::ostream* out) {
    *out << look.size << " " << look.language;
  }
};

/// Carla's "I Falchi" meets "I Lupi" in a round whose bot clubs stand still, so that the castles'
/// health is what the two clubs' attacks leave, and the war is seen in the look of the parameter.
class MedievalWarTie : public MedievalWarJourney, public testing::WithParamInterface<WarLook> {
 protected:
  MedievalWarTie()
      : MedievalWarJourney(3, 10, false, "", false, false, "", GetParam().size,
                           GetParam().language) {
    const std::string rules = ReadFile(JoinPath(
        ExecutableDirectory(), "../assets/server/config/club_wars/medieval_war_rules.json"));
    online.server.Kill();
    online.server.WriteConfig(
        "medieval_war_rules.json",
        Replace(rules, R"("botAttackMinutes": 240)", R"("botAttackMinutes": 100000)"));
    online.server.Start();
  }

  /// Carla's club, founded in the round of Anna's, and the round's two bot clubs.
  void FoundCarlasClub() {
    ASSERT_NO_FATAL_FAILURE(FoundTheFalchi(carla, carlas));
    const Json status = Status(anna);
    for (const auto& team : status["round"]["teams"].Items()) {
      const std::string id = team["clubId"].AsString();
      if (id != clubId && id != carlas) bots.Add(id);
    }
    ASSERT_EQ(bots.Count(), 2) << "the two clubs meet in one round";
  }

  /// Each of `targets` attacked once by `player`, won.
  void AttackAll(Player& player, const List<std::string>& targets) {
    int match = 0;
    for (const auto& target : targets) {
      Attack(player, target, Format("war-{0}-{1}", &player == &anna ? "anna" : "carla", ++match));
    }
  }

  /// The ranks of the round's clubs, as the server lists them, in the order of the rows.
  static List<int> Ranks(const Json& status) {
    List<int> ranks;
    for (const auto& team : status["round"]["teams"].Items()) ranks.Add(team["rank"].AsInt());
    return ranks.OrderBy([](int rank) { return rank; });
  }

  /// `player`'s end seen, pictured as `name`, and its chest opened: the rows hold the ranks, the
  /// title and message are a winner's or a loser's, and the chest pays `coins`, once.
  void SeeTheEndAndTakeTheChest(Player& player, const std::string& name, const List<int>& ranks,
                                bool victory, int64_t coins) {
    const std::string shots = Format("/tmp/tresk/build/shots/war-end-{0}-{1}-{2}", name,
                                     GetParam().size, GetParam().language);
    const int64_t before = Coins(player);
    ToTheEnd(player);
    player.Shot(shots + ".png");
    for (int row = 0; row < ranks.Count(); ++row) {
      EXPECT_EQ(player.Text(Format("EventEnd/Ranking/Rank_{0}/Rank", row + 1)),
                std::to_string(ranks[row]));
    }
    EXPECT_EQ(player.Sees("EventEnd/Victory"), victory);
    EXPECT_EQ(player.Sees("EventEnd/Defeat"), !victory);
    EXPECT_FALSE(player.Sees("EventEnd/DefeatMessage")) << "the chest is still to take";
    EXPECT_TRUE(player.Sees("EventEnd/Timer"));
    player.Tap("EventEnd/Redeem");
    player.WaitFor("ChestRedeemPanel");
    player.Step(1);
    player.Tap("Stage");
    player.Step(3);
    player.Shot(shots + "-chest.png");
    EXPECT_EQ(Coins(player), before + coins);
    for (int frame = 0; frame < 40 && player.Sees("ChestRedeemPanel"); ++frame) {
      if (player.CanTap("ChestRedeemPanel/Next")) player.Tap("ChestRedeemPanel/Next");
      if (player.CanTap("ChestRedeemPanel/Collect")) player.Tap("ChestRedeemPanel/Collect");
      player.Step(0.25);
    }
    player.WaitUntilGone("ChestRedeemPanel");
    player.Step(1);
    player.Shot(shots + "-after.png");
    // Taken, the chest leaves the title, and a loser's message in its place.
    EXPECT_EQ(player.Sees("EventEnd/Victory"), victory);
    EXPECT_EQ(player.Sees("EventEnd/DefeatMessage"), !victory);
    EXPECT_FALSE(player.Sees("EventEnd/Redeem"));
    EXPECT_FALSE(player.Sees("EventEnd/Timer"));
    EXPECT_FALSE(RedeemAgain(player)) << "paid once";
    EXPECT_EQ(Coins(player), before + coins);
  }

  /// Sunday 20:00: the war is over and its end shows until Monday noon.
  void ToTheWarsEnd() {
    anna.Skip(TimeSpan::FromHours(24 * 5 + 11) + TimeSpan::FromMinutes(1));
    ASSERT_EQ(Status(anna)["warStatus"].AsString(), "Ended");
  }

  Player& carla = online[2];
  std::string carlas;
  List<std::string> bots;
};

// Two castles tie above two that tie below: Carla's club shares the first rank, and she wins its
// chest; Anna's shares the third, and she is paid the third's chest under the defeat's title.
TEST_P(MedievalWarTie, TwoClubsOfEqualHealthShareTheirRankAndItsChest) {
  FoundCarlasClub();
  ASSERT_EQ(bots.Count(), 2);
  AttackAll(anna, {bots[0], bots[0], carlas});
  AttackAll(carla, {clubId, clubId, bots[1]});
  ToTheWarsEnd();
  EXPECT_EQ(Ranks(Status(anna)), List<int>({1, 1, 3, 3}));
  SeeTheEndAndTakeTheChest(anna, "tied-third", {1, 1, 3, 3}, false, 2000);
  SeeTheEndAndTakeTheChest(carla, "tied-first", {1, 1, 3, 3}, true, 5000);
}

// Every castle of the round ends at the same health: all four clubs are first, and Anna wins the
// first rank's chest.
TEST_P(MedievalWarTie, FourClubsOfEqualHealthAreAllFirst) {
  FoundCarlasClub();
  ASSERT_EQ(bots.Count(), 2);
  AttackAll(anna, {carlas, carlas, bots[0], bots[0]});
  AttackAll(carla, {clubId, clubId, bots[1], bots[1]});
  ToTheWarsEnd();
  EXPECT_EQ(Ranks(Status(anna)), List<int>({1, 1, 1, 1}));
  SeeTheEndAndTakeTheChest(anna, "all-first", {1, 1, 1, 1}, true, 5000);
}

INSTANTIATE_TEST_SUITE_P(Looks, MedievalWarTie,
                         testing::Values(WarLook{"450x800", "it"}, WarLook{"1080x2400", "en"}),
                         [](const testing::TestParamInfo<WarLook>& info) {
                           return Replace(info.param.size, "x", "By") + "_" + info.param.language;
                         });

TEST_F(MedievalWarJourney, TheChatAndTheLogMarkOnlyWhatIsUnread) {
  bruno.StartAtHome();
  const auto backToTheWar = [](Player& player) {
    player.Back();
    player.WaitFor("MedievalWarPanel");
    player.Step(2);
  };
  OpenWar(anna);
  OpenWar(bruno);
  EXPECT_FALSE(anna.Sees("MedievalWarPanel/Actions/Chat/Mark")) << "an empty room";
  EXPECT_FALSE(anna.Sees("MedievalWarPanel/Actions/Log/Mark")) << "an empty log";
  OpenChat(anna);
  Write(anna, "All'assalto!");
  backToTheWar(anna);
  EXPECT_FALSE(anna.Sees("MedievalWarPanel/Actions/Chat/Mark")) << "her own line, read";
  // Her mate's open panel marks the line until he has read it.
  bruno.WaitFor("MedievalWarPanel/Actions/Chat/Mark");
  OpenChat(bruno);
  backToTheWar(bruno);
  EXPECT_FALSE(bruno.Sees("MedievalWarPanel/Actions/Chat/Mark")) << "read";
}

// The next week's round has an empty log: its button is not marked as if it held news, though
// the last entry she read was last week's, neither before nor after she has looked at it.
TEST_F(MedievalWarJourney, ANewRoundsEmptyLogIsNotMarked) {
  const auto lookAtTheLog = [this](Player& player) {
    player.Step(2);
    PastTheTour(player);
    while (player.Sees("PopupGemsRules")) {
      player.Tap("PopupGemsRules/Close");
      player.Step(1);
    }
    player.Tap("MedievalWarPanel/Actions/Log");
    player.WaitFor("MedievalWarLogPanel");
    player.Step(2);
    player.Back();
    player.WaitFor("MedievalWarPanel");
    player.Step(2);
  };
  std::string rival;
  const Json round = Status(anna)["round"];
  for (const auto& team : round["teams"].Items()) {
    if (team["clubId"].AsString() != clubId) rival = team["clubId"].AsString();
  }
  Attack(anna, rival, "week-1");
  OpenWar(anna);
  lookAtTheLog(anna);
  EXPECT_FALSE(anna.Sees("MedievalWarPanel/Actions/Log/Mark")) << "last week's entry, read";
  for (int back = 0; back < 3 && !anna.Sees("New Home"); ++back) {
    anna.Back();  // the ladder's open drawer first
    anna.Step(2);
  }
  anna.WaitFor("New Home");

  anna.Skip(TimeSpan::FromDays(7));
  anna.Step(2);
  while (anna.Sees("DivisionEndPopup")) {
    anna.Tap("DivisionEndPopup/Continue");
    anna.Step(2);
  }
  anna.Tap("medievalWar");
  anna.WaitFor("MedievalWarPanel");
  anna.Step(2);
  PastTheTour(anna);
  anna.Shot("/tmp/medieval_war_next_round_log.png");
  EXPECT_FALSE(anna.Sees("MedievalWarPanel/Actions/Log/Mark")) << "an empty log";
  lookAtTheLog(anna);
  EXPECT_FALSE(anna.Sees("MedievalWarPanel/Actions/Log/Mark")) << "an empty log, seen";
}

TEST_F(MedievalWarJourney, AMatesWinReachesAnOpenHillAndEveryCastleStaysInSight) {
  const auto [rival, rivalCastle] = BrunoAtHomeAndAnnaOnTheHill();
  ASSERT_FALSE(rivalCastle.empty());
  const Json own = anna.Where("Castles/OwnCastle");
  const Json hit = anna.Where(rivalCastle);

  // Bruno's win elsewhere: anna's hill hears of it and shows it where it stood.
  Attack(bruno, rival, "mate-1");
  for (int step = 0; step < 20 && anna.Text(rivalCastle + "/Health/Label") != "9,600/10,000";
       ++step) {
    anna.Step(0.5);
  }
  EXPECT_EQ(anna.Text(rivalCastle + "/Health/Label"), "9,600/10,000");
  anna.Step(2);
  anna.Shot("/tmp/medieval_war_mates_win.png");
  EXPECT_EQ(anna.Where("Castles/OwnCastle"), own);
  EXPECT_EQ(anna.Where(rivalCastle), hit);
}

// Two of Bruno's wins a moment apart, each told to Anna's open hill by a push: the answer to the
// status that the first push asked comes after the second push (held back here). The hill shows
// both hits, as the server does, and still does when it is shown again.
TEST_F(MedievalWarJourney, TwoMatesWinsAMomentApartBothReachAnOpenHill) {
  const auto [rival, castle] = BrunoAtHomeAndAnnaOnTheHill();
  ASSERT_FALSE(castle.empty());
  const std::string label = castle + "/Health/Label";

  anna.Do("late MedievalWar_GetStatus 1");
  Attack(bruno, rival, "mate-1");
  anna.Step(1);
  Attack(bruno, rival, "mate-2");
  anna.Step(1);
  anna.Do("heal MedievalWar_GetStatus");
  const auto reads = [&](const char* figure) {
    for (int step = 0; step < 12 && anna.Text(label) != figure; ++step) anna.Step(0.5);
    return anna.Text(label);
  };
  EXPECT_EQ(reads("9,200/10,000"), "9,200/10,000");
  anna.Step(2);
  EXPECT_EQ(anna.Text(label), "9,200/10,000");
  // Back from the war's chat, the hill moves its bars to the war that it holds.
  PastTheTour(anna);
  OpenChat(anna);
  anna.Back();
  anna.WaitFor("MedievalWarPanel");
  anna.Step(6);
  EXPECT_EQ(anna.Text(label), "9,200/10,000");
  EXPECT_EQ(reads("9,200/10,000"), "9,200/10,000");
}

// On a small phone, a tablet and a tall phone, in either language, the hill's four castles stand
// whole between the happy hours' banner and the buttons, within the window's sides, over which a
// tablet's row spreads: the shot flies to any of them. The war's tour, seen first at the small
// phone's size, keeps its card's padding. The prizes' ladder opens over the hill, as a drawer.
TEST_F(MedievalWarJourney, EveryCastleOfTheHillIsInViewAtEverySize) {
  ClockTo("clock 2030-01-08T13:10:00.0000000Z");
  anna.AtEverySize(
      [&](const char* size, const char* language) {
        OpenWar(anna);
        anna.WaitFor("Banner/Strip/Boost/Description");
        anna.Step(1);
        // Between the banner above and the buttons below, within the window's sides.
        const Json banner = anna.Where("MedievalWarPanel/Banner/Strip");
        const Json actions = anna.Where("MedievalWarPanel/Actions");
        const double top = banner[1].AsDouble() + banner[3].AsDouble();
        const Json view = Json::Array(
            {Json(0), Json(top), Json(std::stod(size)), Json(actions[1].AsDouble() - top)});
        const auto inside = [](const Json& inner, const Json& outer) {
          return inner[0].AsDouble() >= outer[0].AsDouble() - 0.5 &&
                 inner[1].AsDouble() >= outer[1].AsDouble() - 0.5 &&
                 inner[0].AsDouble() + inner[2].AsDouble() <=
                     outer[0].AsDouble() + outer[2].AsDouble() + 0.5 &&
                 inner[1].AsDouble() + inner[3].AsDouble() <=
                     outer[1].AsDouble() + outer[3].AsDouble() + 0.5;
        };
        for (const char* castle : {"OwnCastle", "Castle_0", "Castle_1", "Castle_2"}) {
          const Json rect = anna.Where(Format("Castles/{0}", castle));
          EXPECT_TRUE(inside(rect, view)) << size << " " << language << ": " << castle << " "
                                          << rect.ToString() << " in " << view.ToString();
        }
        // The open ladder rises from its place over the hill and the buttons, below the banner,
        // and squeezes nothing above it.
        const Json gems = anna.Where("MedievalWarPanel/Gems");
        const Json closed = anna.Where("MedievalWarPanel/Ladder/IntermediatePrizes");
        anna.Tap("IntermediatePrizes/Head/Toggle");
        anna.Step(1);
        const Json open = anna.Where("MedievalWarPanel/Ladder/IntermediatePrizes");
        EXPECT_EQ(anna.Where("MedievalWarPanel/Banner/Strip").ToString(), banner.ToString())
            << size << " " << language;
        EXPECT_EQ(anna.Where("MedievalWarPanel/Gems").ToString(), gems.ToString())
            << size << " " << language;
        EXPECT_NEAR(open[1].AsDouble() + open[3].AsDouble(),
                    closed[1].AsDouble() + closed[3].AsDouble(), 1)
            << size << " " << language << ": " << open.ToString() << " from " << closed.ToString();
        EXPECT_GE(open[1].AsDouble(), top) << size << " " << language << ": " << open.ToString();
      },
      {"450x800", "768x1024", "720x1280", "1080x2400"});
}

// On a small phone, a tablet and a tall phone, in either language, under the happy hour's banner
// and after it, the hill's castles take the room that the screen leaves them: two by two where it
// is tall, four in a row over the column's sides on a tablet, where two by two stood small in the
// middle of wide empty sides. Each card is drawn at least as large as the better of the two shapes
// draws it there (on the small phone both draw it alike), and the health on it at a size that
// reads, where it was 9 px high on the small phone.
TEST_F(MedievalWarJourney, TheHillsCastlesTakeTheShapeThatShowsThemLargest) {
  struct Least {
    double card;   // px wide
    double label;  // px high
  };
  const std::map<std::string, Least> least = {
      {"450x800", {135, 11}}, {"768x1024", {177, 14}}, {"1080x2400", {480, 38}}};
  for (const char* clock :
       {"clock 2030-01-08T13:10:00.0000000Z", "clock 2030-01-08T14:10:00.0000000Z"}) {
    ClockTo(clock);
    const bool banner = std::string_view(clock).find("T13:") != std::string_view::npos;
    anna.AtEverySize([&](const char* size, const char* language) {
      OpenWar(anna);
      if (banner) anna.WaitFor("Banner/Strip/Boost/Description");
      anna.Step(1);
      PastTheTour(anna);
      const std::string where =
          Format("{0} {1} {2}", size, language, banner ? "under the banner" : "after the hour");
      EXPECT_EQ(anna.Sees("Banner/Strip/Boost"), banner) << where;
      const Json texts = anna.Screen()["texts"];
      for (const char* castle : {"OwnCastle", "Castle_0", "Castle_1", "Castle_2"}) {
        const Json rect = anna.Where(Format("Castles/{0}", castle));
        EXPECT_GE(rect[2].AsDouble(), least.at(size).card) << where << ": " << castle;
        const std::string label = Format("Castles/{0}/Health/Label", castle);
        double pixels = 0;
        for (const Json& text : texts.Items()) {
          if (text["path"].AsString().ends_with(label)) pixels = text["fontPixels"].AsDouble();
        }
        EXPECT_GE(pixels, least.at(size).label) << where << ": " << label;
      }
    });
  }
}

// Back on the hill with no prize of the ladder to take, the castles stay in sight: the ladder rises
// by itself only over a prize that waits, where it rose at every visit and hid three castles.
TEST_F(MedievalWarJourney, TheLadderRisesByItselfOnlyOverAPrizeToTake) {
  ClockTo("clock 2030-01-08T13:10:00.0000000Z");
  // A player who has been through the whole tour, its repair and its dragon too.
  for (const char* step :
       {"MEDIEVALWAR_STEP_BOMB_00", "MEDIEVALWAR_STEP_BOMB_01", "MEDIEVALWAR_STEP_ATTACK",
        "MEDIEVALWAR_STEP_ATTACK_SUCCESS_00", "MEDIEVALWAR_STEP_ATTACK_SUCCESS_01",
        "MEDIEVALWAR_STEP_DEFENSE_00", "MEDIEVALWAR_STEP_DEFENSE_01", "MEDIEVALWAR_STEP_REPAIR_00",
        "MEDIEVALWAR_STEP_REPAIR_01", "MEDIEVALWAR_STEP_INTERMEDIATE_00",
        "MEDIEVALWAR_STEP_DRAGON_00"}) {
    club_journeys::Call(anna, "Ftue_SetFtueStep", Json::Object({{"stepId", step}}));
  }
  anna.Kill();
  anna.StartAtHome();
  OpenWar(anna);
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("IntermediatePrizes/NotCompleted/Ladder")) << "no win, nothing to take";
  anna.Tap("IntermediatePrizes/Head/Toggle");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("IntermediatePrizes/NotCompleted/Ladder")) << "its toggle still opens it";
}

// In the happy hour the banner says what an attack deals and what it costs, in words that also
// read right for a cost of one bomb.
TEST_F(MedievalWarJourney, TheHappyHoursBannerSaysWhatAnAttackDealsAndCosts) {
  ClockTo("clock 2030-01-08T13:10:00.0000000Z");
  OpenWar(anna);
  anna.WaitFor("Banner/Strip/Boost/Description");
  EXPECT_EQ(anna.Text("Banner/Strip/Boost/Description"),
            "Every attack deals 800 damage! Its cost in bombs: 1");
}

// The hill stays open from before the afternoon's happy hour to after it: the banner comes as the
// hour begins, and goes at the end of its countdown.
TEST_F(MedievalWarJourney, TheHappyHoursBannerComesAndGoesOnAHillLeftOpen) {
  ClockTo("clock 2030-01-08T12:50:00.0000000Z");
  OpenWar(anna);
  const std::string banner = "Banner/Strip/Boost/Description";
  EXPECT_FALSE(anna.Sees(banner));
  anna.Skip(TimeSpan::FromMinutes(11));
  anna.Step(2);
  PastTheTour(anna);
  EXPECT_TRUE(anna.Sees(banner)) << "at 13:01";
  anna.Skip(TimeSpan::FromHours(1));
  anna.Step(2);
  PastTheTour(anna);
  EXPECT_FALSE(anna.Sees(banner)) << "at 14:01";
}

TEST_F(MedievalWarJourney, ADeveloperReplaysAHitAndAMissOnTheHillAndNothingChanges) {
  OpenWar(anna);
  EXPECT_FALSE(anna.Sees("DeveloperShots")) << "a player who is no developer";
  const std::string annaId = club_journeys::Call(anna, "OpenApp")["user"]["id"].AsString();
  anna.Kill();
  online.server.Kill();
  online.server.WriteDevelopers({annaId});
  online.server.Start();
  anna.StartAtHome();
  ClockTo(kTuesday);
  const Json before = Status(anna);
  OpenWar(anna);
  anna.Tap("TestHit");
  anna.Step(0.2);
  EXPECT_TRUE(anna.Sees("OwnCastle/Flame")) << "the shot leaves the own castle";
  bool hit = false;
  for (int step = 0; step < 20 && !hit; ++step) {
    anna.Step(0.25);
    hit = anna.Sees("Castles/Castle_0/Boom");
  }
  EXPECT_TRUE(hit) << "and lands on the first rival";
  anna.Step(3);
  anna.Tap("TestMiss");
  anna.Step(0.2);
  EXPECT_TRUE(anna.Sees("OwnCastle/Flame"));
  anna.Step(3);
  anna.Shot("/tmp/medieval_war_developer_shots.png");
  EXPECT_EQ(Status(anna)["player"], before["player"]);
  EXPECT_EQ(Status(anna)["round"]["teams"], before["round"]["teams"]);
}

TEST_F(MedievalWarJourney, AWeekOnANewRoundMeetsNewRivalsAndItsRoomCarriesTheLinesAtOnce) {
  bruno.StartAtHome();
  const Json first = Status(anna)["round"];
  const auto rivalsOf = [this](const Json& round) {
    List<std::string> rivals;
    for (const auto& team : round["teams"].Items()) {
      if (team["clubId"].AsString() != clubId) rivals.Add(team["clubId"].AsString());
    }
    return rivals;
  };
  for (Player* player : {&anna, &bruno}) {
    OpenWar(*player);
    OpenChat(*player);
  }
  Write(bruno, "Prima settimana");
  anna.WaitFor("Messages/CHAT_ME/Bubble/Text");
  for (Player* player : {&anna, &bruno}) {
    player->Back();
    player->WaitFor("MedievalWarPanel");
    player->Back();
    player->WaitFor("New Home");
  }

  // The next Tuesday: a new round, against new rivals, in a room of its own.
  anna.Skip(TimeSpan::FromDays(7));
  const Json next = Status(anna)["round"];
  EXPECT_NE(next["roundId"], first["roundId"]);
  EXPECT_NE(next["chatId"], first["chatId"]);
  EXPECT_EQ(rivalsOf(next).Count(), 3);
  for (const auto& rival : rivalsOf(next)) {
    EXPECT_FALSE(rivalsOf(first).Contains(rival)) << rival;
  }
  for (Player* player : {&anna, &bruno}) {
    player->Step(2);
    while (player->Sees("DivisionEndPopup")) {  // the club's division closed its week too
      player->Tap("DivisionEndPopup/Continue");
      player->Step(2);
    }
    player->Tap("medievalWar");
    player->WaitFor("MedievalWarPanel");
    player->Step(2);
    PastTheTour(*player);
    OpenChat(*player);
  }
  EXPECT_FALSE(anna.Sees("Messages/CHAT_ME/Bubble/Text")) << "last week's room stays behind";
  Write(bruno, "Seconda settimana");
  anna.WaitFor("Messages/CHAT_ME/Bubble/Text");
  anna.Step(1);
  anna.Shot("/tmp/medieval_war_next_round_chat.png");
  EXPECT_EQ(anna.Text("Messages/CHAT_ME/Bubble/Text"), "Seconda settimana");
}

/// Players with flour for the repairs and a gem for the time of gems.
class MedievalWarRepair : public MedievalWarJourney {
 protected:
  explicit MedievalWarRepair(const std::string& stock = R"(, "ingredients.flour": 30, "gems": 1)")
      : MedievalWarJourney(2, 10, false, stock, false, true) {}

  int OwnHp(Player& player) {
    const Json status = Status(player);
    for (const auto& team : status["round"]["teams"].Items()) {
      if (team["clubId"].AsString() == clubId) return team["castleHP"].AsInt();
    }
    return -1;
  }
  /// Anna and Bruno give five stones each, which start the repair of their castle; whether the
  /// server took every one.
  bool BothGiveTheRepairsStones() {
    for (Player* player : {&anna, &bruno}) {
      for (int stone = 0; stone < 5; ++stone) {
        const Json answer = club_journeys::Call(*player, "MedievalWar_RepairDonation");
        if (!answer["result"].AsBool()) {
          ADD_FAILURE() << "stone " << stone << " refused: " << answer.ToString();
          return false;
        }
      }
    }
    return true;
  }
  void OpenRepair(Player& player) {
    OpenWar(player);
    player.Step(1);
    PastTheTour(player);
    player.Tap("OwnCastle/Repair/Repair");
    player.WaitFor("RepairPopup");
    player.Step(1);
  }
};

// A player lost in the war's tour of a hurt castle, whose six steps each end on the same Next,
// follows it to its end and finds her way home.
TEST_F(MedievalWarRepair, TheTourOfAHurtCastleLeadsHomeThroughItsSteps) {
  online.PlayOnly({&anna});
  Status(anna);
  anna.Skip(TimeSpan::FromDays(3) + TimeSpan::FromHours(9));
  ASSERT_LT(OwnHp(anna), 6000);
  anna.Do("war-popups off");
  anna.WaitFor("New Home");
  anna.Tap("medievalWar");
  anna.WaitFor("MedievalWarFTUE_Popup");
  EXPECT_TRUE(ComeHome(anna));
}

/// A club whose name takes two lines on its castle's card.
class MedievalWarLongName : public MedievalWarRepair {
 protected:
  MedievalWarLongName() { clubName = "Asso Pigliatutto"; }
};

// At every size, the castle of a club whose name takes two lines, hurt and showing its repair's
// button, keeps its name whole within its card and above the castle: a cell counted for a name of
// one line squeezed it over the card's rim and under the castle's pennant.
TEST_F(MedievalWarLongName, AHurtCastleKeepsItsNameOnTwoLinesWholeAboveTheCastle) {
  online.PlayOnly({&anna});
  Status(anna);
  anna.Skip(TimeSpan::FromDays(3) + TimeSpan::FromHours(9));
  ASSERT_LT(OwnHp(anna), 6000);
  anna.AtEverySize([&](const char* size, const char* language) {
    // The climb of the weekend asks to be joined at home.
    anna.WaitFor("New Home");
    anna.Step(3);
    for (int popup = 0; popup < 4 && anna.Sees("AYCWJoinPopUp"); ++popup) {
      anna.Tap("AYCWJoinPopUp/Close");
      anna.Step(1);
    }
    OpenWar(anna);
    anna.Step(1);
    PastTheTour(anna);
    anna.Step(1);
    const std::string where = Format("{0} {1}", size, language);
    ASSERT_TRUE(anna.Sees("OwnCastle/Repair/Repair")) << where;
    const std::string name = "Castles/OwnCastle/Head/Name";
    const Json texts = anna.Screen()["texts"];
    for (const Json& text : texts.Items()) {
      if (text["path"].AsString().ends_with(name)) {
        EXPECT_FALSE(text["overflows"].AsBool()) << where << ": " << text.ToString();
      }
    }
    const Json card = anna.Where("Castles/OwnCastle");
    const Json head = anna.Where(name);
    const Json art = anna.Where("Castles/OwnCastle/Art");
    EXPECT_GE(head[1].AsDouble(), card[1].AsDouble()) << where << ": " << head.ToString();
    EXPECT_LE(head[1].AsDouble() + head[3].AsDouble(), art[1].AsDouble() + 0.5)
        << where << ": " << head.ToString() << " over " << art.ToString();
  });
}

// The last of the tour's steps of a castle being mended ends on its Repair button, which shows how
// long the repair still takes: its countdown stays on top of the hill.
TEST_F(MedievalWarRepair, TheTourOfARunningRepairLeadsToItsCountdown) {
  bruno.StartAtHome();
  OpenWar(anna);  // the first visit's steps and the dragon's scroll
  anna.Kill();
  anna.Skip(TimeSpan::FromDays(3) + TimeSpan::FromHours(9));
  anna.StartAtHome();
  anna.Step(2);
  if (anna.Sees("AYCWJoinPopUp/Close")) anna.Tap("AYCWJoinPopUp/Close");  // the weekend's climb
  anna.WaitUntilGone("AYCWJoinPopUp");
  ASSERT_TRUE(BothGiveTheRepairsStones());
  ASSERT_EQ(Status(anna)["round"]["teams"][0]["castleStatus"], Json("repairing"));
  bruno.Kill();
  anna.Tap("medievalWar");
  anna.WaitFor("MedievalWarFTUE_Popup");
  for (int step = 0; step < 6 && !anna.Sees(kTourRepair); ++step) {
    anna.Step(1);
    if (anna.Sees("MedievalWarFTUE_Popup/Next")) anna.Tap("MedievalWarFTUE_Popup/Next");
  }
  ASSERT_TRUE(anna.Sees(kTourRepair));
  anna.Step(1);
  anna.Tap(kTourRepair);
  anna.WaitFor("RepairInProgressPopup/Timer");
  anna.Step(4);
  EXPECT_EQ(anna.Screen()["panels"].ToString(), R"(["MedievalWarPanel","RepairInProgressPopup"])");
  EXPECT_THAT(anna.Text("RepairInProgressPopup/Timer"), testing::HasSubstr("59 m"));
}

// The repair's countdown, left open on the hill, ends on the mended castle: the popup closes and
// the hill reads the castle's new health, the castle's own countdown gone with the repair.
TEST_F(MedievalWarRepair, TheRepairsCountdownLeftOpenEndsOnTheMendedCastle) {
  bruno.StartAtHome();
  Status(anna);
  anna.Skip(TimeSpan::FromDays(3) + TimeSpan::FromHours(9));
  ASSERT_TRUE(BothGiveTheRepairsStones());
  bruno.Kill();
  anna.Do("war-popups off");
  anna.WaitFor("New Home");
  anna.Tap("medievalWar");
  anna.WaitFor("MedievalWarFTUE_Popup");
  const std::string hurt = anna.Text("OwnCastle/Health/Label");
  // The tour of a castle being mended ends on its countdown; the dragon's scroll comes after.
  for (int step = 0; step < 10 && !anna.Sees("RepairInProgressPopup/Timer"); ++step) {
    anna.Step(1);
    for (const char* tap : {kTourRepair, "MedievalWarFTUE_Popup/Next",
                            "MedievalWarDragonAttackInfoScroll/Ok", "OwnCastle/Repair/Repairing"}) {
      if (anna.CanTap(tap)) {
        anna.Try(Format("tap {0}", tap));  // the step may go by itself in between
        break;
      }
    }
  }
  anna.WaitFor("RepairInProgressPopup/Timer");
  anna.Step(1);
  anna.Skip(TimeSpan::FromHours(2));
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("RepairInProgressPopup"));
  EXPECT_NE(anna.Text("OwnCastle/Health/Label"), hurt);
  EXPECT_FALSE(anna.Sees("OwnCastle/Repair/Repairing"));
}

TEST_F(MedievalWarRepair, TheClubMendsItsCastleStoneByStoneAndAGemHealsItWhileItIsMended) {
  bruno.StartAtHome();
  Status(anna);
  // Friday evening, in the time of gems: the bots' attacks have taken the castle below 60 %.
  anna.Skip(TimeSpan::FromDays(3) + TimeSpan::FromHours(9));
  const int hurt = OwnHp(anna);
  ASSERT_LT(hurt, 6000);
  OpenRepair(anna);
  anna.Shot("/tmp/medieval_war_repair.png");
  const std::string stock = anna.Text("RepairPopup/Stock/Quantity");
  EXPECT_EQ(stock, "30");
  for (int stone = 0; stone < 4; ++stone) {
    anna.Tap("RepairPopup/Enabled/Donate");
    anna.Step(3);
  }
  const std::string after = anna.Text("RepairPopup/Stock/Quantity");
  EXPECT_NE(after, stock) << "each stone takes its flour";

  // Her fifth stone given elsewhere, the popup's is refused: the toast comes once the wait is
  // over, the popup takes taps again and the flour stays.
  ASSERT_TRUE(club_journeys::Call(anna, "MedievalWar_RepairDonation")["result"].AsBool());
  anna.Tap("RepairPopup/Enabled/Donate");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("Toast")) << "not before the wait";
  anna.WaitFor("Toast");
  anna.Shot("/tmp/medieval_war_repair_refused.png");
  EXPECT_THAT(anna.Text("Toast/Plate/Message"), testing::HasSubstr("most donations"));
  EXPECT_TRUE(anna.CanTap("RepairPopup/Close"));
  EXPECT_EQ(anna.Text("RepairPopup/Stock/Quantity"), after);

  // Bruno gives the last stones, and the repair runs.
  for (int stone = 0; stone < 4; ++stone) {
    ASSERT_TRUE(club_journeys::Call(bruno, "MedievalWar_RepairDonation")["result"].AsBool());
  }
  OpenRepair(bruno);
  bruno.Tap("RepairPopup/Enabled/Donate");
  bruno.Step(3);
  const Json repairing = Status(anna);
  EXPECT_EQ(repairing["round"]["teams"][0]["castleStatus"], Json("repairing"));
  bruno.Shot("/tmp/medieval_war_repair_full.png");
  bruno.Kill();  // his part is over

  // A gem, left on by the match's start, heals the castle that is being mended when the attack is
  // won.
  anna.Kill();
  anna.StartAtHome();
  anna.Step(2);
  if (anna.Sees("AYCWJoinPopUp/Close")) {  // the week's climb invites her first
    anna.Tap("AYCWJoinPopUp/Close");
    anna.WaitUntilGone("AYCWJoinPopUp");
  }
  OpenWar(anna);
  anna.Tap("MedievalWarPanel/Attack");
  anna.WaitFor("MedievalWarMatchStartOverlay/Rivals/Rival_0");
  anna.Step(1);
  const std::string useGems = "MedievalWarMatchStartOverlay/AttackGems/Fortification/UseGems";
  anna.Tap(useGems);
  anna.Tap(useGems);
  anna.Tap("MedievalWarMatchStartOverlay/Rivals/Rival_0");
  anna.Step(1);
  anna.Shot("/tmp/medieval_war_gem_attack.png");
  const int mending = OwnHp(anna);
  anna.Do("deal 2");
  anna.Tap("MedievalWarMatchStartOverlay/Play");
  anna.WaitFor("JoinRoomSpinner");
  ASSERT_TRUE(anna.Do("hand")["won"].AsBool());
  EXPECT_GT(OwnHp(anna), mending) << "the gem heals the own castle";
  const int healed = OwnHp(anna);
  anna.Skip(TimeSpan::FromHours(2));
  EXPECT_GE(OwnHp(anna), std::min(healed + 1500, 10000) - 3 * 400);
}

// Anna looked at the repair and went on to the gems' rules. The stones that she and Bruno give
// elsewhere finish the repair: the closed repair popup, which still hears the war, closes nothing,
// and the rules stay open over the hill.
TEST_F(MedievalWarRepair, TheStonesThatFinishTheRepairElsewhereLeaveThePopupOnTopAlone) {
  bruno.StartAtHome();
  Status(anna);
  anna.Skip(TimeSpan::FromDays(3) + TimeSpan::FromHours(9));
  ASSERT_LT(OwnHp(anna), 6000);
  OpenRepair(anna);
  anna.Back();
  anna.WaitUntilGone("RepairPopup");
  anna.Step(1);
  const std::string rules = OpenTheGemsRules(anna);
  ASSERT_EQ(anna.Screen()["panels"].ToString(), rules);
  ASSERT_TRUE(BothGiveTheRepairsStones());
  EXPECT_EQ(Status(anna)["round"]["teams"][0]["castleStatus"], Json("repairing"));
  // Past the popup's closing, had it shown: its bar's fill, its scroll and its wait.
  anna.Step(6);
  EXPECT_EQ(anna.Screen()["panels"].ToString(), rules);
}

/// Players with no flour for the repairs, who have not opened the food truck yet.
// On the Thursday the own castle is hurt and the dragon stays: the hidden castle that a missed shot
// flies to lies over the Log and Attack buttons, and takes none of their taps.
TEST_F(MedievalWarRepair, TheHiddenCastleOfAMissedShotTakesNoTapMeantForTheButtonsUnderIt) {
  online.PlayOnly({&anna});
  Status(anna);
  anna.Skip(TimeSpan::FromDays(1) + TimeSpan::FromHours(15) + TimeSpan::FromMinutes(59) +
            TimeSpan::FromSeconds(40));
  OpenWar(anna);
  anna.Step(1);
  PastTheTour(anna);
  for (const char* button : {"Repair/Repair", "Repair/Repairing", "Dragon/DragonTimer"}) {
    EXPECT_FALSE(anna.CanTap(Format("Hill/Missed/Status/{0}", button))) << button;
  }
  EXPECT_TRUE(anna.CanTap("MedievalWarPanel/Attack"));
}

class MedievalWarRepairWithoutFlour : public MedievalWarRepair {
 protected:
  MedievalWarRepairWithoutFlour() : MedievalWarRepair(R"(, "gems": 1)") {}
};

// Short of flour, Anna's "Give a stone" just after the war's tour leads to the food truck's market
// and leaves her there: the tour, closed, has nothing more to close when the market's first visit
// moves the tours' steps on.
TEST_F(MedievalWarRepairWithoutFlour, GivingAStoneWithTooLittleFlourAfterTheTourOpensTheMarket) {
  online.PlayOnly({&anna});
  Status(anna);
  anna.Skip(TimeSpan::FromDays(3) + TimeSpan::FromHours(9));
  ASSERT_LT(OwnHp(anna), 6000);
  OpenRepair(anna);
  EXPECT_EQ(anna.Text("RepairPopup/Stock/Quantity"), "0");
  anna.Tap("RepairPopup/Enabled/Donate");
  anna.WaitFor("FoodMarketPanel");
  anna.Step(3);
  EXPECT_EQ(anna.Screen()["panels"].ToString(), R"(["FoodMarketPanel"])");
}

/// Players with tomatoes for the dragon's tribute.
class MedievalWarDragon : public MedievalWarJourney {
 protected:
  explicit MedievalWarDragon(int players = 2)
      : MedievalWarJourney(players, 10, false, R"(, "ingredients.tomato": 10)") {}

  /// Moves the clock to the hour that the dragon's stay at anna's club begins.
  void WaitForTheDragonAtTheClub() {
    Status(anna);
    // From Thursday's first minute the dragon visits each club in turn.
    anna.Skip(TimeSpan::FromHours(24 + 15) + TimeSpan::FromMinutes(1));
    for (int hour = 0; hour < 24; ++hour) {
      const Json dragon = Status(anna)["round"]["dragon"];
      if (dragon["status"] == Json(2) && dragon["current"]["clubId"] == Json(clubId)) break;
      anna.Skip(TimeSpan::FromHours(1));
    }
  }

  /// Waits for the dragon's stay at anna's club and opens its choice from her castle's card.
  void OpenTheDragonsChoice() {
    WaitForTheDragonAtTheClub();
    ASSERT_EQ(Status(anna)["round"]["dragon"]["current"]["clubId"], Json(clubId));
    OpenWar(anna);
    anna.Step(2);
    PastTheTour(anna);
    anna.Tap("OwnCastle/Status/DragonTimer");
    anna.WaitFor("MedievalWarDragonChoicePopup");  // a founder may choose
    anna.Step(1);
  }

  /// Chooses to feed the dragon, which asks for its target.
  void ChooseToFeed() {
    anna.Tap("MedievalWarDragonChoicePopup/Feed/Toggle");
    anna.Tap("MedievalWarDragonChoicePopup/Confirm");
    anna.WaitFor("MedievalWarDragonChooseTargetPopup");
    anna.Step(1);
  }

  /// Sends the dragon at the first rival, which opens its tribute.
  void SendAtTheFirstRival() {
    anna.Tap("MedievalWarDragonChooseTargetPopup/Rival_0/Toggle");
    anna.Tap("MedievalWarDragonChooseTargetPopup/Confirm");
    anna.WaitFor("MedievalWarDragonFeedPopup");
    anna.Step(1);
  }

  /// Anna gives her share of the tribute: two feedings.
  void GiveAnnasShare() {
    for (int share = 0; share < 2; ++share) {
      anna.Tap("MedievalWarDragonFeedPopup/Feed");
      anna.Step(3);
    }
  }
};

TEST_F(MedievalWarDragon, TheClubFeedsTheDragonAndSendsItAtARival) {
  bruno.StartAtHome();
  ASSERT_NO_FATAL_FAILURE(OpenTheDragonsChoice());
  anna.Shot("/tmp/medieval_war_dragon_choice.png");
  ChooseToFeed();
  anna.Shot("/tmp/medieval_war_dragon_target.png");
  SendAtTheFirstRival();
  anna.Shot("/tmp/medieval_war_dragon_feed.png");
  const std::string target =
      Status(anna)["round"]["dragon"]["current"]["clubChoiceTargetId"].StringOr("");
  ASSERT_FALSE(target.empty());
  EXPECT_EQ(anna.Text("MedievalWarDragonFeedPopup/Stage/Counter"), "0/20");

  // A feeding that fails leaves the popup open to taps; then anna gives her share.
  anna.Expect("Generic Error while calling Api");
  anna.Expect("Cannot connect to destination host");
  anna.Do("fail MedievalWar_DragonFeed 1");
  anna.Tap("MedievalWarDragonFeedPopup/Feed");
  anna.Step(3);
  EXPECT_TRUE(anna.CanTap("MedievalWarDragonFeedPopup/Feed")) << "taps are taken again";
  GiveAnnasShare();
  EXPECT_EQ(anna.Text("MedievalWarDragonFeedPopup/Stage/Counter"), "10/20");

  // Bruno fills the rest of the tribute: anna's popup hears of it, fills up and closes by itself,
  // and the fed dragon burns the rival for the rest of its stay.
  ASSERT_TRUE(club_journeys::Call(bruno, "MedievalWar_DragonFeed")["result"].AsBool());
  anna.Step(3);
  EXPECT_EQ(anna.Text("MedievalWarDragonFeedPopup/Stage/Counter"), "15/20");
  ASSERT_TRUE(club_journeys::Call(bruno, "MedievalWar_DragonFeed")["result"].AsBool());
  anna.WaitUntilGone("MedievalWarDragonFeedPopup");
  const Json fed = Status(anna);
  EXPECT_EQ(fed["round"]["dragon"]["current"]["ingredientsDonated"].AsInt(), 4);
  EXPECT_EQ(fed["round"]["dragon"]["current"]["clubChoiceTargetId"].AsString(), target);
  int before = 0;
  for (const auto& team : fed["round"]["teams"].Items()) {
    if (team["clubId"].AsString() == target) before = team["castleHP"].AsInt();
  }
  anna.Skip(TimeSpan::FromHours(1));
  const Json later = Status(anna);
  for (const auto& team : later["round"]["teams"].Items()) {
    if (team["clubId"].AsString() == target) EXPECT_LT(team["castleHP"].AsInt(), before);
  }
}

// Anna's hill stays open from Wednesday night, while the banner counts down to the dragon's first
// stay, into Thursday: at the end of that countdown the dragon stands on the castle of the club it
// visits, as the server has it.
TEST_F(MedievalWarDragon, TheDragonComesOnAHillLeftOpenAtTheEndOfItsCountdown) {
  online.PlayOnly({&anna});
  Status(anna);
  anna.Skip(TimeSpan::FromHours(24 + 14) + TimeSpan::FromMinutes(30));  // Wednesday, 23:30
  OpenWar(anna);
  EXPECT_TRUE(anna.Sees("MedievalWarPanel/Banner/Strip/Dragon/Timer")) << "the dragon is coming";
  EXPECT_FALSE(anna.Sees("Status/DragonTimer"));
  anna.Skip(TimeSpan::FromMinutes(31));
  anna.Step(3);
  const Json status = Status(anna);
  ASSERT_EQ(status["round"]["dragon"]["status"], Json(2)) << "its first stay";
  const std::string visited = status["round"]["dragon"]["current"]["clubId"].AsString();
  const std::string castle = visited == clubId ? "OwnCastle" : RivalCastle(status, visited);
  EXPECT_TRUE(anna.Sees(castle + "/Status/DragonTimer"));
}

// Anna sends the dragon at a rival, gives her share of its tribute and leaves its popup for the
// gems' rules. Bruno's feeding fills the tribute: the closed feeding popup, which still hears the
// war, closes nothing, and the rules stay open over the hill.
TEST_F(MedievalWarDragon, ATributeFilledWhileItsPopupIsClosedLeavesThePopupOnTopAlone) {
  bruno.StartAtHome();
  ASSERT_NO_FATAL_FAILURE(OpenTheDragonsChoice());
  ChooseToFeed();
  SendAtTheFirstRival();
  GiveAnnasShare();
  anna.Back();
  anna.WaitUntilGone("MedievalWarDragonFeedPopup");
  anna.Step(1);
  const std::string rules = OpenTheGemsRules(anna);
  ASSERT_EQ(anna.Screen()["panels"].ToString(), rules);
  for (int share = 0; share < 2; ++share) {
    ASSERT_TRUE(club_journeys::Call(bruno, "MedievalWar_DragonFeed")["result"].AsBool());
  }
  EXPECT_EQ(Status(anna)["round"]["dragon"]["current"]["ingredientsDonated"].AsInt(), 4);
  anna.Step(4);
  EXPECT_EQ(anna.Screen()["panels"].ToString(), rules);
}

// Anna opens the dragon's choice of a rival and leaves it for the gems' rules. The dragon's stay at
// the club ends, and Bruno's attack has the war read again: the closed popup, which still hears
// the war and has no dragon to show, closes nothing, and the rules stay open over the hill.
TEST_F(MedievalWarDragon, ADragonGoneWhileItsTargetPopupIsClosedLeavesThePopupOnTopAlone) {
  bruno.StartAtHome();
  ASSERT_NO_FATAL_FAILURE(OpenTheDragonsChoice());
  ChooseToFeed();
  while (anna.Screen()["panels"].Items().size() > 1) {
    anna.Back();
    anna.Step(1);
  }
  const std::string rules = OpenTheGemsRules(anna);
  ASSERT_EQ(anna.Screen()["panels"].ToString(), rules);
  for (int hour = 0; hour < 24; ++hour) {
    if (Status(anna)["round"]["dragon"]["current"]["clubId"] != Json(clubId)) break;
    anna.Skip(TimeSpan::FromHours(1));
    anna.Step(1);
  }
  ASSERT_NE(Status(anna)["round"]["dragon"]["current"]["clubId"], Json(clubId));
  // A mate's attack is told to the club, and the war is read again.
  Attack(bruno, Rival(Status(anna)), "mate-1");
  anna.Step(4);
  EXPECT_EQ(anna.Screen()["panels"].ToString(), rules);
}

/// Anna founds the club, Bruno and Carla join it, and the dragon comes to its castle.
class MedievalWarDragonFight : public MedievalWarDragon {
 protected:
  MedievalWarDragonFight() : MedievalWarDragon(3) {}
  void SetUp() override {
    MedievalWarDragon::SetUp();
    carla.StartAtHome();
    ASSERT_TRUE(club_journeys::JoinsTheClub(carla, clubId));
    // Three players who have been through the whole tour of the war in an earlier week.
    bruno.StartAtHome();
    for (Player* player : {&anna, &bruno, &carla}) {
      for (const char* step :
           {"MEDIEVALWAR_STEP_BOMB_00", "MEDIEVALWAR_STEP_BOMB_01", "MEDIEVALWAR_STEP_ATTACK",
            "MEDIEVALWAR_STEP_ATTACK_SUCCESS_00", "MEDIEVALWAR_STEP_ATTACK_SUCCESS_01",
            "MEDIEVALWAR_STEP_DEFENSE_00", "MEDIEVALWAR_STEP_DEFENSE_01",
            "MEDIEVALWAR_STEP_REPAIR_00", "MEDIEVALWAR_STEP_REPAIR_01",
            "MEDIEVALWAR_STEP_INTERMEDIATE_00", "MEDIEVALWAR_STEP_DRAGON_00"}) {
        club_journeys::Call(*player, "Ftue_SetFtueStep", Json::Object({{"stepId", step}}));
      }
    }
    bruno.Kill();
    ClockTo(firstClock);
  }

  /// One more win at the dragon's table, as the table's match tells the server.
  void HitTheDragon(Player& player, const std::string& matchId) {
    WinAtTheWarsTable(player, "DRAGON", "Table_MW_Dragon", matchId, false);
  }

  /// Past whatever the hill opens by itself over the castles: its tour and the gems' rules.
  void AloneOnTheHill(Player& player) {
    for (int shown = 0; shown < 8; ++shown) {
      if (player.Screen()["panels"].ToString() == R"(["MedievalWarPanel"])") return;
      PastTheTour(player);
      player.Step(1);
    }
    ADD_FAILURE() << player.Screen()["panels"].ToString();
  }

  Player& carla = online[2];
};

// Anna chooses to fight the dragon, and each mate looks at the fight's popup and closes it. At
// the win that beats the dragon all three stay on the hill: the closed popup, which closes itself
// once the dragon has no life left, went back from the hill and took the three games home. The
// beaten dragon rests for the rest of its stay: it leaves the castle, the hill says that the club
// won back its health, and its banner that the dragon moves on at the stay's end.
TEST_F(MedievalWarDragonFight, TheMatesOnTheHillStayThereWhenTheDragonIsBeaten) {
  bruno.StartAtHome();
  ASSERT_NO_FATAL_FAILURE(OpenTheDragonsChoice());
  anna.Tap("MedievalWarDragonChoicePopup/Attack/Toggle");
  anna.Tap("MedievalWarDragonChoicePopup/Confirm");
  anna.WaitFor("MedievalWarDragonAttackPopup");
  anna.Step(1);
  anna.Back();
  anna.WaitUntilGone("MedievalWarDragonAttackPopup");
  OpenWar(bruno);
  OpenWar(carla);
  // Each mate looks at the fight from the castle's card, and closes it.
  for (Player* player : {&bruno, &carla}) {
    AloneOnTheHill(*player);
    player->Tap("OwnCastle/Status/DragonTimer");
    player->WaitFor("MedievalWarDragonAttackPopup");
    player->Step(1);
    player->Back();
    player->WaitUntilGone("MedievalWarDragonAttackPopup");
  }
  for (Player* player : {&anna, &bruno, &carla}) AloneOnTheHill(*player);
  const std::string hill = R"(["MedievalWarPanel"])";
  int match = 0;
  for (Player* player : {&anna, &bruno, &carla, &anna}) {
    HitTheDragon(*player, Format("dragon-{0}", ++match));
    anna.Step(3);
  }
  EXPECT_EQ(Status(anna)["round"]["dragon"]["current"]["dragonHp"].AsInt(), 1);
  // The first news after the tour brings the gems' rules, once.
  for (Player* player : {&anna, &bruno, &carla}) AloneOnTheHill(*player);
  HitTheDragon(anna, "dragon-beaten");
  const Json dragon = Status(anna)["round"]["dragon"];
  EXPECT_EQ(dragon["current"]["dragonHp"].AsInt(), 0);
  EXPECT_EQ(dragon["status"], Json(1)) << "resting";
  anna.Step(4);
  for (Player* player : {&anna, &bruno, &carla}) {
    EXPECT_EQ(player->Screen()["panels"].ToString(), hill);
  }
  EXPECT_FALSE(bruno.Sees("OwnCastle/Status/DragonTimer")) << "nothing left to open";
  // Back on the hill, Bruno is told.
  bruno.Back();
  bruno.WaitUntilGone("MedievalWarPanel");
  OpenWar(bruno);
  bruno.WaitFor("DragonSituation/AttackSuccess/Text");
  bruno.Step(1);
  bruno.Shot("/tmp/tresk/build/medieval_war_dragon_beaten.png");
  EXPECT_THAT(bruno.Text("DragonSituation/AttackSuccess/Text"), testing::HasSubstr("health"));
  // The banner counts down the dragon's rest, after which it goes on to the next club.
  EXPECT_EQ(bruno.Text("Banner/Strip/Dragon/Text"), "The dragon moves on in");
}

/// A war whose first bomb pack the store does not list.
class MedievalWarUnlistedPack : public MedievalWarJourney {
 protected:
  MedievalWarUnlistedPack() : MedievalWarJourney(2, 10, false, "", true) {}
};

TEST_F(MedievalWarUnlistedPack, APackTheStoreDoesNotListIsNotOfferedAndChargesNothing) {
  OpenWar(anna);
  const int64_t tokens = Tokens(anna);
  anna.Tap("MedievalWarPanel/Bombs");
  anna.WaitFor("MedievalWarStorePanel");
  anna.Step(1);
  anna.Expect("No purchasable medievalWar_bombs_0");
  anna.WaitFor("MedievalWarStorePanel/Pack_2/Quantity");
  anna.Step(1);
  anna.Shot("/tmp/medieval_war_unlisted_pack.png");
  EXPECT_FALSE(anna.Sees("MedievalWarStorePanel/Pack_1/Buy")) << "no Buy without a price";
  EXPECT_EQ(anna.Text("MedievalWarStorePanel/Pack_2/Quantity"), "15");
  EXPECT_TRUE(anna.CanTap("MedievalWarStorePanel/Pack_2/Buy")) << "the listed packs are sold";
  EXPECT_EQ(Tokens(anna), tokens);
  EXPECT_NE(anna.Text("MedievalWarStorePanel/Bombs").find("10/30"), std::string::npos);
}

// The hill celebrates a pack bought over it, with its count clear of the bomb that flies from the
// rays.
TEST_F(MedievalWarJourney, APackBoughtOverTheHillIsCelebratedWithItsCountClearOfTheBomb) {
  OpenWar(anna);
  anna.Tap("MedievalWarPanel/Bombs");
  anna.WaitFor("MedievalWarStorePanel/Pack_1/Buy");
  anna.Step(1);
  anna.Tap("MedievalWarStorePanel/Pack_1/Buy");
  anna.WaitFor("BombsBought/Count");
  anna.Step(0.5);  // its entrance done
  ASSERT_TRUE(anna.Sees("BombsBought/Count"));
  EXPECT_EQ(anna.Text("BombsBought/Count/Value"), "5");
  const Json bomb = anna.Where("BombsBought/Bomb");
  const Json count = anna.Where("BombsBought/Count");
  const Json stage = anna.Where("BombsBought/Stage");
  const auto middle = [](const Json& rect, int axis) {
    return rect[axis].AsDouble() + rect[axis + 2].AsDouble() / 2;
  };
  for (int axis = 0; axis < 2; ++axis) {
    EXPECT_GE(middle(bomb, axis), stage[axis].AsDouble()) << bomb.ToString() << stage.ToString();
    EXPECT_LE(middle(bomb, axis), stage[axis].AsDouble() + stage[axis + 2].AsDouble())
        << bomb.ToString() << " in " << stage.ToString();
  }
  EXPECT_FALSE(Overlap(bomb, count))
      << "the bomb " << bomb.ToString() << " over the count " << count.ToString();
}

/// Anna holds 10 tokens once her club is founded, and a pack of bombs costs 20.
class MedievalWarShortOfTokens : public MedievalWarJourney {
 protected:
  MedievalWarShortOfTokens() : MedievalWarJourney(2, 10, false, R"(, "tokens": 110)") {}
};

// The store says what is lacking, and no connection error comes after it.
TEST_F(MedievalWarShortOfTokens, APackThePlayerCannotAffordSaysWhatIsLackingAndNothingElse) {
  OpenWar(anna);
  anna.Tap("MedievalWarPanel/Bombs");
  anna.WaitFor("MedievalWarStorePanel/Pack_1/Buy");
  anna.Step(1);
  anna.Tap("MedievalWarStorePanel/Pack_1/Buy");
  anna.WaitFor("NotEnoughPopup");
  EXPECT_FALSE(anna.SeesWithin("Toast", 3)) << anna.Text("Toast");
  anna.Tap("NotEnoughPopup/Close");
  anna.WaitUntilGone("NotEnoughPopup");
  EXPECT_NE(anna.Text("MedievalWarStorePanel/Bombs").find("10/30"), std::string::npos)
      << "nothing bought";
}

// A restart of the ladder that the player cannot afford, and a paid track whose payment is
// declined, are told by the store alone: no connection error follows.
TEST_F(MedievalWarShortOfTokens, ALadderRestartOrPaidTrackThatIsNotPaidForIsToldByTheStoreAlone) {
  OpenWar(anna);
  club_journeys::RestartTheLadderAndDeclineThePaidTrack(
      anna, "MedievalWar", "MedievalWarPanel/Ladder/IntermediatePrizes/Head/PaidTrack");
}

/// Players who come to the war with no bombs.
class MedievalWarFirstAttack : public MedievalWarJourney {
 protected:
  MedievalWarFirstAttack() : MedievalWarJourney(2, 0, true) {}
};

TEST_F(MedievalWarFirstAttack,
       TheCallToArmsLeadsThroughTheTourAndTheBombStoreToAWonAttackOnARival) {
  anna.WaitFor("MedievalWarCallToArmsPopup");
  anna.Step(1);
  anna.Shot("/tmp/medieval_war_call_to_arms.png");
  anna.Tap("MedievalWarCallToArmsPopup/Go");
  anna.WaitFor("MedievalWarPanel");
  anna.WaitFor("MedievalWarFTUE_Popup");
  anna.Step(1);
  PastTheTour(anna);
  anna.Tap("MedievalWarPanel/Attack");
  anna.WaitFor("MedievalWarMatchStartOverlay");
  anna.Step(1);
  anna.Shot("/tmp/medieval_war_match_start.png");
  anna.Tap("MedievalWarMatchStartOverlay/Play");
  anna.WaitFor("MedievalWarStorePanel");
  anna.Step(1);
  anna.Shot("/tmp/medieval_war_store.png");
  anna.Tap("MedievalWarStorePanel/Pack_1/Buy");
  anna.Step(3);
  anna.Shot("/tmp/medieval_war_bought.png");
  EXPECT_TRUE(anna.Sees("MedievalWarPanel")) << "the purchase leads back to the war";
  // The bought bombs fly to the balance, which counts up to them.
  std::string bombs = anna.Text("MedievalWarPanel/Bombs");
  for (int step = 0; step < 12 && bombs.find("5/30") == std::string::npos; ++step) {
    anna.Step(0.5);
    bombs = anna.Text("MedievalWarPanel/Bombs");
  }
  EXPECT_NE(bombs.find("5/30"), std::string::npos) << bombs;

  // The rival picked, a won hand throws the fireball at its castle.
  AttackTheFirstRivalWithAWonHand(anna);
  ASSERT_TRUE(anna.Do("hand")["won"].AsBool());
  const Json after = Status(anna);
  const std::string target = after["player"]["lastAttackTo"].AsString();
  int hp = 0;
  for (const auto& team : after["round"]["teams"].Items()) {
    if (team["clubId"].AsString() == target) hp = team["castleHP"].AsInt();
  }
  EXPECT_EQ(hp, 9600);
  std::string rivalName;
  for (const auto& team : after["round"]["teams"].Items()) {
    if (team["clubId"].AsString() == target) rivalName = team["clubName"].AsString();
  }

  // Back on the hill the outcome says it hit, and the fireball takes the rival's bar down.
  anna.WaitFor("MedievalWarPanel/Screen/MatchOutcome/Card/Won");
  anna.Shot("/tmp/medieval_war_outcome.png");
  anna.WaitUntilGone("MedievalWarPanel/Screen/MatchOutcome/Card/Won");
  anna.Step(3);
  anna.Shot("/tmp/medieval_war_fireball.png");
  std::string rivalCastle;
  for (int castle = 0; castle < 3; ++castle) {
    const std::string path = Format("Castles/Castle_{0}", castle);
    if (anna.Text(path + "/Head/Name") == rivalName) rivalCastle = path;
  }
  ASSERT_FALSE(rivalCastle.empty()) << rivalName;
  EXPECT_EQ(anna.Text(rivalCastle + "/Health/Label"), "9,600/10,000");

  // The first rung pays its bombs and coins, once.
  PastTheTour(anna);
  anna.Tap("IntermediatePrizes/Head/Toggle");
  anna.Step(1);
  // Its two prizes, coins and bombs, stand whole within the ladder, beside the rung's mark.
  const Json ladder = anna.Where("IntermediatePrizes/NotCompleted/Ladder");
  const Json first = anna.Where("IntermediatePrizes/Main/Rung");
  const Json prizes = anna.Where("IntermediatePrizes/Main/Rung/Free");
  ASSERT_TRUE(prizes.IsArray());
  EXPECT_GE(first[0].AsDouble(), ladder[0].AsDouble());
  EXPECT_GE(prizes[0].AsDouble(), first[0].AsDouble());
  EXPECT_LE(prizes[0].AsDouble() + prizes[2].AsDouble(), first[0].AsDouble() + first[2].AsDouble());
  const int64_t coins = Coins(anna);
  anna.Tap("IntermediatePrizes/RedeemFree");
  anna.Step(3);
  anna.Shot("/tmp/medieval_war_rung.png");
  EXPECT_EQ(Coins(anna), coins + 500);
  const Json rung = Status(anna)["intermediatePrizes"]["intermediatePrizes"].Items()[0];
  EXPECT_TRUE(rung["redeemedFree"].AsBool()) << rung.ToString();
  EXPECT_NE(anna.Text("MedievalWarPanel/Bombs").find("6/30"), std::string::npos);
  EXPECT_FALSE(RedeemRungAgain(anna, 1)) << "paid once";
  EXPECT_EQ(Coins(anna), coins + 500);

  // The log tells of the attack.
  while (anna.Sees("MedievalWarPrizePopup")) {
    anna.Back();
    anna.Step(1);
  }
  // The open ladder lies over the panel's buttons until it is closed.
  if (anna.Sees("IntermediatePrizes/NotCompleted/Ladder")) {
    EXPECT_FALSE(anna.CanTap("MedievalWarPanel/Actions/Log"));
    anna.Tap("IntermediatePrizes/Head/Toggle");
    anna.Step(1);
  }
  anna.Tap("MedievalWarPanel/Actions/Log");
  anna.WaitFor("MedievalWarLogPanel");
  anna.Step(2);
  anna.Shot("/tmp/medieval_war_log.png");
  const std::string told = anna.Text("LogPage/Entries/Content/attack/Words/Text");
  EXPECT_NE(told.find(ToUpper(rivalName)), std::string::npos) << told;
  EXPECT_EQ(told.find("$GUEST$"), std::string::npos) << told;

  // The members' board names each member with a level, the attacker first with her attack.
  anna.Tap("Pages/Attacks");
  anna.Step(2);
  anna.Shot("/tmp/medieval_war_log_attacks.png");
  const std::string row = "AttackBoard/Content/Member";  // one line for each member's row
  EXPECT_EQ(anna.Text(row + "/Score/Value"), "1\n0");
  const std::string names = anna.Text(row + "/Badge/PlayerName");
  const std::string attacker = names.substr(0, names.find('\n'));
  EXPECT_FALSE(attacker.empty()) << names;
  EXPECT_EQ(told.rfind(attacker + " ", 0), 0u) << attacker << " is not the attacker of " << told;
  EXPECT_EQ(Split(names, '\n').Count(), 2) << names;
  for (const auto& level : Split(anna.Text(row + "/Badge/Level"), '\n')) {
    EXPECT_FALSE(level.empty()) << "a member with no level";
  }
}

// The call to arms is a scroll that comes and goes whole: at no frame of its coming or of its going
// does its card show without its words.
TEST_F(MedievalWarFirstAttack, TheCallToArmsComesAndGoesWholeWithNoEmptyCard) {
  const std::string popup = "MedievalWarCallToArmsPopup";
  const auto watch = [&](const std::string& moment) {
    for (int frame = 0; frame < 60; ++frame, anna.Do("frame")) {
      if (!anna.Sees(popup + "/Close")) continue;
      EXPECT_TRUE(anna.Sees(popup + "/Message")) << moment << ", frame " << frame;
    }
  };
  anna.WaitFor(popup);
  watch("coming");
  anna.Tap(popup + "/Close");
  watch("going");
  EXPECT_FALSE(anna.Sees(popup));
}

TEST_F(MedievalWarFirstAttack, TheCallToArmsComesWhileTheSiegeIsFoughtAndNotOnceItHasEnded) {
  anna.WaitFor("MedievalWarCallToArmsPopup");
  // Saturday, a later day of the siege: the call comes again, in words true on any of its days.
  ClockTo("clock 2030-01-12T10:00:00.0000000Z");
  anna.WaitFor("MedievalWarCallToArmsPopup");
  EXPECT_EQ(anna.Text("MedievalWarCallToArmsPopup/Message"),
            "The siege is on: your club needs you to storm the rival castles.");
  // Sunday evening the siege is over, and its castles stay on show until Monday.
  ClockTo("clock 2030-01-13T21:00:00.0000000Z");
  anna.Step(5);
  EXPECT_FALSE(anna.Sees("MedievalWarCallToArmsPopup"));
}

/// Carla, with no club, on the siege's Tuesday, whose home may call her to arms by itself.
class MedievalWarCallOfAClubLeft : public MedievalWarJourney {
 protected:
  MedievalWarCallOfAClubLeft() : MedievalWarJourney(3, 10, true) {}

  /// Through the screens into the club at war, and to its Leave's confirmation.
  void JoinAndAskToLeave() {
    carla.StartAtHome();
    carla.Step(3);
    ASSERT_FALSE(carla.Sees("MedievalWarCallToArmsPopup")) << "no club, no call";
    carla.Tap("TeamButton");
    carla.WaitFor("SuggestionsPage/Search");
    carla.Step(1);
    carla.Tap("SuggestionsPage/Search");
    carla.Type("Lupi");
    carla.Enter();
    carla.WaitFor("Team_I Lupi");
    carla.Step(1);
    carla.Tap("Team_I Lupi");
    carla.WaitFor("TeamInfoPanel/Join");
    carla.Step(1);
    carla.Tap("TeamInfoPanel/Join");
    carla.WaitFor("ClubPage/Club/Name");
    carla.Step(2);
    carla.Tap("ClubPage/Buttons/Leave");
    carla.WaitFor("TeamNegativeModalPopup");
    carla.Step(1);
  }
  /// Confirms the leave with the socket cut, and kept from opening again until healed.
  void LeaveWithTheSocketDown() {
    carla.Expect("onnect");
    carla.Do("stall Connect");
    carla.Do("cut");
    carla.Tap("TeamNegativeModalPopup/Confirm");
    carla.WaitUntilGone("TeamNegativeModalPopup");
  }
  /// Home once the club is left, where nothing may call her to its wars.
  void HomeCalledToNoWar() {
    carla.WaitFor("SuggestionsPage/Create");
    carla.Back();
    carla.WaitFor("New Home/TeamButton");
    carla.Step(5);
    EXPECT_FALSE(carla.Sees("MedievalWarCallToArmsPopup"));
    EXPECT_FALSE(carla.Sees("TeamWarAuthority/Card/Title") &&
                 carla.Text("TeamWarAuthority/Card/Title") == "ENEMY SHIP SIGHTED!!!");
  }

  Player& carla = online[2];
};

// A war calls the members of its clubs: Carla joins the club at war and leaves it before she is
// back home, where nothing calls her to a war that is no longer hers.
TEST_F(MedievalWarCallOfAClubLeft, AClubJoinedAndLeftCallsNobodyToItsWarAtHome) {
  JoinAndAskToLeave();
  carla.Tap("TeamNegativeModalPopup/Confirm");
  carla.WaitUntilGone("TeamNegativeModalPopup");
  HomeCalledToNoWar();
}

// The same with the socket down as she leaves: the club's page follows the leave's answer, and
// the news that no war calls her, lost with the socket, comes again as it is back.
TEST_F(MedievalWarCallOfAClubLeft, AClubLeftWithTheSocketDownCallsNobodyOnceItIsBack) {
  JoinAndAskToLeave();
  LeaveWithTheSocketDown();
  // The page follows the leave's answer, where it kept showing the club.
  carla.WaitFor("SuggestionsPage/Create");
  carla.Shot("/tmp/tresk/build/club_left_socket_down.png");
  carla.Do("heal");
  carla.Step(3);
  HomeCalledToNoWar();
}

// The same with the socket still down once she is home: the leave's answer tells the wars too,
// where home called her to the war of the club that she had left until the socket was back.
TEST_F(MedievalWarCallOfAClubLeft, AClubLeftWithTheSocketDownCallsNobodyWhileItIsStillDown) {
  JoinAndAskToLeave();
  LeaveWithTheSocketDown();
  HomeCalledToNoWar();
  carla.Shot("/tmp/tresk/build/club_left_socket_still_down_home.png");
}

/// Players who mine gems on the war's Thursday, a few pieces into their first gem.
class MedievalWarMining : public MedievalWarJourney {
 protected:
  MedievalWarMining() : MedievalWarJourney(2, 10, false, R"(, "partial.gems": 3)", false, true) {}

  /// A won attack on the first rival, tapped on the hill, up to the outcome that says so.
  void WinAnAttack() {
    anna.Step(1);
    PastTheTour(anna);
    AttackTheFirstRivalWithAWonHand(anna);
    ASSERT_TRUE(anna.Do("hand")["won"].AsBool());
    anna.WaitFor(kWon);
  }

  static constexpr char kWon[] = "MedievalWarPanel/Screen/MatchOutcome/Card/Won";
  static constexpr char kGem[] = "MedievalWarPanel/Screen/MatchOutcome/Card/Gem";
};

// Each won attack of the Thursday mines a piece of a gem: its outcome shows how far the pieces
// have come, and the attack that completes them shows the whole gem, the player's first.
TEST_F(MedievalWarMining, TheOutcomeOfAWonAttackShowsThePiecesOfAGemAndThenTheWholeGem) {
  online.PlayOnly({&anna});
  Status(anna);
  anna.Skip(TimeSpan::FromDays(2) + TimeSpan::FromHours(1));
  OpenWar(anna);
  const std::string gem = kGem;
  WinAnAttack();
  EXPECT_TRUE(anna.Sees(gem + "/NotObtained"));
  EXPECT_EQ(anna.Text(gem + "/NotObtained/Partial/Label"), "4/5");
  EXPECT_FALSE(anna.Sees(gem + "/Obtained"));
  anna.WaitUntilGone(kWon);
  anna.Step(3);

  WinAnAttack();
  EXPECT_TRUE(anna.Sees(gem + "/Obtained"));
  EXPECT_FALSE(anna.Sees(gem + "/NotObtained"));
}

// The gems' rules come by themselves once in a war: not again over the next won attack's outcome,
// nor after a restart, nor on the Friday of the time of gems on coming back from the market.
TEST_F(MedievalWarMining, TheGemsRulesComeByThemselvesOnceInAWar) {
  online.PlayOnly({&anna});
  Status(anna);
  anna.Skip(TimeSpan::FromDays(2) + TimeSpan::FromHours(1));
  OpenWar(anna);
  for (int attack = 0; attack < 2; ++attack) {
    WinAnAttack();
    // The outcome of the first whole gem waits under its rules.
    anna.Step(2);
    while (anna.Sees("PopupGemsRules")) {
      anna.Tap("PopupGemsRules/Close");
      ++rulesClosed;
      anna.Step(1);
    }
    anna.WaitUntilGone(kWon);
    anna.Step(3);
  }
  PastTheTour(anna);
  EXPECT_EQ(rulesClosed, 1) << "on the Thursday";
  anna.Kill();
  anna.StartAtHome();
  OpenWar(anna);
  anna.Step(3);
  PastTheTour(anna);
  // Friday evening: a stone given with no flour leads to the market, and Back to the hill.
  anna.Skip(TimeSpan::FromHours(32));
  anna.Kill();
  anna.StartAtHome();
  anna.Step(2);
  if (anna.Sees("AYCWJoinPopUp/Close")) anna.Tap("AYCWJoinPopUp/Close");  // the weekend's climb
  anna.WaitUntilGone("AYCWJoinPopUp");
  OpenWar(anna);
  anna.Tap("OwnCastle/Repair/Repair");
  anna.WaitFor("RepairPopup");
  anna.Step(1);
  anna.Tap("RepairPopup/Enabled/Donate");
  anna.WaitFor("FoodMarketPanel");
  anna.Step(2);
  anna.Back();
  anna.WaitFor("MedievalWarPanel");
  anna.Step(3);
  PastTheTour(anna);
  EXPECT_EQ(rulesClosed, 1) << "after two starts and the market, on the Friday";
}

/// A gem count held when the mining ends, and the window the attack's gems box is seen in.
struct GemsHeld {
  int gems;
  std::string size;
  std::string language;
  friend void PrintTo(const GemsHeld& held, std::ostream* out) {
    *out << held.gems << " gems " << held.size << " " << held.language;
  }
};

class MedievalWarMiningOver : public MedievalWarJourney,
                              public testing::WithParamInterface<GemsHeld> {
 protected:
  MedievalWarMiningOver()
      : MedievalWarJourney(2, 10, false,
                           GetParam().gems ? Format(R"(, "gems": {0})", GetParam().gems) : "",
                           false, false, "", GetParam().size, GetParam().language) {}
};

// On the Friday morning the mining is over and the time of gems is yet to come: the attack's gems
// box tells that every gem came only to whom holds them all, and to the others that the mining is
// over, with the time of gems to whom holds some.
TEST_P(MedievalWarMiningOver, TheAttacksGemsBoxTellsWhatTheMiningLeft) {
  online.PlayOnly({&anna});
  Status(anna);
  anna.Skip(TimeSpan::FromDays(3));
  OpenWar(anna);
  anna.Step(1);
  PastTheTour(anna);
  anna.Tap("MedievalWarPanel/Attack");
  anna.WaitFor("MedievalWarMatchStartOverlay/Rivals/Rival_0");
  anna.Step(2);
  const GemsHeld& held = GetParam();
  anna.Shot(Format("/tmp/tresk/build/shots/gems_over_{0}_{1}_{2}.png", held.gems, held.size,
                   held.language));
  const std::string box = "MedievalWarMatchStartOverlay/AttackGems";
  ASSERT_TRUE(anna.Sees(box + "/Collected"));
  EXPECT_THAT(anna.Text(box + "/Head/GemsCounter/Value"),
              testing::HasSubstr(Format("{0}/3", held.gems)));
  const bool it = held.language == "it";
  const std::string text = anna.Text(box + "/Collected/Text");
  const std::string all = it ? "tutte le Gemme" : "every Gem";
  const std::string over = it ? "raccogliere Gemme è finito" : "mine Gems is over";
  const std::string time = it ? "dalle" : "from";
  if (held.gems == 3) {
    EXPECT_THAT(text, testing::HasSubstr(all));
  } else {
    EXPECT_THAT(text, testing::Not(testing::HasSubstr(all)));
    EXPECT_THAT(text, testing::HasSubstr(over));
  }
  if (held.gems > 0) {
    EXPECT_THAT(text, testing::HasSubstr(time)) << "when to use them";
    EXPECT_TRUE(anna.Sees(box + "/Timer")) << "the time of gems comes for them";
  } else {
    EXPECT_THAT(text, testing::Not(testing::HasSubstr(time))) << "nothing to use";
    EXPECT_FALSE(anna.Sees(box + "/Timer")) << "nothing comes for her with the time of gems";
  }
  // The time of gems comes while the box is open: it offers them to whom holds some, and goes
  // from the others' sight.
  anna.Skip(TimeSpan::FromHours(9));
  anna.Step(2);
  anna.Shot(Format("/tmp/tresk/build/shots/gems_time_{0}_{1}_{2}.png", held.gems, held.size,
                   held.language));
  EXPECT_EQ(anna.Sees(box), held.gems > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Held, MedievalWarMiningOver,
    testing::Values(GemsHeld{0, "450x800", "it"}, GemsHeld{1, "768x1024", "en"},
                    GemsHeld{3, "1080x2400", "it"}, GemsHeld{0, "1080x2400", "en"},
                    GemsHeld{1, "450x800", "it"}, GemsHeld{3, "768x1024", "en"},
                    GemsHeld{0, "768x1024", "it"}, GemsHeld{0, "450x800", "en"},
                    GemsHeld{0, "768x1024", "en"}, GemsHeld{0, "1080x2400", "it"}),
    [](const testing::TestParamInfo<GemsHeld>& info) {
      return Format("Gems{0}_{1}_{2}", info.param.gems, Replace(info.param.size, "x", "By"),
                    info.param.language);
    });

/// Miners whose first won match opens the second table.
class MedievalWarMiningOpensATable : public MedievalWarMining {
 protected:
  MedievalWarMiningOpensATable() {
    online.server.Kill();
    online.server.WriteTable("Table_2", {R"({"material": "Table_2",
        "unlockAction": {"parameter": "wins2.Table_1", "threshold": 1}})"});
    online.server.Start();
  }
};

// The won attack that opens a table comes back to the hill with its outcome, and the new table is
// celebrated over it: the outcome waits under the celebration, and is seen for its whole time once
// the celebration is closed.
TEST_F(MedievalWarMiningOpensATable, TheOutcomeWaitsUnderTheNewTablesCelebration) {
  online.PlayOnly({&anna});
  Status(anna);
  anna.Skip(TimeSpan::FromDays(2) + TimeSpan::FromHours(1));
  OpenWar(anna);
  WinAnAttack();
  anna.WaitFor("UnlockTablePopup/Show");
  anna.Step(6);
  EXPECT_TRUE(anna.Sees("UnlockTablePopup/Show"));
  ASSERT_TRUE(anna.Sees(kWon)) << "the outcome closed under the celebration";
  anna.Tap("UnlockTablePopup/Close");
  anna.WaitUntilGone("UnlockTablePopup");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees(kWon));
  EXPECT_EQ(anna.Text(std::string(kGem) + "/NotObtained/Partial/Label"), "4/5");
  anna.WaitUntilGone(kWon);
}

// Anna's siege ends while she looks at its hill, which gives way to the end of the war; she leaves
// that screen open into the next Tuesday, when the new week's war starts and the game learns of it:
// the screen follows it to the new war's hill.
TEST_F(MedievalWarJourney, TheEndOfAWarLeftOpenIntoTheNextWeekGivesWayToTheNewWarsHill) {
  online.PlayOnly({&anna});
  const std::string firstRound = Status(anna)["round"]["roundId"].AsString();
  OpenWar(anna);
  anna.Skip(TimeSpan::FromDays(5) + TimeSpan::FromHours(12));  // Sunday evening, the war over
  anna.WaitFor("MedievalWarVisibilityPanel");
  anna.WaitFor("EventEnd/Ranking/Rank_1");
  // She has no chest to open, and the screen tells her all the same how long it stays.
  EXPECT_TRUE(anna.Sees("EventEnd/CannotRedeem"));
  EXPECT_FALSE(anna.Sees("EventEnd/EventEnd/Timer"));
  EXPECT_THAT(anna.Text("EventEnd/ShowingEnds/Time"), testing::StartsWith("Ends in 14 h"));
  anna.Skip(TimeSpan::FromHours(36));  // the next Tuesday morning
  anna.WaitFor("MedievalWarPanel");
  anna.Step(2);
  PastTheTour(anna);
  EXPECT_EQ(anna.Screen()["panels"].ToString(), R"(["MedievalWarPanel"])");
  EXPECT_NE(Status(anna)["round"]["roundId"].AsString(), firstRound);
  EXPECT_EQ(anna.Text("MedievalWarPanel/EventEnd/Time"), "05 d 10 h") << "the new war's end";
  // Back leads where the old hill was opened from, not to the end that gave way to the new one.
  ExpectBackFromTheHillLeadsHome(anna);
}

// The war's end stays until its showing is over, and says how long even to a player with no chest
// to open: at the end of that countdown she is home.
TEST_F(MedievalWarJourney, TheEndOfAWarCountsDownToTheEndOfItsShowingAndThenLeadsHome) {
  online.PlayOnly({&anna});
  OpenWar(anna);
  anna.Skip(TimeSpan::FromDays(5) + TimeSpan::FromHours(12));  // Sunday evening, the war over
  anna.WaitFor("EventEnd/Ranking/Rank_1");
  ASSERT_TRUE(anna.Sees("EventEnd/CannotRedeem"));
  ASSERT_THAT(anna.Text("EventEnd/ShowingEnds/Time"), testing::StartsWith("Ends in 14 h"));
  anna.Skip(TimeSpan::FromHours(15));  // Monday past noon
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("MedievalWarVisibilityPanel"));
}

// Anna's and Bruno's hills stay open while their games' clocks run on past the war's end and its
// showing, before the next war shows, on a phone in English and a tall phone in Italian: the screen
// that takes the hill's place says that the siege is over, and leads home by Back (Anna), not to
// the ended hill, and by its button (Bruno).
TEST_F(MedievalWarJourney, AHillLeftOpenWhileItsWarEndsGivesWayToItsEndWhichLeadsHome) {
  anna.Kill();
  anna.SetWindow("450x800", "en");
  bruno.SetWindow("1080x2400", "it");
  bruno.StartAtHome();
  bruno.Do(kTuesday);
  bruno.Kill();
  for (Player* player : {&anna, &bruno}) {
    player->StartAtHome();
    OpenWar(*player);
    ASSERT_TRUE(player->Sees("MedievalWarPanel"));
  }
  for (Player* player : {&anna, &bruno}) player->Do("clock 2030-01-14T13:00:00.0000000Z");
  for (Player* player : {&anna, &bruno}) {
    player->WaitFor("MedievalWarVisibilityPanel");
    player->Step(2);
    EXPECT_TRUE(player->Sees("EventBegin/Over/Title"));
    EXPECT_FALSE(player->Sees("EventBegin/Timer"));
  }
  anna.Back();
  bruno.Tap("EventBegin/Over/Home");
  for (Player* player : {&anna, &bruno}) {
    player->WaitFor("New Home");
    player->Step(3);
    // The division's round, which ended meanwhile, may show its popup over home.
    EXPECT_EQ(player->Screen()["panels"][0], Json("New Home"));
    EXPECT_FALSE(player->Sees("MedievalWarVisibilityPanel"));
    EXPECT_FALSE(player->Sees("MedievalWarPanel"));
  }
}

// The war's out-of-reach screen opened while the siege can be fought (as a notification or the
// developer tools open it) has nothing to explain: it keeps a way home for the moment of its load,
// and opens the hill.
TEST_F(MedievalWarJourney, TheOutOfReachScreenOfASiegeThatCanBeFoughtOpensTheHill) {
  anna.Do("war-popups off");
  anna.WaitFor("New Home");
  anna.Do("open MedievalWarVisibilityPanel");
  anna.WaitFor("MedievalWarPanel");
  anna.Step(2);
  PastTheTour(anna);
  EXPECT_TRUE(anna.Sees("MedievalWarPanel"));
  EXPECT_FALSE(anna.Sees("MedievalWarVisibilityPanel"));
  // The countdown was the way in, not a place to come back to.
  ExpectBackFromTheHillLeadsHome(anna);
}

/// Anna, Bruno and Carla of one club, developers who may win a war match at once.
class MedievalWarThreeMates : public MedievalWarJourney {
 protected:
  MedievalWarThreeMates() : MedievalWarJourney(3) {}
  void SetUp() override {
    MedievalWarJourney::SetUp();
    carla.StartAtHome();
    ASSERT_TRUE(club_journeys::JoinsTheClub(carla, clubId));
    bruno.StartAtHome();
    club_journeys::MakeDevelopers(online, {&anna, &bruno, &carla});
    for (Player* player : {&anna, &bruno, &carla}) player->StartAtHome();
    ClockTo(kTuesday);
  }

  /// The gems' rules and the tour's steps that came over the hill, closed.
  static void PastWhatComesOver(Player& player) {
    for (int shown = 0; shown < 4; ++shown) {
      if (player.Sees("PopupGemsRules")) {
        player.Tap("PopupGemsRules/Close");
      } else if (player.Sees("MedievalWarFTUE_Popup")) {
        player.Tap("MedievalWarFTUE_Popup/Next");
      } else if (player.Sees("MedievalWarDragonAttackInfoScroll")) {
        player.Tap("MedievalWarDragonAttackInfoScroll/Ok");
      } else {
        break;
      }
      player.Step(1);
    }
  }

  /// From the hill, past what comes over it, to the developer's choice of a match's end.
  static void UpToTheInstantEnd(Player& player) {
    player.Step(1);
    PastWhatComesOver(player);
    player.Tap("MedievalWarPanel/Attack");
    player.WaitFor("MedievalWarMatchStartOverlay/Rivals/Rival_0");
    player.Tap("MedievalWarMatchStartOverlay/Rivals/Rival_0");
    player.Step(1);
    player.Tap("MedievalWarMatchStartOverlay/Play");
    player.WaitFor("DeveloperInstantEndMatchMenu");
  }

  /// Each castle of the player's hill whose health is not the server's, with both.
  std::string Stale(Player& player) {
    std::map<std::string, std::string> server;
    const Json status = Status(player);
    for (const auto& team : status["round"]["teams"].Items()) {
      server[team["clubName"].AsString()] = Format("{0:n0}/10,000", team["castleHP"].AsInt());
    }
    std::string wrong;
    for (const std::string path :
         {"Castles/OwnCastle", "Castles/Castle_0", "Castles/Castle_1", "Castles/Castle_2"}) {
      if (!player.Sees(path + "/Head/Name")) continue;
      const std::string name = player.Text(path + "/Head/Name");
      const std::string shown = player.Text(path + "/Health/Label");
      if (server[name] != shown) wrong += " " + name + " " + shown + " against " + server[name];
    }
    return wrong;
  }

  Player& carla = online[2];
};

// The three mates win an attack each within a second, as developers may: each is on the way back
// to the hill from their own match as the others' hits count. Once the outcomes and the fireballs
// have gone, every hill reads the healths that the server holds.
TEST_F(MedievalWarThreeMates, WinsAMomentApartAllReachEachMatesHill) {
  const List<Player*> mates{&anna, &bruno, &carla};
  for (Player* player : mates) OpenWar(*player);
  for (const double apart : {0.1, 0.2, 0.25, 0.5}) {
    for (Player* player : mates) UpToTheInstantEnd(*player);
    anna.Tap("Win");
    anna.Step(apart);
    bruno.Tap("Win");
    bruno.Step(apart);
    carla.Tap("Win");
    // The outcomes come and go, and the fireballs land.
    for (int step = 0; step < 40; ++step) {
      anna.Step(0.5);
      const bool outcome = mates.Any([](Player* player) {
        return player->Sees("MedievalWarPanel/Screen/MatchOutcome/Card/Won");
      });
      if (!outcome && step > 6) break;
    }
    anna.Step(6);
    for (Player* player : mates) PastWhatComesOver(*player);
    anna.Step(6);
    for (int mate = 0; mate < mates.Count(); ++mate) {
      EXPECT_EQ(Stale(*mates[mate]), "") << "mate " << mate << ", wins " << apart << " s apart";
    }
  }
}

}  // namespace
}  // namespace tresk

namespace tresk {
namespace {

// The castle's status comes late, after the dragon's stay is over: the choice opens on a dragon
// that has left, and closes by itself, never offering a plain member its decision.
TEST_F(MedievalWarDragon, AMemberOpeningTheChoiceAsTheDragonLeavesIsNeverOfferedIt) {
  bruno.StartAtHome();
  WaitForTheDragonAtTheClub();
  OpenWar(bruno);
  bruno.Step(2);
  PastTheTour(bruno);
  const std::string timer = "OwnCastle/Status/Dragon/DragonTime/Time";
  bruno.Skip(TimeSpan::FromMinutes(5 * 60 + 57));
  bruno.Step(1);
  const auto left = bruno.Text(timer);  // "mm:ss"
  bruno.Skip(
      TimeSpan::FromSeconds(std::stoi(left.substr(0, 2)) * 60 + std::stoi(left.substr(3, 2)) - 2));
  // The status that the stay's end asks for is held back, and gives up in the end.
  bruno.Expect("MedievalWar_GetStatus");
  bruno.Expect("Request timeout");
  bruno.Do("stall MedievalWar_GetStatus");
  for (int i = 0; i < 40 && bruno.Text(timer) != "00:00"; ++i) bruno.Step(0.1);
  bruno.Step(2);
  PastTheTour(bruno);  // the time of gems may come with it
  bruno.Tap("OwnCastle/Status/DragonTimer");
  bruno.Step(0.5);
  bruno.Do("heal");
  bool opened = false;
  for (int i = 0; i < 20; ++i) {
    opened |= bruno.Sees("MedievalWarDragonChoicePopup");
    EXPECT_FALSE(bruno.CanTap("MedievalWarDragonChoicePopup/Confirm")) << "at " << i;
    EXPECT_FALSE(bruno.CanTap("MedievalWarDragonChoicePopup/Attack/Toggle")) << "at " << i;
    bruno.Step(0.1);
  }
  EXPECT_TRUE(opened);
  EXPECT_FALSE(bruno.Sees("MedievalWarDragonChoicePopup"));
}

}  // namespace
}  // namespace tresk
