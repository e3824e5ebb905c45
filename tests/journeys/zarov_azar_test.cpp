#include <gmock/gmock.h>

#include "platform/base/format.h"
#include "platform/base/json.h"
#include "support/journey/player.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

// A Monday on which an older dig begins; its mission is to play three matches.
constexpr char kOlderDigWeek[] = "clock 2025-03-10T10:00:00.0000000Z";

Json Status(Player& player) {
  return Json::Parse(player.Do("call ZarovAzar_GetStatus {}")["answer"].AsString())["status"];
}

int Redeemed(const Json& status) {
  int redeemed = 0;
  for (const Json& prize : status["prizes"].Items()) redeemed += prize["redeemed"].AsBool();
  return redeemed;
}

void Look(Player& player, const std::string& name) {
  player.Shot(Format("/tmp/tresk/build/older_dig_{0}.png", name));
}

void OpenThePanel(Player& player) {
  player.Tap("zarovAzar");
  player.WaitFor("ZarovAzarPanel");
  player.Step(2);
}

/// From home, the mission of the day played, and home again.
void PlayTheMission(Player& player) {
  for (int i = 0; i < 3; ++i) player.PlayMatch("Table_1");
  HomeFromTheChooser(player);
}

/// From home, the mission of the day claimed in the panel, opened by its button or, where home
/// tells of the goal reached, by its popup: three shovels.
void ClaimTheMission(Player& player, bool byPopup = false) {
  if (byPopup) {
    player.WaitFor("ZarovAzarAuthority");
    EXPECT_EQ(player.Text("Title"), "Goal reached");
    player.Tap("Go");
    player.WaitFor("ZarovAzarPanel");
    player.Step(2);
  } else {
    OpenThePanel(player);
  }
  Look(player, "reached");
  player.Tap("Redeem");
  player.Step(3);
  ASSERT_EQ(Status(player)["shovels"], Json(3));
  const Json fill = player.Do("check Shovels/Fill");
  EXPECT_TRUE(fill.Contains("rect") && fill["rect"][2].AsInt() > 0)
      << "the shovel bar fills with the shovels claimed: " << fill.ToString();
}

/// A new player's day of the older dig: its mission played from home and claimed in the panel.
void ClaimTheDaysMission(Player& player) {
  player.Start();
  player.Do(kOlderDigWeek);
  player.StartAtHome();
  PlayTheMission(player);
  ClaimTheMission(player);
}

/// The claimed mission's first hole dug, as the server says.
bool DigTheFirstHole(Player& player) {
  player.Tap("Cell1");
  player.Step(2);
  return Status(player)["holes"][0].AsBool();
}

TEST(OlderDig, HomesPopupLeadsToTheMissionWhoseShovelsDigAPrizePaidOnce) {
  Player anna({.olderDigPopup = true});
  anna.Start();
  anna.Do(kOlderDigWeek);
  anna.StartAtHome();
  anna.WaitFor("ZarovAzarAuthority");
  Look(anna, "popup");
  anna.Tap("Go");
  anna.WaitFor("ZarovAzarPanel");
  anna.Step(2);
  Look(anna, "mission");
  EXPECT_TRUE(anna.Sees("PlayTresk"));
  anna.Back();
  anna.WaitFor("New Home");

  PlayTheMission(anna);
  const int64_t coins = anna.Balance();
  const int64_t tokens = anna.Balance("Tokens");
  ClaimTheMission(anna, true);
  Look(anna, "claimed");
  // Digs hole after hole until one has paid and a pack has been bought, when the shovels ran out.
  int found = -1;
  int packs = 0;
  for (int hole = 0; hole < 9 && (found < 0 || packs == 0); ++hole) {
    if (Redeemed(Status(anna)) == 3) break;  // every prize won before the shovels ran out
    if (Status(anna)["shovels"].AsInt() == 0) {
      anna.Tap(Format("Cell{0}", hole + 1));
      anna.WaitFor("Buy");
      Look(anna, "overlay");
      anna.Tap("Buy");
      anna.Step(3);
      ASSERT_EQ(Status(anna)["shovels"], Json(3)) << "a pack bought";
      ++packs;
    }
    anna.Tap(Format("Cell{0}", hole + 1));
    anna.Step(2);
    const Json status = Status(anna);
    ASSERT_TRUE(status["holes"][hole].AsBool()) << hole;
    if (found < 0 && Redeemed(status) > 0) found = hole;
  }
  ASSERT_GE(found, 0);
  const bool allWon = Redeemed(Status(anna)) == 3;
  EXPECT_TRUE(packs == 1 || allWon) << "a pack bought as the shovels ran out";
  Look(anna, "prize");
  anna.Step(3);
  if (allWon) {
    anna.WaitFor("ZarovAzarEndPopup");
    anna.Tap("Ok");
    anna.WaitUntilGone("ZarovAzarEndPopup");
  } else {
    EXPECT_TRUE(anna.Sees("Check")) << "the sack won is ticked";
  }
  Look(anna, "won");
  const int shovels = Status(anna)["shovels"].AsInt();
  if (!allWon) {
    anna.Tap(Format("Cell{0}", found + 1));
    anna.Step(2);
    EXPECT_EQ(Status(anna)["shovels"], Json(shovels)) << "a tap on a dug hole digs nothing";
  }
  const Json again = Json::Parse(
      anna.Do(Format("call ZarovAzar_Dig {{\"holeId\": {0}}}", found))["answer"].AsString());
  EXPECT_FALSE(again["result"].AsBool()) << "a dug hole is refused";

  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(3);
  const int64_t won = anna.Balance() - coins + anna.Balance("Tokens") - (tokens - 10 * packs);
  EXPECT_GT(won, 0) << "the prize is paid";
  anna.Kill();
  anna.StartAtHome();
  EXPECT_EQ(anna.Balance() - coins + anna.Balance("Tokens") - (tokens - 10 * packs), won) << "once";
}

// Tuesday's dig, its picture taken: a mission to play and an undug map, where Monday's mission
// was claimed and its first hole dug.
void ExpectTuesdaysMissionAndMap(Player& anna, const std::string& shot) {
  Look(anna, shot);
  EXPECT_TRUE(anna.Sees("PlayTresk")) << "Tuesday's mission, not Monday's claimed one";
  EXPECT_TRUE(anna.Sees("Cell1/Soil")) << "Tuesday's map, not Monday's dug one";
}

TEST(OlderDig, AGameLeftOpenIntoTheNextDayShowsThatDaysMission) {
  Player anna;
  ClaimTheDaysMission(anna);
  ASSERT_TRUE(DigTheFirstHole(anna));
  anna.Back();
  anna.WaitFor("New Home");

  anna.Do("clock 2025-03-11T10:00:00.0000000Z");
  anna.Step(2);
  OpenThePanel(anna);
  ExpectTuesdaysMissionAndMap(anna, "next_day");
}

// The same with the dig's screen left open across midnight: it reads the new day by itself.
TEST(OlderDig, ItsScreenLeftOpenIntoTheNextDayShowsThatDaysMission) {
  Player anna;
  ClaimTheDaysMission(anna);
  ASSERT_TRUE(DigTheFirstHole(anna));
  // Late on Monday, the screen still open; a few seconds later, Tuesday.
  anna.Do("clock 2025-03-10T23:59:50.0000000Z");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("PlayTresk")) << "Monday's mission, claimed";
  anna.Step(10);
  ExpectTuesdaysMissionAndMap(anna, "left_open_into_the_next_day");
}

// The screen left open to the dig's end: at the end of its countdown it goes home, saying so, and
// no longer sends the player to play for a dig that is over.
TEST(OlderDig, ItsScreenLeftOpenToTheDigsEndGoesHome) {
  Player anna;
  ClaimTheDaysMission(anna);
  const DateTime end = DateTime::Parse(Status(anna)["instanceEndTime"].AsString());
  anna.Do("clock " + (end.ToUniversalTime() - TimeSpan::FromSeconds(10)).ToString("O"));
  anna.Step(3);
  EXPECT_TRUE(anna.Sees("ZarovAzarPanel")) << "still on";
  anna.Step(10);
  EXPECT_THAT(anna.ToastsWithin(3), testing::HasSubstr("treasure dig is over"));
  anna.WaitUntilGone("ZarovAzarPanel");
  Look(anna, "over");
}

TEST(OlderDig, AFailedDigPutsTheHoleBackAndSaysSo) {
  Player anna;
  ClaimTheDaysMission(anna);
  anna.Do("fail ZarovAzar_Dig");
  anna.Expect("RpcAsync(ZarovAzar_Dig)");
  anna.Expect("Cannot connect to destination host");
  anna.Tap("Cell5");
  EXPECT_THAT(anna.ToastsWithin(3), testing::HasSubstr("CONNECTION ERROR"));
  Look(anna, "failed");
  EXPECT_FALSE(Status(anna)["holes"][4].AsBool());
  EXPECT_EQ(Status(anna)["shovels"], Json(3)) << "nothing spent";
  anna.Do("heal");
  anna.Tap("Cell5");
  anna.Step(4);
  EXPECT_TRUE(Status(anna)["holes"][4].AsBool()) << "the map is usable again";
}

/// A status of the panel that the driver shows without the server: the mission `done` of three,
/// claimed or not, the shovels left and used, and the holes dug.
std::string PanelStatus(int done, bool claimed, int shovels, int used, int dug) {
  Json holes = Json::Array();
  for (int hole = 0; hole < 9; ++hole) holes.Add(hole < dug);
  Json prizes = Json::Array();
  for (const char* type : {"small", "medium", "big"}) {
    prizes.Add(Json::Object({{"type", type},
                             {"redeemed", std::string_view(type) == "small" && dug > 0},
                             {"prizeRangeMin", 500},
                             {"prizeRangeMax", 1500}}));
  }
  return Json::Object(
             {{"instanceEndTime", "2025-03-17T00:00:00Z"},
              {"shovels", shovels},
              {"shovelsUsed", used},
              {"iap_purchased", used > 3 ? 1 : 0},
              {"mission",
               Json::Object(
                   {{"descriptionKey", Json::Object({{"descriptionKey", "ZarovAzar_Mission_Play"},
                                                     {"args", Json::Parse(R"([{"type": "plain",
                                                                       "value": "3"}])")}})},
                    {"shortDescriptionKey", "ZarovAzar_Mission_Progress"},
                    {"completed", claimed},
                    {"currentValue", done},
                    {"targetValue", 3},
                    {"reward", 3},
                    {"missionInstanceId", Format("shown_{0}_{1}", done, claimed)}})},
              {"prizes", prizes},
              {"holes", holes}})
      .ToString();
}

void ShowStatus(Player& player, const std::string& status) {
  if (player.Sees("ZarovAzarPanel")) {
    player.Back();
    player.WaitFor("New Home");
    player.Step(1);
  }
  player.Do("older-dig-status " + status);
  player.WaitFor("ZarovAzarPanel");
  player.Step(2);
}

/// The mission's words stand whole within the card, above its bar.
void ExpectTheMissionWhole(Player& player, const std::string& size) {
  const Json screen = player.Screen();
  for (const Json& text : screen["texts"].Items()) {
    if (text["path"].AsString().find("/Mission/") == std::string::npos) continue;
    EXPECT_FALSE(text["overflows"].AsBool()) << size << " " << text.ToString();
  }
}

/// The wizard speaks from the left of his balloon: its tail stands at the balloon's left edge,
/// level with its words, between the balloon and him.
void ExpectTheWizardsBalloonPointsAtHim(Player& player, const std::string& size) {
  ASSERT_TRUE(player.Sees("Gnome/Balloon")) << size << ": the wizard tells of the goal reached";
  const Json balloon = player.Where("Gnome/Balloon");
  const Json tail = player.Where("Gnome/Balloon/Tail");
  const Json wizard = player.Where("Gnome/Gnome");
  const auto centre = [](const Json& rect, int axis) {
    return rect[axis].AsDouble() + rect[axis + 2].AsDouble() / 2;
  };
  const double left = balloon[0].AsDouble();
  EXPECT_LT(centre(tail, 0), left)
      << size << " tail " << tail.ToString() << " balloon " << balloon.ToString();
  EXPECT_GT(centre(tail, 0), centre(wizard, 0)) << size;
  EXPECT_GT(centre(tail, 1), balloon[1].AsDouble()) << size;
  EXPECT_LT(centre(tail, 1), balloon[1].AsDouble() + balloon[3].AsDouble()) << size;
}

/// Every screen of the older dig at a size: its popup from home, its panel, map and overlays, and
/// its end.
class OlderDigAtASize : public testing::TestWithParam<const char*> {};

TEST_P(OlderDigAtASize, ItsScreensKeepTheirControlsWithinReach) {
  const std::string size = GetParam();
  Player anna({.size = size, .olderDigPopup = true});
  anna.Start();
  anna.Do(kOlderDigWeek);
  anna.StartAtHome();
  anna.WaitFor("ZarovAzarAuthority");
  Look(anna, "popup_" + size);
  EXPECT_TRUE(anna.CanTap("Go"));
  anna.Tap("Go");
  anna.WaitFor("ZarovAzarPanel");
  anna.Step(2);
  Look(anna, "mission_" + size);
  EXPECT_TRUE(anna.CanTap("PlayTresk"));
  ExpectTheMissionWhole(anna, size);

  ShowStatus(anna, PanelStatus(3, false, 0, 0, 0));
  Look(anna, "reached_" + size);
  EXPECT_TRUE(anna.CanTap("Redeem"));
  ExpectTheMissionWhole(anna, size);
  ExpectTheWizardsBalloonPointsAtHim(anna, size);
  ShowStatus(anna, PanelStatus(3, true, 3, 0, 0));
  for (int cell = 1; cell <= 9; ++cell) EXPECT_TRUE(anna.CanTap(Format("Cell{0}", cell))) << cell;
  Look(anna, "map_" + size);
  ShowStatus(anna, PanelStatus(3, true, 0, 0, 0));
  anna.Tap("Cell2");
  anna.WaitFor("Claim");
  Look(anna, "claim_overlay_" + size);
  EXPECT_TRUE(anna.CanTap("Claim"));
  anna.Tap("Close");
  // The shovels spent: the first pack, then the second, on sale with their prices on Buy.
  ShowStatus(anna, PanelStatus(3, true, 0, 3, 3));
  anna.Tap("Cell6");
  anna.WaitFor("Buy");
  Look(anna, "first_pack_" + size);
  EXPECT_EQ(anna.Text("Overlay/Title"), "More pickaxes, more treasure!")
      << "no mission was claimed";
  EXPECT_EQ(anna.Text("Buy/Price"), "10") << "the first pack's price, in tokens";
  anna.Tap("Close");
  ShowStatus(anna, PanelStatus(3, true, 0, 4, 4));
  anna.Tap("Cell6");
  anna.WaitFor("Buy");
  Look(anna, "buy_overlay_" + size);
  EXPECT_TRUE(anna.CanTap("Buy"));
  EXPECT_EQ(anna.Text("Buy/Price"), "15") << "the second pack's price, in tokens";
  anna.Tap("Close");
  anna.Do("open ZarovAzarEndPopup");
  anna.WaitFor("ZarovAzarEndPopup");
  anna.Step(1);
  Look(anna, "end_" + size);
  EXPECT_TRUE(anna.CanTap("Ok"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, OlderDigAtASize,
                         testing::Values("450x800", "1080x2400", "768x1024"));

}  // namespace
}  // namespace tresk
