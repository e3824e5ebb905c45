#include "support/journey/player.h"
#include "support/journey/server_process.h"

namespace tresk {
namespace {

// On a tablet, the season pass's banner makes the right column taller; it keeps below the league's
// button, whose label shows whole above it.
TEST(HomeLayout, TheRightColumnKeepsBelowTheLeaguesButton) {
  ServerProcess server;
  server.Kill();
  // The season pass opens after the first match.
  server.WriteConfig("unlocked_matchNum_seasonpass.json",
                     R"({"type": "lockedFeatures", "name": "matchNum_seasonpass",
        "tags": ["startup"], "content": {"featureId": "matchNum_seasonpass", "version": "1.0.0",
        "level": 1}})");
  server.Start();
  Player anna({.size = "768x1024", .server = server.Address()});
  anna.StartAtHome();
  anna.PlayMatch("Table_0");
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("Right/SeasonPass");
  anna.Step(2);
  anna.Shot("/tmp/home_right_column_768.png");
  // Rectangles from the top left corner, as in a picture.
  const Json league = anna.Where("LeagueButton/NoRank");
  // The column begins with the video button.
  const Json column = anna.Where("Screen/Right/VideoPanelButton");
  EXPECT_GE(column[1].AsDouble(), league[1].AsDouble() + league[3].AsDouble())
      << column.ToString() << " under " << league.ToString();
}

}  // namespace
}  // namespace tresk
