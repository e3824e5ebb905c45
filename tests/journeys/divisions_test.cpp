#include "journeys/club_journeys.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/journey/online.h"

namespace tresk {
namespace {

/// anna and bruno in "I Lupi", whose division rivals are bots that score nothing unless the
/// journey keeps them as they ship.
class Divisions : public club_journeys::OneClub {
 protected:
  Divisions() : OneClub(3, 130) {}

  static void WeakRivals(Online& online) {
    Json rounds = Json::Parse(
        ReadFile(JoinPath(ExecutableDirectory(),
                          "../assets/server/config/competitions/divisions/division_rounds.json")));
    for (Json& tier : rounds.Edit("content").Edit("divisions").EditItems()) {
      tier.Set("botMaxScore", 0);
    }
    online.server.WriteConfig("division_rounds.json", rounds.ToString());
  }

  /// From home to the club's divisions page.
  static void OpenDivisions(Player& player) {
    player.Step(1);
    player.Tap("TeamButton");
    player.WaitFor("TeamMainPanel");
    player.Step(2);
    player.Tap("TeamMainPanel/Tabs/Divisions");
    player.Step(2);
  }
  static void Home(Player& player) {
    while (!player.Sees("New Home/TeamButton")) {
      player.Back();
      player.Step(1);
    }
  }
  /// Plays one-hand matches at "Table_1" until one is won, and goes home.
  static void WinOnce(Player& player) {
    for (int attempt = 0; attempt < 12; ++attempt) {
      player.Do("choose Table_1");
      Json hand = player.Do("hand");
      for (; !hand["finished"].AsBool(); hand = player.Do("hand")) player.Tap("Choices/Continue");
      const bool won = hand["won"].AsBool();
      player.Tap("Choices/Leave");
      player.WaitFor("ChooseTablePanel");
      player.Step(1);
      if (won) break;
    }
    Home(player);
  }
  int ClubScore(Player& player) {
    const Json round = club_journeys::Call(player, "ClubDivision_GetRoundLeaderboard",
                                           Json::Object({{"roundId", ""}}));
    for (const Json& row : round["Leaderboard"].Items()) {
      if (row["team"]["id"] == Json(clubId)) return row["score"].AsInt();
    }
    return -1;
  }
};

class DivisionPoints : public Divisions {
 protected:
  DivisionPoints() {
    online.server.WriteConfig("difficulties.json",
                              R"({"type": "botDifficulties", "tags": ["startup"],
      "content": {"training": "weak", "multiplayer": "weak", "multiplayer_treskone": "weak"}})");
    online.SetTable("Table_1", R"({"points": 1})");
  }
};

TEST_F(DivisionPoints, AMembersWinScoresForTheClubOnItsMatesBoards) {
  WinOnce(anna);
  const int score = ClubScore(bruno);
  ASSERT_GE(score, 10) << "a win scores ten";
  OpenDivisions(bruno);
  bruno.WaitFor("Club_I Lupi");
  EXPECT_EQ(bruno.Text("Club_I Lupi/Score"), std::to_string(score));
  bruno.Shot("/tmp/divisions_round.png");
  bruno.Tap("Round/Header/Players");
  bruno.WaitFor("DivisionsTeamLeaderboard");
  bruno.Step(2);
  bruno.Shot("/tmp/divisions_players.png");
  EXPECT_EQ(bruno.Text("Member_" + ids[0] + "/Points"), std::to_string(score));
  EXPECT_EQ(bruno.Text("Member_" + ids[1] + "/Points"), "0");
  bruno.Shot("/tmp/divisions_players.png");
}

TEST_F(Divisions, WithoutAClubTheTabShowsTheDivisionsAndTheServerAnswers) {
  Player& carla = online[2];
  OpenDivisions(carla);
  carla.WaitFor("NoTeam/Crests");
  carla.Shot("/tmp/divisions_noclub.png");
  const Json round = club_journeys::Call(carla, "ClubDivision_GetRoundLeaderboard",
                                         Json::Object({{"roundId", ""}}));
  EXPECT_EQ(round["Leaderboard"].Count(), 0);
}

}  // namespace
}  // namespace tresk
