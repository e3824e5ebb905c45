/*
 * Deals the scripted tutorial decks through the bare rules, then plays tutorials at a real table
 * by tapping cards as a player would. Sit joins the table and fills the handles the other helpers
 * use, so it comes before WaitForTurn, State and TapCard. A played turn runs in a fixed order:
 * wait for the player's turn, compare the rules' state with what the scene shows, tap the scripted
 * card, and wait until it has left the hand.
 */
#include <gmock/gmock.h>

#include "analytics/install.h"
#include "app/audio/audio_controller.h"
#include "app/bundles/decks_manager.h"
#include "app/splash/splash_controller.h"
#include "data/tables/play_settings.h"
#include "foundation/preferences/selectable_prefs.h"
#include "ftue/install.h"
#include "ftue/tutorials/tutorial_controllers.h"
#include "match/cards/tresk_card_controller_mono.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/end_game/end_game_ui.h"
#include "match/install.h"
#include "match/join/join_room_controller.h"
#include "match/scene/game_ui.h"
#include "match/tutorial/tutorial_deal.h"
#include "match/tutorial/tutorial_table_game_object.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/screen.h"
#include "rules/game.h"
#include "support/engine/touch_test.h"
#include "support/game/signed_in_test.h"
#include "table_surroundings.h"
#include "ui/install.h"
#include "ui/kit/kit.h"

namespace tresk::match {
namespace {

using rules::GameZone;

// Hands and table are compared as sets of ids, so the order in which cards were dealt does not
// matter.
List<int> Sorted(const rules::CardList& cards) { return IdsOf(cards).OrderBy(); }

// The first deals of the scripted tutorials: the player's hand, the bot's and the table.
TEST(TutorialDeal, DealsEachTutorialAsScripted) {
  const struct {
    int tutorial;
    List<int> player, bot, table;
  } cases[] = {
      {1, {5, 14, 28}, {1, 21, 31}, {2, 8, 24, 32}},
      {2, {9, 18, 35}, {1, 6, 7}, {24, 25, 27, 28}},
      {3, {18, 29, 36}, {4, 14, 34}, {6, 25, 26, 32}},
  };
  for (const auto& each : cases) {
    const List<int> deck = TutorialDeal(ftue::TutorialDeck(each.tutorial));
    // Sorted, the deck must equal the full list of ids, which catches a missing card as well as a
    // doubled one.
    ASSERT_EQ(deck.OrderBy(), List<int>::From(rules::Card::AllCardsId)) << each.tutorial;
    const rules::GameInitializer initializer(MakeRef<rules::MatchState>(rules::GameMode(), 2, 0),
                                             0);
    // The deck goes in reversed; the hands listed above hold for that order alone.
    const auto game = rules::Game::CreateSpecificGame(initializer, 0, deck.Reversed().Items());
    game->Process(rules::StartGame{});
    EXPECT_EQ(Sorted(game->GameState.Player0().Cards), each.player) << each.tutorial;
    EXPECT_EQ(Sorted(game->GameState.ZoneById(1).Cards), each.bot) << each.tutorial;
    EXPECT_EQ(Sorted(game->GameState.Table().Cards), each.table) << each.tutorial;
  }
}

class TutorialTable : public SignedInTest {
 public:
  void SetUp() override {
    // The base fixture is set up before the preference is written, and the preference is written
    // before StartSignedIn installs the tutorial code.
    SignedInTest::SetUp();
    // A player who asked for the tutorial gets the scripted three.
    if (askedForTheTutorial) SelectablePrefs::SetInt("RequestedTutorial", 1);
    StartSignedIn({navigation::Install, ui::Install, analytics::Install, InstallTableSurroundings,
                   Install, ftue::Install});
    Singleton<data::PlaySettings>().AnimationsSpeed.SetValue(2);
  }

  /// At the table of that tutorial; 0 seats the player at the first without a current tutorial.
  void Sit(int tutorial) {
    ServiceLocator::Tutorial()->currentTutorial = tutorial;
    Await(ServiceLocator::JoinRoomController()->Join(
        {.table = data::TableConfig::TutorialTable(std::max(tutorial, 1)), .currentUser = Me()}));
    const auto screen = Scenes::FindComponent<GameUI>();
    cards = screen->cardsManager;
    ContainerOf(screen->GetNode()).Fill(game, table, endGame);
  }

  // Returns true when the player is to move, and false once the game has finished or the turn
  // count has reached turnsToEnd. Running out of time records a failure but can still return true,
  // which is why the loops below also ask HasFailure.
  bool WaitForTurn() {
    const rules::GameState& state = game->GameState;
    EXPECT_TRUE(StepUntil(
        [&] {
          // The turn limit is tested first, so the wait ends there even while cards are moving.
          // CurrentPlayer is read only in a game that has started and not finished.
          return game->MatchState->currentTurn >= turnsToEnd ||
                 (state.Started() && cards->IsIdle() &&
                  (state.FinishedGame || state.CurrentPlayer->Id == 0));
        },
        60));
    return !state.FinishedGame && game->MatchState->currentTurn < turnsToEnd;
  }

  std::string State(int card) const {
    return cards->ViewsOf(card).First()->CardSelector().CurrentState();
  }

  void TapCard(int card) { TapOn(*this, cards->ViewsOf(card).First()->GetNode(), {-50, 70}); }
  static Node Find(std::string_view name) { return Scenes::World().FindDescendant(name); }

  Handle<rules::Game> game;
  Handle<BaseTableGameObject> table;
  Handle<EndGameUI> endGame;
  Handle<TreskCardsManagerMono> cards;
  // The turn count at which WaitForTurn gives up the game; a test that plays further raises it
  // before its first wait.
  int turnsToEnd = 13;
  bool askedForTheTutorial = true;
};

/// A player of the 2023 flow, whom the help desk seats at the first tutorial's table.
class TutorialTableFromTheHelpDesk : public TutorialTable {
 public:
  // Set in the constructor because SetUp, which runs after it, reads the flag.
  TutorialTableFromTheHelpDesk() { askedForTheTutorial = false; }
};

// Sit(0) leaves currentTutorial at 0 but asks for the table of max(0, 1) = 1, so the hand must be
// the first tutorial's 5, 14 and 28.
TEST_P(TutorialTableFromTheHelpDesk, TheTableDealsItsOwnScriptedDeck) {
  Sit(0);
  ASSERT_TRUE(WaitForTurn());
  EXPECT_EQ(Sorted(game->GameState.Player0().Cards), (List<int>{5, 14, 28}));
  EXPECT_TRUE(Find("Step1").ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Direct, TutorialTableFromTheHelpDesk,
                         testing::Values(TransportKind::Direct));

TEST_P(TutorialTable, TheFirstTutorialPointsAtEachCardAndEndsAtItsTurn) {
  Screen::Resize({450, 800});
  Sit(1);
  const auto tutorial = table.As<TutorialTableGameObject>();
  ASSERT_TRUE(tutorial);
  EXPECT_EQ(static_cast<int>(tutorial->tutorialCounter), 0);
  // The first three are the opening hand in playing order; the last three come from a later deal.
  const List<int> scripted = {5, 14, 28, 11, 39, 29};
  int step = 0;
  while (WaitForTurn() && !HasFailure()) {
    // Past the sixth card this gives -1, which no hand holds, so an extra turn fails the assertion
    // below instead of reading beyond the list.
    const int card = scripted.At(step).ValueOr(-1);
    const auto& hand = game->GameState.Player0().Cards;
    ASSERT_TRUE(hand.Contains(card)) << "turn " << game->MatchState->currentTurn;
    // Only the card that the host points at can be played.
    for (const int other : hand) {
      EXPECT_EQ(State(other), other == card ? "None" : "Disabled") << other;
    }
    // What the card takes, the host's words name: the table shows it lit, the rest locked.
    const rules::Possibilities captures = game->Clone()->GetPossibilities(card);
    // With no capture, or with several, the set stays empty and the whole table is expected to be
    // locked.
    const rules::CardList taken = captures.size() == 1 ? captures.front() : rules::CardList();
    for (const int lying : game->GameState.Table().Cards) {
      EXPECT_EQ(State(lying), taken.Contains(lying) ? "None" : "Disabled")
          << lying << " at turn " << game->MatchState->currentTurn;
    }
    // Steps count from 0 here and from 1 in the scene: step 0 is shown by Step1.
    const Node shown = Find(Format("Step{0}", step + 1));
    EXPECT_TRUE(shown.ActiveSelf());
    if (step == 0) Shot("tutorial_step");
    TapCard(card);
    // Zone 0 is the player's hand. Without this wait the next WaitForTurn could return at once for
    // the same turn, before the tap has taken effect.
    ASSERT_TRUE(StepUntil([&] { return game->GetCardZoneId(card) != 0; }));
    ++step;
  }
  EXPECT_EQ(step, 6);
  ASSERT_TRUE(StepUntil([&] { return endGame->continueButton.ActiveInHierarchy(); }, 30));
  EXPECT_EQ(game->MatchState->currentTurn, 13);
  Shot("tutorial_end");
  EXPECT_EQ(*app::SplashController::TutorialStep, "step_6");
}

// A step whose card could take several sets and that names none of them offers the choice.
TEST_P(TutorialTable, AChoiceOfCapturesLeavesTheHostsWordsInSight) {
  Screen::Resize({450, 800});
  Sit(2);
  // The nine cards below need more turns than the default 13, at which the first tutorial ends
  // after six.
  turnsToEnd = 19;
  // The Knight's step names its three cards: unnamed, it lets the player choose.
  const auto tutorial = table.As<TutorialTableGameObject>();
  ASSERT_TRUE(tutorial);
  tutorial->tutorials[6].enableCards = {8};
  // Counted from 0, entry 6 is card 8, the one whose step was changed above, so its words are in
  // Step7.
  const List<int> scripted = {18, 35, 9, 26, 5, 21, 8, 29, 22};
  int step = 0, choices = 0;
  while (WaitForTurn() && !HasFailure() && step < scripted.Count()) {
    const int card = scripted[step];
    // Asked before the tap, while the card is still in hand and the table is as the player sees
    // it.
    const bool choice = game->Clone()->GetPossibilities(card).size() > 1;
    TapCard(card);
    if (choice) {
      // Looked up once, so the row must exist by now; the wait is for it to become active.
      const Node row = Find("Capture0");
      ASSERT_TRUE(StepUntil([&] { return row && row.ActiveInHierarchy(); }));
      StepSeconds(1);
      Shot("tutorial_choice");
      const Rect words = Find(Format("Step{0}", step + 1)).FindDescendant("Balloon").WorldRect();
      // Inside this block the name card means the rectangle of the choice and hides the id of the
      // outer card.
      const Rect card = Find("CaptureChoice").FindDescendant("Card").WorldRect();
      EXPECT_FALSE(words.Overlaps(card)) << "the words from " << words.y << " to " << words.YMax()
                                         << ", the choice from " << card.y << " to " << card.YMax();
      TapOn(*this, row);
      ++choices;
    }
    ASSERT_TRUE(StepUntil([&] { return game->GetCardZoneId(card) != 0; }));
    if (choice) {
      StepSeconds(1);
      // The step has not been counted on yet, so this still looks at the node whose pointer gave
      // way to the choice.
      EXPECT_TRUE(Find(Format("Step{0}", step + 1)).Find("Pointer").ActiveSelf()) << "back";
    }
    ++step;
  }
  // Guards against a run in which no choice came up and the checks above were skipped.
  EXPECT_EQ(choices, 1) << "the Knight's step offers a choice";
}

INSTANTIATE_TEST_SUITE_P(Direct, TutorialTable, testing::Values(TransportKind::Direct));

}  // namespace
}  // namespace tresk::match
