#include <algorithm>

#include "journeys/first_run_journeys.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/journey/server_process.h"

namespace tresk {
namespace {

using first_run_journeys::AcceptTheAdvertisingNotice;
using first_run_journeys::OpenPrizes;
using first_run_journeys::RestartPastTheFirstRun;
using testing::HasSubstr;
using testing::Not;

/// Through the start's questions, up to the tutorial's.
void StartAsNewcomer(Player& player) {
  first_run_journeys::AnswerTheStartsQuestions(player);
  player.WaitFor("TutorialQuestion/Question/Refuse");
}

/// The first match of the 2023 road, won or lost, up to its chest.
void PlayFirstMatch(Player& player) {
  player.WaitFor("GameTablePanel");
  player.Do("hand");
  player.Tap("Continue");
  player.WaitFor("ChestRedeemPanel");
}

/// A newcomer who refuses the tutorial plays the first match, up to its chest.
void RefuseTheTutorialAndPlayTheFirstMatch(Player& player) {
  StartAsNewcomer(player);
  player.Tap("TutorialQuestion/Question/Refuse");
  PlayFirstMatch(player);
}

/// A newcomer who refuses the tutorial skips the first match from its table's menu, and confirms.
void RefuseTheTutorialAndSkipTheFirstMatch(Player& player) {
  StartAsNewcomer(player);
  player.Tap("TutorialQuestion/Question/Refuse");
  player.WaitFor("GameTablePanel");
  player.Step(1);
  player.Tap("Menu");
  player.Tap("GameSettingsPanel/SkipTutorial");
  player.WaitFor("ConfirmSkipTutorialPopup");
  player.Step(1);
  player.Tap("ConfirmSkipTutorialPopup/Confirm");
}

/// From the first match's chest, its prizes taken, up to home's welcome.
void ToTheWelcome(Player& player) {
  player.Tap("Stage");
  OpenPrizes(player);
  AcceptTheAdvertisingNotice(player);
  player.WaitFor("FTUE_Popup/Screen/Card/Body/Welcome/Balloon");
}

std::string Steps(Player& player) {
  return player.Do("call Ftue_GetFtueUser {}")["answer"].AsString();
}

TEST(FirstRun, ARefusedTutorialLeadsToAFirstMatchAndAWelcomeThatAreNeverRepeated) {
  Player anna({.firstRun = true});
  RefuseTheTutorialAndPlayTheFirstMatch(anna);
  const std::string pot = anna.Text("Table_FTUE_2023/Jackpot/Amount/Value");
  anna.Tap("Stage");
  EXPECT_EQ(anna.Text("Prizes/Coins/Tile/Amount"), pot) << "the gift is the pot the table showed";
  OpenPrizes(anna);
  AcceptTheAdvertisingNotice(anna);
  anna.WaitFor("FTUE_Popup/Screen/Card/Body/Welcome/Balloon");
  anna.Step(1);
  EXPECT_THAT(Steps(anna), Not(HasSubstr("WELCOME_HOME_FTUE_00")));
  anna.Tap("FTUE_Popup/Screen/Card/Body/Welcome/Balloon");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(1);
  EXPECT_THAT(Steps(anna), HasSubstr("WELCOME_HOME_FTUE_00"));
  first_run_journeys::WalkThroughTheChoosersBalloons(anna);
  anna.Step(1);
  EXPECT_THAT(Steps(anna), HasSubstr("CHOOSE_TABLE_FTUE_00"));
  // Opened once nothing is left to show (as a late answer can have it), the popup closes itself
  // and leaves no empty dimmer over home's buttons.
  anna.Back();
  anna.WaitFor("New Home");
  anna.Do("open FTUE_Popup");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("FTUE_Popup"));
  EXPECT_TRUE(anna.CanTap("New Home/Play"));
  const std::string coins = anna.Text("PlayerBar/Coins");

  RestartPastTheFirstRun(anna);
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
  EXPECT_EQ(anna.Text("PlayerBar/Coins"), coins) << "the gift is paid once";
  anna.Do("home");
  anna.Tap("Play");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("Ftue2023Tutorial/Content")) << "the chooser's walk is seen once";
}

// The first match skipped from its menu, home comes in with its popups, the welcome last: no
// bubble of home's buttons shows before them, to flash for a moment and go under the first.
TEST(FirstRun, ASkippedFirstMatchsHomeShowsNoBubbleBeforeItsPopups) {
  Player anna({.firstRun = true});
  RefuseTheTutorialAndSkipTheFirstMatch(anna);
  int frames = 0;
  for (; frames < 600 && !anna.Sees("FTUE_Popup/Screen/Card/Body/Welcome/Balloon"); ++frames) {
    anna.Do("frame");
    ASSERT_FALSE(anna.Sees("Hint/Bubble") || anna.Sees("ChestHint/Bubble"))
        << "frame " << frames << ": " << anna.Screen()["panels"].ToString();
    if (anna.CanTap("DisclaimerPopup/Accept")) anna.Do("tap-now DisclaimerPopup/Accept");
  }
  EXPECT_LT(frames, 600) << "the welcome comes";
}

// There, the advertising notice that the launch shows stays until it is accepted, and the welcome
// comes after it: the welcome had taken its place within half a second, unread and unanswered.
TEST(FirstRun, ASkippedFirstMatchsHomeKeepsTheAdvertisingNoticeUntilItIsAccepted) {
  Player anna({.firstRun = true});
  RefuseTheTutorialAndSkipTheFirstMatch(anna);
  anna.WaitFor("DisclaimerPopup/Accept");
  anna.Step(3);
  EXPECT_EQ(anna.Screen()["panels"].ToString(), R"(["New Home","DisclaimerPopup"])");
  anna.Tap("DisclaimerPopup/Accept");
  anna.WaitFor("FTUE_Popup/Screen/Card/Body/Welcome/Balloon");
}

// The first run goes on from the welcome gift: the back key leaves it neither unopened nor while it
// opens, and once its prizes are shown it leads on as Collect does, to home's welcome.
TEST(FirstRun, TheWelcomeGiftIsNotLeftByTheBackKeyUntilItsPrizesAreShown) {
  Player anna({.firstRun = true});
  RefuseTheTutorialAndPlayTheFirstMatch(anna);
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("ChestRedeemPanel/Close"));
  anna.Back();
  anna.Step(2);
  EXPECT_EQ(anna.Screen()["panels"].ToString(), R"(["GameTablePanel","ChestRedeemPanel"])");
  ASSERT_TRUE(anna.CanTap("ChestRedeemPanel/Stage"));
  anna.Tap("Stage");
  for (int prize = 0; prize < 5 && !anna.CanTap("ChestRedeemPanel/Collect"); ++prize) {
    anna.Step(1.5);
    if (anna.CanTap("ChestRedeemPanel/Next")) anna.Tap("ChestRedeemPanel/Next");
  }
  ASSERT_TRUE(anna.CanTap("ChestRedeemPanel/Collect"));
  anna.Back();
  AcceptTheAdvertisingNotice(anna);
  anna.WaitFor("FTUE_Popup/Screen/Card/Body/Welcome/Balloon");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("New Home"));
  EXPECT_FALSE(anna.Sees("ChestRedeemPanel/Screen"));
  EXPECT_FALSE(anna.Sees("FTUE_Popup/FirstMatch/Play")) << "the first match is over";
}

/// The first run's first Play after its match, on a phone in Italian, a tablet and a tall phone.
class ChooserWalkAtASize : public testing::TestWithParam<std::pair<const char*, const char*>> {};

// The host and his balloons of the tables leave their tags in sight: the match's length and its
// players, on the card in the middle and on those beside it. His balloon of the mode toggle hangs
// right under the toggle, its tail on it, in a short window too.
TEST_P(ChooserWalkAtASize, TheTablesBalloonsLeaveTheirTagsInSightAndTheTogglesHangsUnderIt) {
  const auto [size, language] = GetParam();
  Player anna({.language = language, .size = size, .firstRun = true});
  RefuseTheTutorialAndPlayTheFirstMatch(anna);
  ToTheWelcome(anna);
  anna.Step(2);
  anna.Tap("FTUE_Popup/Screen/Card/Body/Welcome/Balloon");
  for (int balloon = 1; balloon <= 3; ++balloon) {
    const std::string words = Format("Ftue2023Tutorial/Balloon{0}", balloon);
    anna.WaitFor(words + "/Words");
    anna.Step(1.5);
    anna.Shot(Format("/tmp/tresk/build/chooser_walk_{0}_{1}_{2}.png", size, language, balloon));
    const Json host = anna.Where(words + "/Host");
    const Json said = anna.Where(words + "/Words");
    const Json tail = anna.Where(words + "/Words/Tail");
    int tags = 0;
    double tagsTop = 1e9;
    const Json texts = anna.Screen()["texts"];
    for (int i = 0; i < texts.Count(); ++i) {
      const std::string path = texts[i]["path"].AsString();
      const bool tag = path.find("/Card/Length/") != std::string::npos ||
                       path.find("/Card/Quick/") != std::string::npos ||
                       path.find("/Card/Corner/Players/") != std::string::npos;
      if (!tag) continue;
      ++tags;
      const Json where = texts[i]["rect"];
      tagsTop = std::min(tagsTop, where[1].AsDouble());
      if (balloon == 3) continue;
      EXPECT_FALSE(Overlap(host, where)) << "the host over " << path << " " << where.ToString();
      EXPECT_FALSE(Overlap(said, where)) << words << " over " << path << " " << where.ToString();
      EXPECT_FALSE(Overlap(tail, where)) << "its tail over " << path << " " << where.ToString();
    }
    EXPECT_GE(tags, 2) << "the middle card's tags at least";
    if (balloon == 3) {
      const Json toggle = anna.Where("ChooseTablePanel/Mode");
      const double under = toggle[1].AsDouble() + toggle[3].AsDouble();
      EXPECT_LT(tail[1].AsDouble() - under, said[3].AsDouble() / 4)
          << "its tail's tip on the toggle's edge, or right under it, at " << tail.ToString()
          << ", the toggle ending at " << under;
      EXPECT_GT(tail[1].AsDouble() + tail[3].AsDouble(), under) << "the tail under the toggle";
    }
    anna.Tap(words + "/Words");
  }
  anna.WaitUntilGone("Ftue2023Tutorial/Content");
}
INSTANTIATE_TEST_SUITE_P(Sizes, ChooserWalkAtASize,
                         testing::Values(std::pair{"450x800", "it"}, std::pair{"768x1024", "en"},
                                         std::pair{"1080x2400", "en"},
                                         std::pair{"1080x2400", "it"}),
                         [](const auto& size) {
                           return Format("{0}_{1}", size.param.first, size.param.second);
                         });

/// Home after the welcome gift: its welcome, not an invitation to another first match; the first
/// visit of home shows the advertising notice before it.
void EndTheFirstRunAtHome(Player& player, const std::string& pot, bool firstVisit = true) {
  player.WaitFor("ChestRedeemPanel");
  player.Tap("Stage");
  EXPECT_EQ(player.Text("Prizes/Coins/Tile/Amount"), pot) << "the gift is the pot the table showed";
  OpenPrizes(player);
  if (firstVisit) AcceptTheAdvertisingNotice(player);
  player.WaitFor("FTUE_Popup/Screen/Card/Body/Welcome/Balloon");
  player.Step(2);
  EXPECT_FALSE(player.Sees("FTUE_Popup/FirstMatch/Play"));
  player.Tap("FTUE_Popup/Screen/Card/Body/Welcome/Balloon");
  player.WaitFor("ChooseTablePanel");
  player.Back();
  player.WaitFor("New Home");
  player.Step(2);
  const int coins = player.Balance("PlayerBar/Coins");
  RestartPastTheFirstRun(player);
  EXPECT_EQ(player.Balance("PlayerBar/Coins"), coins) << "the gift is paid once";
}

// On a server as it ships, the sheet of the first match is left by its Leave or by the back key
// as often as by Continue: each leads through the welcome gift to the end of the first run.
TEST(FirstRun, TheFirstMatchsSheetLeftByLeaveOrBackStillEndsTheFirstRunWithItsGift) {
  ServerProcess server(ServerProcess::Time::Stepped, true);
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "the back key" : "Leave");
    Player anna({.server = server.Address(), .firstRun = true});
    StartAsNewcomer(anna);
    anna.Tap("TutorialQuestion/Question/Refuse");
    anna.WaitFor("GameTablePanel");
    const std::string pot = anna.Text("Table_FTUE_2023/Jackpot/Amount/Value");
    anna.Do("hand");
    if (byKey) {
      anna.Back();
    } else {
      anna.Tap("Choices/Leave");
    }
    EndTheFirstRunAtHome(anna, pot);
  }
}

// A first match left before its end leaves its gift to come: home invites to it again (the back
// key keeps the invitation while the first run lasts), and its end closes the first run.
TEST(FirstRun, AFirstMatchLeftBeforeItsEndIsOfferedAgainAndItsEndPaysTheGift) {
  ServerProcess server(ServerProcess::Time::Stepped, true);
  Player anna({.server = server.Address(), .firstRun = true});
  StartAsNewcomer(anna);
  anna.Tap("TutorialQuestion/Question/Refuse");
  anna.WaitFor("GameTablePanel");
  const std::string pot = anna.Text("Table_FTUE_2023/Jackpot/Amount/Value");
  anna.Do("move");
  anna.Tap("Menu");
  anna.Tap("GameSettingsPanel/Leave");
  anna.Tap("ConfirmExitTutorial/ConfirmLeave");
  AcceptTheAdvertisingNotice(anna);
  anna.WaitFor("FTUE_Popup/FirstMatch/Play");
  anna.Step(2);
  anna.Back();
  anna.Step(2);
  EXPECT_TRUE(anna.CanTap("FTUE_Popup/FirstMatch/Play"));
  anna.Tap("FTUE_Popup/FirstMatch/Play");
  anna.WaitFor("Table_FTUE_2023/Jackpot");
  anna.Do("hand");
  anna.Tap("Choices/Leave");
  EndTheFirstRunAtHome(anna, pot, false);
}

TEST(FirstRun, TheDriversHomePlaysAFreshProfileThroughItsFirstRun) {
  Player anna({.firstRun = true});
  anna.StartAtHome();
  EXPECT_TRUE(anna.Sees("New Home"));
  EXPECT_THAT(Steps(anna), Not(HasSubstr("WELCOME_HOME_FTUE_00")))
      << "home's welcome is left to see";
  anna.Kill();
  anna.StartAtHome();
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
}

// Home's screen ends above the banner's room, which a start that loads no banner keeps: its play
// button stands higher than at the first start, and the welcome's balloon still points at it from
// above, its words in sight rather than under the button.
TEST(FirstRun, TheWelcomesBalloonStaysAbovePlayWhereverTheBannersRoomPutsIt) {
  for (const char* size : {"450x800", "768x1024", "1080x2400"}) {
    Player anna({.size = size, .firstRun = true});
    anna.StartAtHome();
    anna.Kill();
    anna.Start();
    anna.Do("sdk ads fail");
    anna.Expect("No fill");
    anna.StartAtHome();
    const std::string balloon = "FTUE_Popup/Screen/Card/Body/Welcome/Balloon";
    anna.WaitFor(balloon);
    anna.Step(2);
    // Rects from the top of the window: x, y, width, height.
    const Json card = anna.Where(balloon);
    const Json tail = anna.Where(balloon + "/Tail");
    const Json play = anna.Where("Room/Play");
    const double foot =
        std::max(card[1].AsDouble() + card[3].AsDouble(), tail[1].AsDouble() + tail[3].AsDouble());
    EXPECT_LE(foot, play[1].AsDouble() + 1) << size << ": the balloon's foot under Play's top";
    EXPECT_GT(foot, play[1].AsDouble() - 40) << size << ": the balloon far above Play";
  }
}

/// Asks the server for the welcome gift once more.
bool GiftPaysAgain(Player& player) {
  const Json answer = Json::Parse(
      player.Do(R"(call RedeemReward {"reward": "Tutorial2023Reward"})")["answer"].AsString());
  return answer["Redeemed"].AsBool();
}

TEST(FirstRun, TheWelcomeGiftIsPaidOnceAndEndsTheFirstRunWhateverItsStepsAndAnswersDo) {
  Player anna({.firstRun = true});
  anna.Expect("Ftue_SetFtueStep");
  anna.Expect("Cannot connect");
  anna.Expect("InvalidOperationError");
  RefuseTheTutorialAndPlayTheFirstMatch(anna);
  anna.Do("fail Ftue_SetFtueStep");
  anna.Tap("Stage");
  OpenPrizes(anna);
  AcceptTheAdvertisingNotice(anna);
  anna.WaitFor("FTUE_Popup/Screen/Card/Body/Welcome/Balloon");
  anna.Do("heal");
  anna.Step(2);
  const int coins = anna.Balance("PlayerBar/Coins");
  EXPECT_FALSE(GiftPaysAgain(anna));

  anna.Kill();
  anna.Start();
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("GameTablePanel")) << "the first run is over";
  EXPECT_EQ(anna.Balance("PlayerBar/Coins"), coins);
}

TEST(FirstRun, AGiftWhoseAnswerIsLostIsNotPaidAgainAfterARestart) {
  Player anna({.firstRun = true});
  anna.Expect("RedeemReward");
  RefuseTheTutorialAndPlayTheFirstMatch(anna);
  anna.Do("lose RedeemReward");
  anna.Tap("Stage");
  anna.Step(2);
  anna.Kill();

  anna.Start();
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
  EXPECT_FALSE(anna.Sees("TutorialQuestion"));
  EXPECT_FALSE(GiftPaysAgain(anna)) << "it was paid with the lost answer";
}

/// The coins that the server holds for the player.
int64_t ServerCoins(Player& player) {
  return Json::Parse(player.Do("call OpenApp {}")["answer"].AsString())["user"]["coins"].AsInt64();
}

/// The game closed after the first match, before its gift was asked for: the next start offers the
/// match's chest, whose gift is the whole pot and ends the first run, where the start counted the
/// tutorial as skipped and paid the skip's smaller prize in its place.
void ExpectTheChestAtTheNextStart(Player& anna, int64_t before, int64_t pot) {
  anna.Kill();
  anna.Start();
  anna.WaitFor("ChestRedeemPanel/Stage");
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/welcome_gift_after_a_restart.png");
  ToTheWelcome(anna);
  EXPECT_EQ(ServerCoins(anna), before + pot) << "the gift, once";
  EXPECT_FALSE(GiftPaysAgain(anna));
  anna.Kill();
  anna.Start();
  anna.WaitFor("New Home");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("ChestRedeemPanel")) << "offered again";
  EXPECT_FALSE(anna.Sees("GameTablePanel")) << "the first run is over";
  EXPECT_EQ(ServerCoins(anna), before + pot);
}

TEST(FirstRun, AChestLeftUnopenedByAClosedGameIsOfferedAtTheNextStartAndPaysTheWholeGift) {
  Player anna({.language = "en", .firstRun = true});
  RefuseTheTutorialAndPlayTheFirstMatch(anna);
  const int64_t pot = anna.Balance("Table_FTUE_2023/Jackpot/Amount/Value");
  ExpectTheChestAtTheNextStart(anna, ServerCoins(anna), pot);
}

TEST(FirstRun, AFirstMatchClosedOnItsSheetOffersItsChestAtTheNextStart) {
  Player anna({.language = "en", .firstRun = true});
  StartAsNewcomer(anna);
  anna.Tap("TutorialQuestion/Question/Refuse");
  anna.WaitFor("GameTablePanel");
  anna.Do("hand");
  anna.WaitFor("Continue");
  anna.Step(1);
  const int64_t pot = anna.Balance("Table_FTUE_2023/Jackpot/Amount/Value");
  ExpectTheChestAtTheNextStart(anna, ServerCoins(anna), pot);
}

// Tapped again, the gift whose answer was lost is refused as paid: the chest stands opened as the
// player's already, tells no connection error, and leads on by its Collect, the back key hidden.
TEST(FirstRun, AGiftWhoseAnswerIsLostThenRefusedAsPaidStandsOpenedWithItsCollect) {
  Player anna({.language = "en", .firstRun = true});
  anna.Expect("InvalidOperationError");
  RefuseTheTutorialAndPlayTheFirstMatch(anna);
  // Paid by a redeem whose answer the game never had.
  EXPECT_TRUE(GiftPaysAgain(anna));
  anna.Tap("ChestRedeemPanel/Stage");
  anna.WaitFor("ChestRedeemPanel/AlreadyRedeemed");
  EXPECT_FALSE(anna.SeesWithin("Toast", 3)) << anna.Text("Toast");
  anna.Shot("/tmp/tresk/build/welcome_gift_already_yours.png");
  EXPECT_THAT(anna.Text("ChestRedeemPanel/AlreadyRedeemed"), HasSubstr("already yours"));
  ASSERT_TRUE(anna.CanTap("ChestRedeemPanel/Collect")) << "the way out";
  anna.Tap("ChestRedeemPanel/Collect");
  AcceptTheAdvertisingNotice(anna);
  anna.WaitFor("FTUE_Popup/Screen/Card/Body/Welcome/Balloon");
}

TEST(FirstRun, AnotherAccountSignedInOnTheSameDeviceHasAFirstRunOfItsOwn) {
  ServerProcess server(ServerProcess::Time::Stepped, true);
  const std::string shared = R"({"social.account": "shared-credential"})";
  Player bruno({.server = server.Address(), .firstRun = true});
  WriteFile(JoinPath(bruno.ProfileFolder(), "settings.json"), shared);
  StartAsNewcomer(bruno);
  bruno.Do("sdk social-login succeed");
  bruno.Do("login Facebook");
  bruno.Kill();

  Player anna({.server = server.Address(), .with = &bruno, .firstRun = true});
  WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"), shared);
  RefuseTheTutorialAndPlayTheFirstMatch(anna);
  ToTheWelcome(anna);
  anna.Tap("Play");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(2);
  ASSERT_THAT(Steps(anna), HasSubstr("WELCOME_HOME_FTUE_00"));

  anna.Do("sdk social-login succeed");
  anna.Do("login Facebook");
  anna.WaitFor("TutorialQuestion/Question/Refuse");
  EXPECT_EQ(Steps(anna), R"({"ftueSteps":[]})") << "none of the first account's steps count";
}

}  // namespace
/// A newcomer's first start at a size, up to the tutorial's question.
class FirstStartAtASize : public testing::TestWithParam<std::pair<const char*, const char*>> {};

// The question stands above the splash's loading words and bar, which show on under it.
TEST_P(FirstStartAtASize, TheTutorialsQuestionStandsAboveTheSplashsLoadingWords) {
  const auto [size, language] = GetParam();
  Player anna({.language = language, .size = size, .firstRun = true});
  StartAsNewcomer(anna);
  anna.Step(1);
  anna.Shot(Format("/tmp/tresk/build/tutorial_question_{0}_{1}.png", size, language));
  for (const char* button : {"Question/Accept", "Question/Refuse"}) {
    for (const char* loading : {"Status", "Bar"}) {
      ASSERT_TRUE(anna.Sees(loading));
      EXPECT_FALSE(Overlap(anna.Where(button), anna.Where(loading)))
          << button << " " << anna.Where(button).ToString() << " over " << loading << " "
          << anna.Where(loading).ToString();
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Sizes, FirstStartAtASize,
                         testing::Values(std::pair{"450x800", "it"}, std::pair{"768x1024", "en"},
                                         std::pair{"1080x2400", "it"}),
                         [](const auto& size) {
                           return Format("{0}_{1}", size.param.first, size.param.second);
                         });

}  // namespace tresk
