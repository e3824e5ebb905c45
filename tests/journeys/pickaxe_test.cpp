#include <gmock/gmock.h>

#include <map>
#include <utility>

#include "journeys/first_run_journeys.h"
#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/logged_calls.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

// A Monday on which a dig begins.
constexpr char kDigWeek[] = "clock 2025-03-17T10:00:00.0000000Z";

const std::map<std::string, std::pair<int, int>> kSizes = {{"ruby", {1, 1}},
                                                           {"sapphire", {2, 1}},
                                                           {"emerald", {1, 2}},
                                                           {"amethyst", {2, 2}},
                                                           {"gold", {2, 3}}};

Json Status(Player& player) {
  return Json::Parse(player.Do("call Pickaxe_GetStatus {}")["answer"].AsString());
}

int CurrentStep(const Json& status) {
  const auto& steps = status["steps"].Items();
  for (int i = 0; i < steps.Count(); ++i) {
    if (!steps[i]["chestRedeemed"].AsBool()) return i;
  }
  return -1;
}

/// The cells of the current step's minerals, as the server placed them.
std::vector<std::string> MineralBlocks(Player& player) {
  const Json status = Status(player);
  std::vector<std::string> blocks;
  for (const Json& mineral : status["steps"][CurrentStep(status)]["mineralsPosition"].Items()) {
    const auto [width, height] = kSizes.at(mineral["id"].AsString());
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) {
        blocks.push_back(Format("Block_{0}_{1}", mineral["position"]["x"].AsInt() + x,
                                mineral["position"]["y"].AsInt() + y));
      }
    }
  }
  return blocks;
}

/// A cell under no mineral of the current step, not yet broken.
std::string EmptyBlock(Player& player) {
  const auto minerals = MineralBlocks(player);
  const Json status = Status(player);
  const Json& broken = status["steps"][CurrentStep(status)]["brokenBlocks"];
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) {
      const std::string name = Format("Block_{0}_{1}", x, y);
      const bool dug = std::ranges::any_of(broken.Items(), [&](const Json& cell) {
        return cell["x"].AsInt() == x && cell["y"].AsInt() == y;
      });
      if (!dug && std::ranges::find(minerals, name) == minerals.end()) return name;
    }
  }
  return {};
}

/// Gives the driver's `fault` for the next break, taps an empty cell and lets a second go by; the
/// cell tapped.
std::string BreakAnEmptyBlockUnder(Player& player, const std::string& fault) {
  const std::string block = EmptyBlock(player);
  player.Do(fault);
  player.Tap(block);
  player.Step(1);
  return block;
}

/// Waits until the grid takes taps again after a break whose answer was lost, and a little more.
void WaitOutTheLostAnswer(Player& player) {
  for (int waited = 0; waited < 60 && !player.CanTap(EmptyBlock(player)); ++waited) player.Step(1);
  player.Step(3);
}

int64_t Pickaxes(Player& player) { return ParseInt64(player.Text("Pickaxes/Value")); }
/// The balance that home's top bar shows.
int64_t Coins(Player& player) {
  player.Do("open New Home");
  player.WaitFor("New Home");
  player.Step(5);  // the gains count up
  return player.Balance();
}

/// At home in the dig's week.
void StartInTheDigWeek(Player& player) {
  player.Start();
  player.Do(kDigWeek);
  player.StartAtHome();
}

/// Opens the dig, and closes its rules the first time.
void OpenTheDig(Player& player) {
  player.Do("open PickaxeMainPanel");
  player.WaitFor("PickaxeMainPanel");
  player.Step(2);
  if (player.Sees("PickaxeTriStepPanel")) {
    player.Tap("Ok");
    player.WaitUntilGone("PickaxeTriStepPanel");
  }
}

/// Opens the dig and digs its minerals to the step's chest, which the back key leaves unopened,
/// for the dig.
void DigToAnUnopenedChest(Player& player) {
  OpenTheDig(player);
  for (const std::string& block : MineralBlocks(player)) {
    player.Tap(block);
    player.Step(2);
  }
  player.WaitFor("ChestRedeemPanel");
  player.Step(1);
  player.Back();
  player.WaitUntilGone("ChestRedeemPanel");
  player.Step(2);
  EXPECT_EQ(player.Screen()["panels"].ToString(), R"(["PickaxeMainPanel"])");
}

/// How many times the game has asked the server for the dig's status so far, from its log, which
/// holds its calls where both TRESK_LOG and the developer tools' level say "info".
int DigStatusReads(Player& player) { return player.LogLinesWith({"SEND: id:Pickaxe_GetStatus"}); }

TEST(Pickaxe, TheInvitationLeadsToTheDigWhoseStepIsDugToItsChestPaidOnce) {
  Player anna({.pickaxePopup = true});
  StartInTheDigWeek(anna);
  anna.WaitFor("PickaxeCallToActionPopup");
  const int64_t coins = anna.Balance();
  anna.Tap("Dig");
  anna.WaitFor("PickaxeMainPanel");
  anna.WaitFor("PickaxeTriStepPanel");
  anna.Tap("Ok");
  anna.WaitUntilGone("PickaxeTriStepPanel");
  ASSERT_EQ(Pickaxes(anna), 10);

  const auto blocks = MineralBlocks(anna);
  const std::string empty = EmptyBlock(anna);
  anna.Tap(empty);
  anna.Step(2);
  for (const std::string& block : blocks) {
    anna.Tap(block);
    anna.Step(2);
  }
  OpenTheChest(anna);
  anna.Shot("/tmp/pickaxe_chest.png");
  CollectTheChest(anna);
  anna.WaitFor("PickaxeMainPanel");
  anna.Step(3);
  EXPECT_EQ(Pickaxes(anna), 10 - static_cast<int64_t>(blocks.size()) - 1)
      << "each break costs one pickaxe";
  EXPECT_EQ(CurrentStep(Status(anna)), 1);
  EXPECT_FALSE(anna.Sees("ChestRedeemPanel")) << "the next step has its own chest";
  EXPECT_TRUE(anna.Sees("Block_0_0")) << "the next step's grid";
  anna.Shot("/tmp/pickaxe_next_step.png");
  EXPECT_EQ(Coins(anna), coins + 500) << "paid once";

  // Home does not invite again in the same dig.
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("PickaxeCallToActionPopup"));
  anna.Shot("/tmp/pickaxe_home.png");
}

// A tap on the board of a step not yet open breaks nothing: the closed board's lock shakes.
TEST(Pickaxe, ATapOnAClosedStepsBoardShakesItsLock) {
  ServerProcess server;
  server.Kill();
  Json rules = Json::Parse(ReadFile(
      JoinPath(ExecutableDirectory(), "../assets/server/config/minigames/pickaxe_rules.json")));
  // The second step opens two days into the dig.
  for (const char* users : {"newUsers", "oldUsers"})
    rules.Edit("content").Edit(users).Edit("steps").EditItems()[1].Set("startDay", 2);
  server.WriteConfig("pickaxe_rules.json", rules.ToString());
  server.Start();
  Player anna({.server = server.Address()});
  StartAtHomeOnDate(server, anna, kDigWeek);
  OpenTheDig(anna);
  for (const std::string& block : MineralBlocks(anna)) {
    anna.Tap(block);
    anna.Step(2);
  }
  OpenTheChest(anna);
  CollectTheChest(anna);
  anna.WaitFor("PickaxeMainPanel");
  anna.WaitFor("StepBlocked/Closed/Lock");
  anna.Step(2);
  const int pickaxes = Pickaxes(anna);
  const Json still = anna.Where("StepBlocked/Closed/Lock");
  anna.Tap("StepBlocked");
  anna.Step(0.08);
  anna.Shot("/tmp/tresk/build/pickaxe_closed_step.png");
  EXPECT_GT(anna.Where("StepBlocked/Closed/Lock")[2].AsInt(), still[2].AsInt())
      << "the lock leans as it shakes";
  anna.Step(1);
  EXPECT_EQ(anna.Where("StepBlocked/Closed/Lock").ToString(), still.ToString()) << "and rests";
  EXPECT_EQ(Pickaxes(anna), pickaxes) << "nothing is broken";
}

// The step's chest left unopened by the back key waits in the dig: the dig stays on its door, back
// then leads home, and the chest is offered again as the dig opens again, and paid once.
TEST(Pickaxe, AChestLeftByTheBackKeyIsOfferedAgainAsTheDigOpensAgainAndPaidOnce) {
  Player anna;
  StartInTheDigWeek(anna);
  DigToAnUnopenedChest(anna);
  EXPECT_EQ(CurrentStep(Status(anna)), 0) << "the chest is still to open";
  anna.Back();
  anna.WaitFor("New Home");
  const int64_t coins = Coins(anna);
  OpenTheDig(anna);
  OpenTheChest(anna);
  CollectTheChest(anna);
  anna.WaitFor("PickaxeMainPanel");
  anna.Step(2);
  EXPECT_EQ(CurrentStep(Status(anna)), 1);
  EXPECT_FALSE(anna.Sees("ChestRedeemPanel"));
  EXPECT_EQ(Coins(anna), coins + 500) << "paid once";
}

// A player who opens the dig from its button before home has invited them is not invited to it
// afterwards.
TEST(Pickaxe, ADigEnteredByItsButtonIsNotAnInvitationAwayAtHome) {
  Player anna;
  StartInTheDigWeek(anna);
  anna.Tap("pickaxe");
  anna.WaitFor("PickaxeMainPanel");
  anna.WaitFor("PickaxeTriStepPanel");
  anna.Tap("Ok");
  anna.WaitUntilGone("PickaxeTriStepPanel");
  anna.Back();
  anna.WaitFor("New Home");
  anna.Do("pickaxe-popup on");
  anna.Tap("Settings");
  anna.WaitFor("SettingsPanel");
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("PickaxeCallToActionPopup"));
}

TEST(Pickaxe, ThreeMatchesOpenTheVideoPopupWhoseVideoPaysTwoPickaxesOnce) {
  Player anna({.quickBots = true});
  StartInTheDigWeek(anna);
  for (int match = 0; match < 3; ++match) anna.PlayMatch("Table_1");
  OpenTheDig(anna);
  anna.WaitFor("PickaxeAdvPopup");
  const int64_t before = Pickaxes(anna);
  EXPECT_EQ(before, 11) << "a pickaxe for every third match";
  anna.Tap("Claim");
  anna.WaitFor("AdScreen");
  anna.WaitUntilGone("AdScreen");
  anna.WaitUntilGone("PickaxeAdvPopup");
  anna.Step(2);
  EXPECT_EQ(Pickaxes(anna), before + 2);

  anna.Tap("PickaxeVideo");
  anna.WaitFor("PickaxeAdvPopup");
  anna.Tap("ClaimDisabled");  // the bar is empty again: a toast, and no video
  anna.WaitFor("Toast");
  EXPECT_EQ(anna.Text("Toast/Plate/Message"),
            "Play Tresk to fill the bar and get FREE pickaxes: 2 for a video");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("AdScreen"));
  EXPECT_EQ(Pickaxes(anna), before + 2);
}

TEST(Pickaxe, AFailedBreakBringsItsBlockBackAndALostOneIsTheServersAfterAKill) {
  Player anna;
  StartInTheDigWeek(anna);
  OpenTheDig(anna);
  anna.Expect("Pickaxe_BreakBlock");
  anna.Expect("Cannot connect to destination host");
  const std::string block = BreakAnEmptyBlockUnder(anna, "fail Pickaxe_BreakBlock 1");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees(block)) << "the block comes back";
  EXPECT_EQ(Pickaxes(anna), 10);
  anna.Tap(block);
  anna.Step(3);
  EXPECT_FALSE(anna.Sees(block)) << "taps work again";
  EXPECT_EQ(Pickaxes(anna), 9);

  // A break that fails only after its debris has fallen frees the grid all the same.
  anna.Expect("Request timeout");
  const std::string slow = BreakAnEmptyBlockUnder(anna, "stall Pickaxe_BreakBlock 1");
  ASSERT_FALSE(anna.Sees(slow)) << "broken while the call runs";
  anna.WaitFor(slow);  // back once the call has timed out
  anna.Do("heal");
  anna.Tap(slow);
  anna.Step(3);
  EXPECT_FALSE(anna.Sees(slow)) << "taps work again after a slow failure";
  EXPECT_EQ(Pickaxes(anna), 8);

  const std::string lost = BreakAnEmptyBlockUnder(anna, "lose Pickaxe_BreakBlock");
  anna.Kill();
  anna.StartAtHome();
  OpenTheDig(anna);
  EXPECT_FALSE(anna.Sees(lost)) << "the server broke it";
  EXPECT_EQ(Pickaxes(anna), 7);
}

// A break whose answer is lost shows, once its wait is over, the cell as the server holds it:
// broken, where the block came back and a second tap was refused as "Already broken".
TEST(Pickaxe, ABreakWhoseAnswerIsLostShowsItsCellAsTheServerHoldsIt) {
  Player anna;
  StartInTheDigWeek(anna);
  OpenTheDig(anna);
  anna.Expect("Pickaxe_BreakBlock");
  anna.Expect("Request timeout");
  const std::string lost = BreakAnEmptyBlockUnder(anna, "lose Pickaxe_BreakBlock 1");
  ASSERT_FALSE(anna.Sees(lost)) << "broken while the call runs";
  WaitOutTheLostAnswer(anna);
  EXPECT_FALSE(anna.Sees(lost)) << "the server broke it";
  EXPECT_EQ(Pickaxes(anna), 9);
}

// With the socket down the breaks' pushes are lost: the count follows their answers down to none,
// and a tap then is told that there is no pickaxe, where it was sent and refused.
TEST(Pickaxe, WithTheSocketDownTheCountFollowsTheBreaksToNoneAndATapThenIsNotSent) {
  Player anna;
  StartInTheDigWeek(anna);
  OpenTheDig(anna);
  anna.Do("fail Connect always");
  anna.Do("cut");
  for (int64_t left = 9; left >= 0; --left) {
    anna.Tap(EmptyBlock(anna));
    anna.Step(2);
    ASSERT_EQ(Pickaxes(anna), left);
  }
  const std::string block = EmptyBlock(anna);
  anna.Tap(block);
  anna.Step(2);
  EXPECT_TRUE(anna.Sees(block)) << "not broken";
  const Json status = Status(anna);
  EXPECT_EQ(status["steps"][CurrentStep(status)]["brokenBlocks"].Items().Count(), 10)
      << "the tap was not sent";
  EXPECT_TRUE(anna.Sees("Toast")) << "the player is told";
  anna.Do("heal");
}

// A last break whose answer is lost while the socket is down leaves the device counting a pickaxe
// that the server has spent: the tap that spends it is refused, and the player is told so.
TEST(Pickaxe, ABreakRefusedForWantOfAPickaxeIsToldToThePlayer) {
  Player anna;
  StartInTheDigWeek(anna);
  OpenTheDig(anna);
  anna.Do("fail Connect always");
  anna.Do("cut");
  for (int tap = 0; tap < 9; ++tap) {
    anna.Tap(EmptyBlock(anna));
    anna.Step(2);
  }
  ASSERT_EQ(Pickaxes(anna), 1);
  anna.Expect("Pickaxe_BreakBlock");
  anna.Expect("Request timeout");
  BreakAnEmptyBlockUnder(anna, "lose Pickaxe_BreakBlock 1");
  WaitOutTheLostAnswer(anna);
  ASSERT_EQ(Pickaxes(anna), 1) << "its answer was lost, and so was its push";
  anna.WaitUntilGone("Toast");
  const std::string block = EmptyBlock(anna);
  anna.Tap(block);
  anna.WaitFor("Toast");
  EXPECT_THAT(anna.Text("Toast/Plate/Message"), testing::HasSubstr("no pickaxes left"));
  anna.Step(3);
  EXPECT_TRUE(anna.Sees(block)) << "not broken";
  EXPECT_EQ(Pickaxes(anna), 0) << "the server's count";
  anna.Do("heal");
}

TEST(Pickaxe, TheNextDigDealsAFreshGridAndTheLastDigsChestsAreGone) {
  Player anna;
  StartInTheDigWeek(anna);
  DigToAnUnopenedChest(anna);
  anna.Back();
  anna.WaitFor("New Home");
  // The week between two digs, reached while the game runs and after a start: the hub's cell says
  // that the dig is over where its Play stood, and a tap on it says so again and stays in the hub.
  anna.Skip(TimeSpan::FromDays(7));
  for (const bool started : {false, true}) {
    if (started) {
      anna.Kill();
      anna.StartAtHome();
    }
    OpenTheMinigamesHub(anna);
    EXPECT_FALSE(anna.Sees("pickaxe/Column/Play")) << started;
    EXPECT_EQ(anna.Text("pickaxe/Column/Over"), "The Find the Minerals event is over!");
    EXPECT_FALSE(anna.Sees("pickaxe/Column/Progress")) << "the ended dig's goal, " << started;
    anna.Tap("pickaxe/Column/Over");
    anna.WaitFor("Toast");
    EXPECT_EQ(anna.Text("Toast/Plate/Message"), "The Find the Minerals event is over!");
    anna.Step(2);
    EXPECT_EQ(anna.Screen()["panels"].Items().Last(), "MetagamesPanel") << started;
    anna.Back();
    anna.WaitFor("New Home");
  }
  anna.Skip(TimeSpan::FromDays(7));
  anna.Kill();
  anna.StartAtHome();
  // The next dig's cell offers its Play again, which leads into it.
  OpenTheMinigamesHub(anna);
  EXPECT_FALSE(anna.Sees("pickaxe/Column/Over"));
  EXPECT_TRUE(anna.Sees("pickaxe/Column/Progress"));
  anna.Tap("pickaxe/Column/Play");
  anna.WaitFor("PickaxeMainPanel");
  OpenTheDig(anna);
  const Json status = Status(anna);
  EXPECT_EQ(CurrentStep(status), 0);
  EXPECT_EQ(status["steps"][0]["brokenBlocks"].Count(), 0);
  EXPECT_EQ(status["dateRange"]["start"], Json("2025-03-31T00:00:00.0000000Z"));
  EXPECT_TRUE(anna.Sees("Block_0_0"));
  EXPECT_FALSE(anna.Sees("ChestRedeemPanel"));

  // Anna was there before this dig began: its first step hides rubies of one cell, each found
  // in one break, with no picture on the grid to fly to the door.
  ASSERT_EQ(status["configType"], Json("oldUsers"));
  std::string ruby;
  for (const Json& mineral : status["steps"][0]["mineralsPosition"].Items()) {
    if (mineral["id"] == Json("ruby")) {
      ruby = Format("Block_{0}_{1}", mineral["position"]["x"].AsInt(),
                    mineral["position"]["y"].AsInt());
    }
  }
  anna.Tap(ruby);
  anna.Step(3);
  EXPECT_FALSE(anna.Sees(ruby));
  const std::string next = EmptyBlock(anna);
  anna.Tap(next);
  anna.Step(3);
  EXPECT_FALSE(anna.Sees(next)) << "the panel takes taps again";
  anna.Shot("/tmp/pickaxe_ruby.png");
}

/// The level that the server has given the player.
int64_t Level(Player& player) {
  return Json::Parse(player.Do("call OpenApp {}")["answer"].AsString())["user"]["lvl"].AsInt();
}

// The dig ends while its screen is away, and the game has not heard of it: the screen opened then
// finds its countdown over, and goes home as at the dig's end.
TEST(Pickaxe, ADigOpenedAfterItsEndGoesHomeAsAtItsEnd) {
  Player anna;
  StartInTheDigWeek(anna);
  anna.Do("clock 2025-03-23T23:58:00.0000000Z");
  OpenTheDig(anna);
  anna.Do("open New Home");
  anna.WaitFor("New Home");
  anna.Step(150);
  anna.Do("open PickaxeMainPanel");
  anna.WaitFor("New Home");
  EXPECT_FALSE(anna.Sees("PickaxeMainPanel"));
}

// A step dug to its chest, left unopened: the device's clock goes around the dig's close, the
// game started again at each stop: an hour before it, a week on, a day back, an hour after it, a
// day back into the dig and a week on. The chest is offered and paid once, in its dig, and no stop
// offers it again.
TEST(Pickaxe, AClockThatGoesAWeekOnAndADayBackPaysTheChestOnce) {
  Player anna;
  StartInTheDigWeek(anna);
  DigToAnUnopenedChest(anna);
  const DateTime close = DateTime::Parse(Status(anna)["dateRange"]["end"].AsString());
  const auto coins = [&] {
    return Json::Parse(anna.Do("call OpenApp {}")["answer"].AsString())["user"]["coins"].IntOr(0);
  };
  const int64_t before = coins();
  int64_t held = before;
  const std::string paid = AroundTheRoundsEnd(anna, close.ToUniversalTime(), [&] {
    // Once the dig has closed, its screen says so and goes home.
    anna.Do("open PickaxeMainPanel");
    anna.Step(3);
    if (anna.Sees("PickaxeTriStepPanel")) {
      anna.Tap("Ok");
      anna.WaitUntilGone("PickaxeTriStepPanel");
      anna.Step(2);
    }
    if (anna.Sees("ChestRedeemPanel")) {
      OpenTheChest(anna);
      CollectTheChest(anna);
    }
    const int64_t now = coins();
    return std::exchange(held, now) != now;
  });
  EXPECT_EQ(paid, " at -1h;");
  EXPECT_EQ(coins() - before, 500);
}

// The events open at a level of their own. A newcomer in a dig's week, once the first run is over,
// is not invited into a dig that home has no button for yet, as there would be no way back to it;
// the player who reaches that level by playing is invited, and finds the dig's button at home.
TEST(Pickaxe, HomeInvitesIntoTheDigOnlyWhereItsButtonLeadsBackToIt) {
  ServerProcess server(ServerProcess::Time::Stepped, true);
  server.Kill();
  // As the shipped locks, at levels that a few matches reach: the live events' at the second, and
  // the dig's own at the third, which comes soon after.
  for (const std::string lock : {"specialEvents", "specialEventsHome"}) server.UnlockAt(lock, 2);
  server.UnlockAt("specialEvents_pickaxe", 3);
  server.WriteConfig("levels.json", R"({"type": "levels", "serverOnly": true,
      "content": {"steps": [100, 40, 200, 300, 400, 500, 650, 800, 1000, 1250, 1500, 2000]}})");
  // The week's ticketed event, which opens at the same lowered level, would take home's popups.
  server.WriteConfig(kTicketedEventsFile, TicketedEventsSchedule(false));
  // Its table as shipped, but one hand long: a match's experience is the same, however long.
  Json table = Json::Parse(ReadFile(
      JoinPath(ExecutableDirectory(), "../assets/server/config/tables/two_players/Table_0.json")));
  Json content = table["content"];
  server.WriteConfig("Table_0.json", table.Set("content", content.Set("points", 1)).ToString());
  server.Start();
  Player anna({.size = "450x800",
               .server = server.Address(),
               .firstRun = true,
               .pickaxePopup = true,
               .quickBots = true});
  anna.Start();
  anna.Do(kDigWeek);
  anna.StartAtHome();
  // A lost match would invite the guest to link an account.
  anna.Do("invitations off");
  first_run_journeys::FollowHomesWelcomeThroughTheChooser(anna);

  int lockedVisits = 0;
  for (int match = 0; match < 8; ++match) {
    anna.PlayMatch("Table_0");
    anna.Back();  // from the chooser, where a match ends
    anna.WaitFor("New Home");
    anna.Step(2);
    // Three matches bring a newcomer to the clubs.
    if (anna.Sees("MeetYourTeamPopup")) {
      anna.Tap("MeetYourTeamPopup/GoToTeams");
      anna.WaitFor("MeetYourTeamFtue");
      anna.Step(1);
      anna.Back();
      anna.WaitFor("New Home");
      anna.Step(2);
    }
    if (Level(anna) >= 3) break;
    ++lockedVisits;
    EXPECT_FALSE(anna.Sees("PickaxeCallToActionPopup")) << "at level " << Level(anna);
    EXPECT_FALSE(anna.Sees("pickaxe"));
  }
  ASSERT_GE(lockedVisits, 3) << "home was entered after the first run's matches, events locked";
  ASSERT_EQ(Level(anna), 3);
  anna.WaitFor("PickaxeCallToActionPopup");
  anna.Tap("Dig");
  anna.WaitFor("PickaxeTriStepPanel");
  anna.Tap("Ok");
  anna.WaitUntilGone("PickaxeTriStepPanel");
  // The matches played have filled the video's bar.
  anna.WaitFor("PickaxeAdvPopup");
  anna.Tap("PickaxeAdvPopup/Close");
  anna.WaitUntilGone("PickaxeAdvPopup");
  anna.Back();
  anna.WaitFor("New Home");
  anna.WaitFor("pickaxe/Countdown");
  anna.Shot("/tmp/pickaxe_home_open.png");

  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("pickaxe/Countdown");
  anna.Tap("pickaxe");
  anna.WaitFor("PickaxeMainPanel");
}

// Home asks which live events it shows each time it is entered; a week with no dig leaves the
// dig's coming windows closed, and nothing is asked of the server for them.
TEST(Pickaxe, BetweenTwoDigsHomeEnteredAgainAndAgainAsksTheServerNothingOfTheDig) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  const LoggedCalls logged({&anna});
  anna.StartAtHome();  // Wednesday 15 January: the next dig begins on the 20th
  anna.Step(2);
  const int atStart = DigStatusReads(anna);
  for (int visit = 0; visit < 5; ++visit) {
    anna.Do("open ChooseTablePanel");
    anna.Step(1);
    anna.Do("open New Home");
    anna.Step(1);
  }
  EXPECT_EQ(DigStatusReads(anna), atStart);
}

}  // namespace
}  // namespace tresk
