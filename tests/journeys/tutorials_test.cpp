#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "journeys/first_run_journeys.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

using first_run_journeys::OpenPrizes;
using first_run_journeys::RestartPastTheFirstRun;
using testing::HasSubstr;

/// Asks the server for a tutorial's reward once more.
bool PaysAgain(Player& player, const std::string& tutorial) {
  const Json answer = Json::Parse(
      player
          .Do(Format(R"(call RedeemReward {{"reward": "TutorialReward", "data": "{0}"}})",
                     tutorial))["answer"]
          .AsString());
  return answer["Redeemed"].AsBool();
}

/// Through the start's questions, and yes to the tutorial.
void AcceptTheTutorial(Player& player) {
  first_run_journeys::AnswerTheStartsQuestions(player);
  player.Tap("TutorialQuestion/Question/Accept");
}

/// From the invitation at home, a scripted tutorial to its end screen and back home.
Json PlayTutorial(Player& player) {
  player.Tap("FTUE_Popup/Play");
  player.WaitFor("GameTablePanel");
  const Json end = player.Do("tutorial");
  player.Tap("Choices/Continue");
  return end;
}

/// The centre of a driver's rect, [x, y, width, height] from the top left.
std::pair<double, double> CentreOf(const Json& rect) {
  return {rect[0].AsDouble() + rect[2].AsDouble() / 2, rect[1].AsDouble() + rect[3].AsDouble() / 2};
}

/// What a player of a tutorial taps on their turn: the card of the hand under the host's arrow,
/// or, where none points, the lowest card on the screen, which is the hand's.
std::string CardToPlay(Player& player) {
  List<Json> cards;  // the cards are named by their ids
  const Json screen = player.Screen();
  for (const Json& each : screen["tappable"].Items()) {
    const std::string name = each["name"].AsString();
    if (!name.empty() && std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; }))
      cards.Add(each);
  }
  if (cards.IsEmpty()) return {};
  const Json pointer = player.Do("check Pointer");
  const auto by = [&](const auto& key) {
    return cards.OrderBy([&](const Json& card) { return key(CentreOf(card["rect"])); })
        .First()["path"]
        .AsString();
  };
  if (!pointer["shown"].AsBool()) return by([](auto centre) { return -centre.second; });
  // The arrow stands over the card's centre, whatever the fan's tilt: the card below it.
  const auto [x, y] = CentreOf(pointer["rect"]);
  return by(
      [&](auto centre) { return std::abs(centre.first - x) + (centre.second < y ? 1e6 : 0); });
}

/// A scripted tutorial played as its player plays it, by taps, up to its end screen: the card
/// under the arrow, and the first of the captures where the table asks which.
void PlayTheTutorialByTaps(Player& player) {
  const auto ended = [&] { return player.CanTap("Choices/Continue"); };
  for (int waits = 0; !ended(); ++waits) {
    ASSERT_LT(waits, 2000) << "the tutorial never ends";
    const Json turn = player.Do("turn");
    const std::string card = turn["mine"].BoolOr(false) ? CardToPlay(player) : "";
    if (card.empty()) {
      player.Step(0.25);
      continue;
    }
    const int64_t held = turn["held"].Int64Or(0);
    player.Tap(card);
    for (int frame = 0; player.Do("turn")["held"].Int64Or(0) == held && !ended(); ++frame) {
      ASSERT_LT(frame, 200) << card << " was tapped, and stays in the hand";
      // Where the card takes one of several sets, the table asks which, and the choice goes.
      if (player.CanTap("Capture0")) {
        player.Tap("Capture0");
        player.WaitUntilGone("Capture0");
      }
      player.Step(0.1);
    }
  }
}

/// The reward of a tutorial seen to its end, which waits at home over the next invitation.
void RedeemTheReward(Player& player) {
  player.WaitFor("TutorialV2RewardPopup/Redeem");
  player.Tap("TutorialV2RewardPopup/Redeem");
  player.WaitUntilGone("TutorialV2RewardPopup");
}

/// The third tutorial's chest, which ends the first run of the learning road: it has no way back
/// and the back key keeps it until it is opened, since the run goes on from it.
void OpenTheLastChest(Player& player) {
  player.WaitFor("TutorialV2RewardPopup/OpenChest");
  player.Tap("TutorialV2RewardPopup/OpenChest");
  player.WaitFor("ChestRedeemPanel");
  player.Step(1);
  EXPECT_FALSE(player.Sees("ChestRedeemPanel/Close"));
  player.Back();
  player.Step(2);
  EXPECT_EQ(player.Screen()["panels"].ToString(), R"(["New Home","ChestRedeemPanel"])");
  player.Tap("ChestRedeemPanel/Stage");
  OpenPrizes(player);
  player.WaitUntilGone("ChestRedeemPanel");
}

/// The 2020 deck row is a carousel: the deck in its centre is the one chosen.
void ChooseTheSecondDeck(Player& player) {
  player.WaitFor("DeckSelection/Sheet/Decks");
  player.Step(1);
  player.Drag("DeckSelection/Sheet/Decks", -360, 0);
  player.WaitFor("DeckSelection/Sheet/ToDownload");
  player.Tap("DeckSelection/Sheet/Proceed");
  first_run_journeys::AcceptTheAdvertisingNotice(player);
}

/// From the invitation at home, the tutorial's table, its first steps played with `cards` (the card
/// that each step's pointer shows, in order), and the next step's pointer waited for.
void PlayTheFirstSteps(Player& player, std::initializer_list<int> cards) {
  player.Tap("FTUE_Popup/Play");
  player.WaitFor("GameTablePanel");
  int step = 0;
  for (const int card : cards) {
    player.WaitFor(Format("Step{0}/Pointer", ++step));
    player.Step(1);
    player.Tap(Format("GameTablePanel/Screen/Cards/{0}", card));
  }
  player.WaitFor(Format("Step{0}/Pointer", step + 1));
  player.Step(1);
}

TEST(TutorialRoads, TheRoadOf2020TeachesThreeTutorialsAndPaysEachOnce) {
  Player anna({.firstRun = true, .ftueMode = "ftue_2020"});
  AcceptTheTutorial(anna);
  ChooseTheSecondDeck(anna);
  anna.WaitFor("FTUE_Popup/Play");
  EXPECT_THAT(anna.Do("call Ftue_GetFtueUser {}")["answer"].AsString(),
              HasSubstr("WELCOME_HOME_FTUE_00"))
      << "the 2023 welcome is not for this road";

  const int turns[] = {13, 19};
  const int prizes[] = {500, 1000};
  // Each invitation names the tutorial that Play starts.
  const char* invitations[] = {"A match together", "Take what adds up", "The precious cards"};
  for (int tutorial = 1; tutorial <= 2; ++tutorial) {
    SCOPED_TRACE(tutorial);
    EXPECT_EQ(anna.Text("FTUE_Popup/FirstMatch/Balloon/Title"), invitations[tutorial - 1]);
    const int coins = anna.Balance("PlayerBar/Coins");
    EXPECT_EQ(PlayTutorial(anna)["turn"].AsInt(), turns[tutorial - 1]);
    RedeemTheReward(anna);
    // The invitation to the next one keeps out of the way of the coins until they land.
    anna.Step(0.3);
    EXPECT_FALSE(anna.Sees("FTUE_Popup/FirstMatch/Play")) << "the coins are flying";
    anna.Step(2);
    EXPECT_TRUE(anna.Sees("FTUE_Popup/FirstMatch/Play"));
    EXPECT_EQ(anna.Balance("PlayerBar/Coins"), coins + prizes[tutorial - 1]);
  }
  EXPECT_EQ(anna.Text("FTUE_Popup/FirstMatch/Balloon/Title"), invitations[2]);
  PlayTutorial(anna);
  anna.Tap("TutorialV2RewardPopup/OpenChest");
  anna.WaitFor("ChestRedeemPanel");
  anna.Tap("ChestRedeemPanel/Stage");
  anna.Step(2);
  anna.Shot("/tmp/ftue_2020_chest.png");
  OpenPrizes(anna);
  anna.WaitUntilGone("ChestRedeemPanel");
  anna.Step(2);
  const int coins = anna.Balance("PlayerBar/Coins");

  RestartPastTheFirstRun(anna);
  EXPECT_EQ(anna.Balance("PlayerBar/Coins"), coins);
  for (const char* reward :
       {"tutorial_completed_01", "tutorial_completed_02", "tutorial_completed_03"}) {
    EXPECT_FALSE(PaysAgain(anna, reward)) << reward;
  }
}

// Back home from a tutorial seen to its end, its reward comes first, frame by frame: the
// invitation to the next one shows in no frame before it, and shows once it has closed. Home is
// dimmed once, from the first frame of the dim until the reward closes, and never lightens between.
TEST(TutorialRoads, TheRewardComesBeforeTheNextInvitationInEveryFrame) {
  Player anna({.firstRun = true, .ftueMode = "ftue_2020"});
  AcceptTheTutorial(anna);
  ChooseTheSecondDeck(anna);
  anna.WaitFor("FTUE_Popup/Play");
  anna.Step(2);
  PlayTutorial(anna);
  const auto check = [&](const char* name) { return anna.Do(Format("check {0}", name)); };
  anna.WaitFor("New Home");
  double darkest = 0;
  // Some frames past the reward's first, while its dim settles.
  for (int frame = 0, rewarded = 0; rewarded < 20; ++frame) {
    ASSERT_LT(frame, 600) << "no reward";
    EXPECT_FALSE(check("FTUE_Popup/FirstMatch/Balloon")["shown"].AsBool() &&
                 !check("TutorialV2RewardPopup")["shown"].AsBool())
        << "the next invitation shows before the reward, at frame " << frame;
    const double dim = check("Dimmer")["opacity"].AsDouble();
    EXPECT_GE(dim, darkest - 0.02) << "home lightens under the dim, at frame " << frame;
    darkest = std::max(darkest, dim);
    if (rewarded > 0 || anna.CanTap("TutorialV2RewardPopup/Redeem")) ++rewarded;
    anna.Do("frame");
  }
  EXPECT_GT(darkest, 0.5) << "the reward dims home";
  anna.Shot("/tmp/tutorial_reward_before_invitation.png");
  RedeemTheReward(anna);
  // Its coins fly to the bar over home itself: no dim stands over them, nor comes again until they
  // have landed and the invitation comes with its own.
  int flying = 0;
  for (int frame = 0; !check("FTUE_Popup/FirstMatch/Balloon")["shown"].AsBool(); ++frame) {
    ASSERT_LT(frame, 600) << "no invitation";
    if (anna.Sees("CGA 500 Coins")) {
      ++flying;
      EXPECT_LT(check("Dimmer")["opacity"].AsDouble(), 0.05)
          << "home dimmed under the reward's coins, at frame " << frame;
    }
    anna.Do("frame");
  }
  EXPECT_GT(flying, 0) << "the reward's coins never flew";
  anna.Step(3);
  anna.Shot("/tmp/tutorial_invitation_after_reward.png");
  EXPECT_TRUE(anna.Sees("FTUE_Popup/FirstMatch/Balloon"));
  EXPECT_EQ(anna.Text("FTUE_Popup/FirstMatch/Balloon/Title"), "Take what adds up");
}

// The game closed between two tutorials starts again at the next one: once the first is paid,
// the invitation and Play are the second's, not the first's again, which would pay nothing.
TEST(TutorialRoads, AStartBetweenTwoTutorialsGoesOnWithTheNext) {
  Player anna({.firstRun = true, .ftueMode = "ftue_2020"});
  AcceptTheTutorial(anna);
  ChooseTheSecondDeck(anna);
  anna.WaitFor("FTUE_Popup/Play");
  EXPECT_EQ(PlayTutorial(anna)["turn"].AsInt(), 13);
  RedeemTheReward(anna);
  anna.Step(2);
  anna.Kill();
  anna.Start();
  anna.WaitFor("FTUE_Popup/FirstMatch/Play");
  anna.Step(2);
  EXPECT_EQ(anna.Text("FTUE_Popup/FirstMatch/Balloon/Title"), "Take what adds up");
  EXPECT_EQ(PlayTutorial(anna)["turn"].AsInt(), 19) << "the second tutorial's end";
}

// On the road of 2020 the first run ends only with the third tutorial's chest: a player who says
// they know how to play is led through the three all the same, and the run ends.
TEST(TutorialRoads, OnTheRoadOf2020ARefusalStillEndsTheFirstRunThroughTheTutorials) {
  Player anna({.firstRun = true, .ftueMode = "ftue_2020"});
  first_run_journeys::AnswerTheStartsQuestions(anna);
  anna.Tap("TutorialQuestion/Question/Refuse");
  first_run_journeys::AcceptTheAdvertisingNotice(anna);
  for (int tutorial = 1; tutorial <= 3; ++tutorial) {
    SCOPED_TRACE(tutorial);
    anna.WaitFor("FTUE_Popup/Play");
    anna.Step(2);
    PlayTutorial(anna);
    if (tutorial == 3) break;
    RedeemTheReward(anna);
  }
  OpenTheLastChest(anna);
  RestartPastTheFirstRun(anna);
}

// At the first tutorial's fifth step the card to play is the first of the fan, beside the
// player's name: the arrow over it leaves the name whole.
TEST(TutorialRoads, TheArrowOverTheFirstCardOfTheHandLeavesThePlayersNameClear) {
  Player anna({.size = "450x800", .firstRun = true, .ftueMode = "ftue_2020"});
  AcceptTheTutorial(anna);
  ChooseTheSecondDeck(anna);
  PlayTheFirstSteps(anna, {5, 14, 28, 11});
  anna.Shot("/tmp/tutorial_first_card.png");
  const Json name = anna.Where("Near/Badge/Plate/Name");
  for (int frame = 0; frame < 8; ++frame) {
    const Json arrow = anna.Where("Step5/Pointer");
    const bool apart = arrow[0].AsInt() >= name[0].AsInt() + name[2].AsInt() ||
                       arrow[1].AsInt() >= name[1].AsInt() + name[3].AsInt() ||
                       name[1].AsInt() >= arrow[1].AsInt() + arrow[3].AsInt();
    EXPECT_TRUE(apart) << arrow.ToString() << " over " << name.ToString();
    anna.Step(0.2);
  }
}

// A tutorial's table built again mid-hand, as under a tapped notification's store, shows the hand
// as it stood and goes on with the script from the step it had reached, each step told once.
TEST(TutorialRoads, ATutorialTableBuiltAgainMidHandGoesOnFromTheStepItHadReached) {
  Player anna({.firstRun = true, .ftueMode = "ftue_2020"});
  AcceptTheTutorial(anna);
  ChooseTheSecondDeck(anna);
  PlayTheFirstSteps(anna, {5, 14, 28});
  const Json before = anna.Do("turn");

  BuildTheTableAgain(anna);
  anna.Step(2);
  const Json after = anna.Do("turn");
  EXPECT_EQ(after["plays"].AsInt(), before["plays"].AsInt());
  EXPECT_EQ(after["zones"], before["zones"]) << after["zones"].ToString();
  EXPECT_TRUE(anna.Sees("Step4/Pointer")) << "the step the hand stood at";
  EXPECT_FALSE(anna.Sees("Step1/Pointer"));
  PlayTheTutorialByTaps(anna);
  EXPECT_EQ(anna.Do("turn")["plays"].AsInt(), 12) << "the script's end";
  List<std::string> told;
  for (const Json& event : anna.Collected()) {
    if (event["data"]["action"].AsString() == "access flow") {
      told.Add(event["data"]["curr_step"].AsString());
    }
  }
  EXPECT_EQ(Join(",", told), "tutorial_match,step_1,step_2,step_3,step_4,step_5,step_6");

  // Built again on its end screen, it shows that screen again, the match's end reported once.
  anna.Step(2);
  BuildTheTableAgain(anna);
  anna.Tap("Choices/Continue");
  RedeemTheReward(anna);
  int ends = 0;
  const Json calls = anna.Do("sdk-calls analytics");
  for (const Json& call : calls["calls"].Items()) ends += call.AsString().starts_with("GameEnded ");
  EXPECT_EQ(ends, 1);
}

/// Whether a zone of the driver's "turn", "[29 32 ]", holds the card.
bool Holds(const Json& turn, int zone, int card) {
  const std::string cards = turn["zones"][ToText(zone)].AsString();
  return (" " + cards.substr(1)).find(Format(" {0} ", card)) != std::string::npos;
}

/// Taps the card under the step's arrow, which could take one of several sets: the set that the
/// host names goes at once, with no choice of another, and the next step comes.
void TakeTheSetTheHostNames(Player& player, int card, std::initializer_list<int> set, int next,
                            const std::string& shots) {
  constexpr int kTaken = -3;
  player.Step(1);
  player.Shot(shots + "_step.png");
  player.Tap(Format("GameTablePanel/Screen/Cards/{0}", card));
  for (int frame = 0; frame < 30; ++frame) {
    if (player.Sees("Capture0")) {
      player.Shot(shots + "_choice.png");
      ADD_FAILURE() << "a choice of a set that the host does not name";
      return;
    }
    player.Do("frame");
  }
  player.WaitFor(Format("Step{0}/Pointer", next));
  const Json turn = player.Do("turn");
  for (const int taken : set) {
    EXPECT_TRUE(Holds(turn, kTaken, taken)) << taken << " in " << turn["zones"].ToString();
  }
}

// Where the card that a step shows could take one of several sets, its host names one: the table
// shows that set and no other, and a tap takes it at once. The second lesson's Knight takes three
// cards, not the Four and the Five; the third lesson's King the Three with the Seven of Golds, and
// its Seven of Swords then takes the Seven of Clubs that is left, as the host says next.
TEST(TutorialRoads, WhereAStepsCardCouldTakeSeveralSetsItTakesTheOneItsHostNames) {
  constexpr int kTable = -1, kTaken = -3;
  constexpr int kSevenOfClubs = 6, kSevenOfSwords = 36;
  for (const auto& [size, language] : {std::pair{"450x800", "it"}, {"720x1280", "en"}}) {
    SCOPED_TRACE(size);
    const std::string shots = Format("/tmp/tresk/build/tutorial_{0}_{1}", size, language);
    Player anna({.language = language, .size = size, .firstRun = true, .ftueMode = "ftue_2020"});
    AcceptTheTutorial(anna);
    ChooseTheSecondDeck(anna);
    PlayTutorial(anna);
    RedeemTheReward(anna);

    PlayTheFirstSteps(anna, {18, 35, 9, 26, 5, 21});
    TakeTheSetTheHostNames(anna, 8, {21, 2, 3}, 8, shots + "_2_knight");
    anna.Do("tutorial");
    anna.Tap("Choices/Continue");
    RedeemTheReward(anna);

    anna.Tap("FTUE_Popup/Play");
    anna.WaitFor("GameTablePanel");
    anna.WaitFor("Step1/Pointer");
    TakeTheSetTheHostNames(anna, 29, {29, 32, 26}, 2, shots + "_3_king");
    anna.Step(1);
    anna.Shot(shots + "_3_seven_step.png");
    EXPECT_TRUE(Holds(anna.Do("turn"), kTable, kSevenOfClubs));
    anna.Tap(Format("GameTablePanel/Screen/Cards/{0}", kSevenOfSwords));
    anna.WaitFor("Step3/Pointer");
    EXPECT_TRUE(Holds(anna.Do("turn"), kTaken, kSevenOfClubs));
  }
}

TEST(TutorialRoads, ASkippedTutorialPaysTheSkipOnceAndEndsTheFirstRun) {
  Player anna({.firstRun = true, .ftueMode = "ftue_2020"});
  AcceptTheTutorial(anna);
  ChooseTheSecondDeck(anna);
  anna.WaitFor("FTUE_Popup/Play");
  PlayTutorial(anna);
  anna.Tap("TutorialV2RewardPopup/Redeem");
  anna.WaitFor("FTUE_Popup/Play");
  anna.Step(2);
  const int coins = anna.Balance("PlayerBar/Coins");

  anna.Tap("FTUE_Popup/Play");
  anna.WaitFor("GameTablePanel");
  anna.Tap("Menu");
  anna.Tap("GameSettingsPanel/SkipTutorial");
  anna.WaitFor("ConfirmSkipTutorialPopup");
  anna.Step(1);
  anna.Shot("/tmp/ftue_skip_confirm.png");
  anna.Tap("ConfirmSkipTutorialPopup/Confirm");
  anna.WaitFor("New Home");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("FTUE_Popup")) << "the first run is over";
  EXPECT_EQ(anna.Balance("PlayerBar/Coins"), coins + 500);
  anna.Do("call Tutorial_Skip {}");
  anna.Step(2);
  EXPECT_EQ(anna.Balance("PlayerBar/Coins"), coins + 500) << "the skip is paid once";

  RestartPastTheFirstRun(anna);
}

// On a server as it ships, each tutorial's sheet left by Leave leads to that tutorial's reward at
// home, and the third's chest ends the first run: the learning road pays what its three pay.
TEST(TutorialRoads, AsShippedEachTutorialLeftByLeavePaysItsRewardAndTheChestEndsTheFirstRun) {
  ServerProcess server(ServerProcess::Time::Stepped, true);
  Player anna({.server = server.Address(), .firstRun = true});
  AcceptTheTutorial(anna);
  anna.WaitFor("DeckSelection/Proceed");
  anna.Step(1);
  anna.Tap("DeckSelection/Proceed");
  first_run_journeys::AcceptTheAdvertisingNotice(anna);
  anna.WaitFor("FTUE_Popup/Play");
  anna.Step(2);
  const int coins = anna.Balance("PlayerBar/Coins");
  for (int tutorial = 1; tutorial <= 3; ++tutorial) {
    SCOPED_TRACE(tutorial);
    anna.WaitFor("FTUE_Popup/Play");
    anna.Step(2);
    anna.Tap("FTUE_Popup/Play");
    anna.WaitFor("GameTablePanel");
    PlayTheTutorialByTaps(anna);
    anna.Tap("Choices/Leave");
    if (tutorial == 3) break;
    RedeemTheReward(anna);
  }
  OpenTheLastChest(anna);
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("FTUE_Popup")) << "the first run is over";
  EXPECT_EQ(anna.Balance("PlayerBar/Coins"), coins + 500 + 1000 + 2000);
  RestartPastTheFirstRun(anna);
}

TEST(TutorialRoads, ADeckTappedButNotDownloadedBeforeAKillIsStillTheOneChosen) {
  Player anna({.firstRun = true});
  AcceptTheTutorial(anna);
  anna.WaitFor("DeckSelection/Decks");
  anna.Step(1);
  anna.Tap("Deck_Night/Deck");
  anna.WaitFor("DeckSelection/Download");
  EXPECT_FALSE(anna.Sees("DeckSelection/Proceed")) << "not before it is on the device";
  anna.Kill();

  // The start-up loads the chosen deck, so the row offers it again, downloaded this time.
  anna.Start();
  anna.WaitFor("DeckSelection/Proceed");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("Deck_Night/Name/Marks/Downloaded"));
  EXPECT_FALSE(anna.Sees("DeckSelection/Download"));
  anna.Tap("DeckSelection/Proceed");
  first_run_journeys::AcceptTheAdvertisingNotice(anna);
  anna.WaitFor("FTUE_Popup/Play");
}

TEST(TutorialRoads, ARewardWhoseRedeemStallsCanBeRedeemedAgainAndIsPaidOnce) {
  Player anna({.firstRun = true, .ftueMode = "ftue_2020"});
  AcceptTheTutorial(anna);
  ChooseTheSecondDeck(anna);
  anna.WaitFor("FTUE_Popup/Play");
  anna.Step(2);
  const int coins = anna.Balance("PlayerBar/Coins");
  PlayTutorial(anna);
  anna.WaitFor("TutorialV2RewardPopup/Redeem");
  anna.Expect("RedeemReward");
  anna.Expect("Request timeout");
  anna.Do("stall RedeemReward");
  anna.Tap("TutorialV2RewardPopup/Redeem");
  anna.Step(1);
  // Its cover keeps the back key while the redeem is on its way: the reward stays to be closed.
  anna.Back();
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("TutorialV2RewardPopup")) << "the back key left it under its redeem";
  anna.Step(13.5);
  EXPECT_THAT(anna.Screen().ToString(), HasSubstr("CONNECTION ERROR"));
  EXPECT_TRUE(anna.CanTap("TutorialV2RewardPopup/Close")) << "the player may leave without it";

  anna.Do("heal");
  anna.Step(1);
  anna.Tap("TutorialV2RewardPopup/Redeem");
  anna.WaitUntilGone("TutorialV2RewardPopup");
  anna.Step(2);
  EXPECT_EQ(anna.Balance("PlayerBar/Coins"), coins + 500);
  EXPECT_FALSE(PaysAgain(anna, "tutorial_completed_01"));
}

/// The road of 2020's invitation on a phone and a tablet in English, and on a tall phone in
/// Italian.
class TutorialInvitationAtASize
    : public testing::TestWithParam<std::pair<const char*, const char*>> {};

// The host stands beside the season's header, not before its middle: the header's centre card
// shows whole.
TEST_P(TutorialInvitationAtASize, TheHostLeavesTheSeasonsHeaderItsCentre) {
  const auto [size, language] = GetParam();
  Player anna({.language = language, .size = size, .firstRun = true, .ftueMode = "ftue_2020"});
  AcceptTheTutorial(anna);
  anna.WaitFor("DeckSelection/Sheet/Decks");
  anna.Tap("DeckSelection/Sheet/Proceed");
  first_run_journeys::AcceptTheAdvertisingNotice(anna);
  anna.WaitFor("FTUE_Popup/FirstMatch/Stage/SeasonHeader");
  anna.Step(2);
  anna.Shot(Format("/tmp/tresk/build/ftue_host_{0}_{1}.png", size, language));
  const Json header = anna.Where("FTUE_Popup/FirstMatch/Stage/SeasonHeader");
  const Json host = anna.Where("FTUE_Popup/FirstMatch/Stage/Host");
  // The header's middle fifth, where its centre card stands.
  Json centre = Json::Array();
  centre.Add(header[0].AsDouble() + 0.4 * header[2].AsDouble());
  centre.Add(header[1]);
  centre.Add(0.2 * header[2].AsDouble());
  centre.Add(header[3]);
  EXPECT_FALSE(Overlap(host, centre)) << host.ToString() << " over " << centre.ToString();
  EXPECT_TRUE(Overlap(host, header)) << "before the header still";
}
INSTANTIATE_TEST_SUITE_P(Sizes, TutorialInvitationAtASize,
                         testing::Values(std::pair{"450x800", "en"}, std::pair{"768x1024", "en"},
                                         std::pair{"1080x2400", "it"}),
                         [](const auto& size) {
                           return Format("{0}_{1}", size.param.first, size.param.second);
                         });

}  // namespace
}  // namespace tresk
