#include <random>

#include "journeys/club_journeys.h"
#include "journeys/rough_play.h"
#include "platform/base/files.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

using testing::HasSubstr;

TEST(RoughPlay, RandomTapsBreakNothingAndHomeIsAlwaysReachedAgain) {
  Player anna({.seed = 11});
  anna.StartAtHome();
  for (int round = 0; round < 3; ++round) {
    anna.Do("monkey 250");
    ComeHome(anna);
  }
}

// The device's question of notifications that comes up over home on a first start is a question
// still to answer: home is reached once it is declined, not under it.
TEST(RoughPlay, HomeIsReachedOnlyWithNoQuestionOverIt) {
  Player anna;
  anna.Start();
  anna.Tap("Terms/Accept");
  anna.Tap("SystemDialog/Decline");
  anna.Tap("DisclaimerPopup/Accept");
  anna.WaitFor("SystemDialog");
  EXPECT_TRUE(ComeHome(anna));
  EXPECT_FALSE(anna.Sees("SystemDialog"));
}

// A start in place whose open-app the network leaves unanswered, again and again, is waited out
// on its splash, which has no way out, and then home is reached.
TEST(RoughPlay, HomeIsReachedAfterAStartWhoseOpenAppGoesUnansweredThrice) {
  Player anna;
  anna.StartAtHome();
  for (const char* text : kNetworkFailures) anna.Expect(text);
  anna.Do("lose OpenApp 3");
  anna.Do("reset");
  EXPECT_TRUE(ComeHome(anna));
}

/// anna and bruno in one club.
class RoughPlayInAClub : public club_journeys::OneClub {
 protected:
  RoughPlayInAClub() : OneClub(2, 130) {}
};

// Back after weeks away, bruno is told of each round that his club played meanwhile by a popup of
// its own, one after the other as each is continued: home is reached past them all.
TEST_F(RoughPlayInAClub, HomeIsReachedPastTheRoundsPopupOfEachRoundMissed) {
  online.PlayOnly({&anna});
  for (int round = 0; round < 6; ++round) {
    club_journeys::Call(anna, "ClubDivision_GetRoundLeaderboard",
                        Json::Object({{"roundId", ""}}));  // the club enters the round
    anna.Skip(TimeSpan::FromDays(7));
  }
  bruno.StartAtHome();
  bruno.WaitFor("DivisionUpdatePopup/Close");
  EXPECT_TRUE(ComeHome(bruno));
}

TEST(RoughPlay, SoDoFailingAndStallingCalls) {
  Player anna({.seed = 23});
  anna.StartAtHome();
  for (const char* text : kNetworkFailures) anna.Expect(text);
  for (const char* fault : {"fail * 3", "stall * 2", "lose * 2", "offline"}) {
    anna.Do(fault);
    anna.Do("monkey 150");
    anna.Do("heal");
    anna.Do("online");
    ComeHome(anna);
  }
}

// A start whose open-app the network holds past its time twice asks each time to try again, and
// a player who only wants home taps the loading error's button until the third try gets there.
TEST(RoughPlay, AStartWhoseOpenAppStallsIsTriedAgainUntilHomeIsReached) {
  Player anna;
  anna.StartAtHome();
  for (const char* text : kNetworkFailures) anna.Expect(text);
  anna.Do("stall OpenApp 2");
  anna.Do("reset");
  anna.WaitFor("LoadingErrorPopup");
  EXPECT_TRUE(ComeHome(anna));
}

TEST(RoughPlay, TheTrainingCannotBeLeftWhileItsTableIsOnItsWay) {
  Player anna;
  anna.StartAtHome();
  anna.Do("stall StartMatch 1");
  anna.Tap("Training");
  anna.Tap("TwoPlayers/Start");
  anna.Step(1);
  anna.Back();
  anna.Step(1);
  EXPECT_FALSE(anna.Sees(kHome));
  anna.Do("heal");
  anna.WaitFor("GameTablePanel");
  anna.Do("move");
}

// A training start that fails is told on the training screen, as at the chooser, and the screen is
// the player's again.
TEST(RoughPlay, ATrainingStartThatFailsIsToldAndGivesTheScreenBack) {
  Player anna;
  anna.StartAtHome();
  for (const char* text : kNetworkFailures) anna.Expect(text);
  anna.Do("fail StartMatch 1");
  anna.Tap("Training");
  anna.Tap("TwoPlayers/Start");
  EXPECT_THAT(anna.ToastsWithin(2), HasSubstr("SOMETHING WENT WRONG"));
  EXPECT_TRUE(anna.CanTap("TwoPlayers/Start")) << "the screen is given back";
  anna.Tap("TwoPlayers/Start");
  anna.WaitFor("GameTablePanel");
}

// A tap on Start as the training screen goes, after the back key, is not heard: no table comes
// after the player, and the next table they choose is theirs.
TEST(RoughPlay, AStartTappedAsTheTrainingGoesStartsNothing) {
  Player anna;
  anna.StartAtHome();
  anna.Tap("Training");
  anna.WaitFor("TrainingPanel");
  anna.Step(1);
  anna.Back();
  EXPECT_FALSE(anna.Try("tap-now TwoPlayers/Start")["ok"].AsBool()) << "the training going";
  anna.Step(3);
  EXPECT_TRUE(IsAtHome(anna));
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
  anna.Tap("Training");
  anna.Tap("TwoPlayers/Start");
  anna.WaitFor("GameTablePanel");
}

// The chooser's training table, which is joined at once without the search's popup, holds the
// chooser while its start is on its way to the server, which nothing calls back: neither Back nor
// the back key leaves it, where the back key went home and the table then opened over home, and a
// tap on another table meanwhile is no second join. A start that fails is told, where it was not,
// and gives the chooser back.
TEST(RoughPlay, TheChoosersTrainingTableHoldsTheChooserWhileItsStartIsOnItsWay) {
  Player anna;
  anna.StartAtHome();
  const auto onTop = [&] {
    const Json panels = anna.Do("screen")["panels"];
    return panels[panels.Count() - 1].AsString();
  };
  for (const char* text : kNetworkFailures) anna.Expect(text);
  anna.Do("fail StartMatch 1");
  anna.Do("choose TableT_2");
  EXPECT_THAT(anna.ToastsWithin(2), HasSubstr("SOMETHING WENT WRONG"));
  EXPECT_TRUE(anna.CanTap("TopBar/Back")) << "the chooser is given back";

  anna.Do("stall StartMatch 1");
  anna.Do("choose TableT_2");
  anna.Step(1);
  EXPECT_FALSE(anna.CanTap("TopBar/Back"));
  EXPECT_FALSE(anna.CanTap("Table_0/Card"));
  anna.Shot("/tmp/tresk/build/chooser_training_start_on_its_way.png");
  anna.Try("tap-now TopBar/Back");
  anna.Try("tap-now Table_0/PlayNow");
  anna.Back();
  anna.Step(1);
  EXPECT_EQ(onTop(), "ChooseTablePanel") << "left while the start was on its way";
  anna.Do("heal");
  anna.WaitFor("GameTablePanel");
  anna.Do("move");
}

TEST(RoughPlay, AGameKilledAtAnyInstantStartsAgainWithItsCoinsAndSettings) {
  Player anna;
  anna.StartAtHome();
  anna.Tap("Settings");
  anna.Tap("Tabs/Rules");
  anna.Tap("Level/Next");
  anna.Back();
  anna.Step(2);
  const std::string coins = anna.Text("Coins");

  std::mt19937 random(5);
  for (int kill = 0; kill < 8; ++kill) {
    anna.Kill();
    anna.Start();
    // From the splash to the home screen, and on into a training match.
    anna.Step(std::uniform_real_distribution(0.0, 4.0)(random));
    if (kill % 2 == 1 && anna.CanTap("Training")) {
      anna.Tap("Training");
      anna.Tap("TwoPlayers/Start");
      anna.Step(std::uniform_real_distribution(0.0, 3.0)(random));
    }
  }
  anna.Kill();
  anna.StartAtHome();
  EXPECT_EQ(anna.Text("Coins"), coins);
  anna.Tap("Settings");
  anna.Tap("Tabs/Rules");
  EXPECT_THAT(anna.Text("Variants/Level"), HasSubstr("Hard"));
}

TEST(RoughPlay, AProfileThatCannotBeWrittenIsSaidSo) {
  for (const auto& [language, title] :
       {std::pair{"en", "Tresk cannot save"}, {"it", "Tresk non può salvare"}}) {
    Player anna({.language = language});
    WriteFile(anna.ProfileFolder(), "a file where the folder should be");
    anna.Start();
    anna.WaitFor("ProfileProblemPopup");
    EXPECT_EQ(anna.Text("ProfileProblemPopup/Title"), title);
    EXPECT_THAT(anna.Text("ProfileProblemPopup/Message"), HasSubstr(anna.ProfileFolder()));
    EXPECT_FALSE(anna.Sees("Terms")) << "nothing else asks anything";
    EXPECT_TRUE(anna.Do("tap ProfileProblemPopup/Confirm")["quit"].AsBool());
  }
}

}  // namespace
}  // namespace tresk
