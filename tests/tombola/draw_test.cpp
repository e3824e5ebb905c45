/*
 * Tests the tombola draw at three levels: functions over data made by hand, the controller
 * replaying a draw of the real server, and the screens that show it. `TombolaPlayer::JoinDraw`
 * takes a seat and moves the clock to the start to get a finished draw, which `TakeDraw` loads
 * into the shared `TombolaController`; the screens read it through the controller's `Context`. The
 * fixtures sign in and set balances before they join or open anything, because the answers and
 * screens depend on those balances. Tests written with `TEST_P` run over both transports.
 */
#include <gmock/gmock.h>

#include "foundation/preferences/selectable_prefs.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/base/culture.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/hit_test.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/text/text.h"
#include "support/engine/canvas_test.h"
#include "support/game/signed_in_test.h"
#include "tombola/draw/tombola_controller.h"
#include "tombola/draw/tombola_end_game.h"
#include "tombola/draw/tombola_operations.h"
#include "tombola/draw/tombola_recover_rewards.h"
#include "tombola/draw/tombola_skin.h"
#include "tombola/draw/tombola_views.h"
#include "tombola/install.h"
#include "ui/install.h"
#include "ui/snap/snapped_scroll.h"

namespace tresk::tombola {
namespace {

DateTime At(const char* text) { return DateTime::Parse(text, DateStyle::RoundtripKind); }

// Slots are counted from the top of the current hour, and a moment exactly on a slot is its own
// answer. With 2100 seconds, 10:40 has the slots 10:00, 10:35 and 11:10, so the next one lies
// beyond the hour; at 11:00 the count begins anew and 11:00 itself is the slot, though 35 minutes
// from 10:35 would give 11:10.
TEST(TombolaDraw, TheNextStartIsTheFirstSlotFromTheTopOfTheHour) {
  data::KorvexTombolaConfig config;
  const struct {
    int frequency;
    const char* now;
    const char* next;
  } cases[] = {
      {600, "2026-01-05T10:07:30Z", "2026-01-05T10:10:00Z"},
      {600, "2026-01-05T10:10:00Z", "2026-01-05T10:10:00Z"},
      {1200, "2026-01-05T10:41:00Z", "2026-01-05T11:00:00Z"},
      {2100, "2026-01-05T10:40:00Z", "2026-01-05T11:10:00Z"},
      {2100, "2026-01-05T11:00:00Z", "2026-01-05T11:00:00Z"},
  };
  for (const auto& each : cases) {
    config.matchFrequencySeconds = each.frequency;
    EXPECT_EQ(GetNextStartMatch(config, At(each.now)), At(each.next)) << each.now;
  }
  // A frequency that would never move on is refused rather than looped over.
  config.matchFrequencySeconds = 0;
  EXPECT_ANY_THROW(GetNextStartMatch(config, At("2026-01-05T10:07:30Z")));
}

// A card comes as 15 numbers without row marks, so a new row has to be found where the column
// falls back. Here 80 stands further right than the 12 after it, which starts row 1, and 90 in
// column 8 is followed by 9 in column 0, which starts row 2.
TEST(TombolaDraw, ACardsNumbersFallIntoRowsWhereTheColumnGoesDown) {
  TombolaMatch match;
  match.cards = {4, 23, 45, 61, 80, 12, 30, 57, 76, 90, 9, 28, 39, 66, 88};
  match.golden = List<int>(std::vector<int>(15, 0));
  // The golden list runs parallel to the numbers, so index 9 marks the 90.
  match.golden[9] = 1;
  const auto boxes = MapCardData(match, match.Cards()[0], 0);
  ASSERT_EQ(boxes.Count(), 15);
  EXPECT_EQ(boxes[0].row, 0);
  EXPECT_EQ(boxes[5].row, 1);
  EXPECT_EQ(boxes[10].row, 2);
  EXPECT_EQ(boxes[9].value, 90);
  EXPECT_EQ(boxes[9].row, 1);
  EXPECT_EQ(boxes[9].column, 8);
  EXPECT_TRUE(boxes[9].golden);
  EXPECT_FALSE(boxes[8].golden);
  EXPECT_EQ(boxes[10].column, 0);

  // A golden list that does not match the cards marks nothing, and a part card is left out.
  match.cards.Add(7);
  EXPECT_EQ(match.Cards().Count(), 1);
  EXPECT_FALSE(match.IsGoldenNumber(0, 9));
  EXPECT_THROW(GetCurrencyType("tombola_goldCard"), ArgumentError);
  EXPECT_EQ(GetCurrencyType("tombola_paidCard"), data::CurrencyType::TombolaPaidCards);
}

// Cells are numbered 0 to 14, five to a row. {0, 5, 10} puts one mark on each row and gives 1,
// while {0, 1, 10} has two on row 0 and gives 2, not the three marks of the whole card.
TEST(TombolaDraw, AMarkCountsTheFullestRowOnlyFromTwoMarks) {
  TombolaCard card;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 5; ++column) card.boxes.Add({.row = row, .column = column});
  }
  const auto mark = [&](std::initializer_list<int> cells) {
    for (auto& box : card.boxes) box.marked = false;
    for (const int cell : cells) card.boxes[cell].marked = true;
    // Setting `marked` directly does not update the card's total, so the helper keeps the two in
    // step before asking for the row count.
    card.totalMarked = static_cast<int>(cells.size());
    return card.GetMaxMarkByRow();
  };
  EXPECT_EQ(mark({0}), 1);
  EXPECT_EQ(mark({0, 5, 10}), 1);
  EXPECT_EQ(mark({0, 1, 10}), 2);
}

/// A signed-in player who joins the draws of the real server.
class TombolaPlayer : public SignedInTest {
 protected:
  /// A seat in the next slot, then that slot's draw once the clock reaches its start.
  TombolaJoinResponse JoinDraw(int quantity) {
    // The first call comes before the start and brings a seat without numbers; the same call after
    // the jump brings the draw with its numbers and prizes.
    const auto seat = Await(TombolaJoin(quantity, "tombola_tokenCard"));
    EXPECT_TRUE(seat.matchData && seat.matchData->extraction.IsEmpty()) << "no number yet";
    // The jump is the distance from now to the start, so the clock lands on the slot itself,
    // whatever time the test began.
    Clock::Jump(DateTime::Parse(seat.matchData->startTime, DateStyle::RoundtripKind) -
                DateTime::UtcNow());
    return Await(TombolaJoin(quantity, "tombola_tokenCard"));
  }
};

/// A draw of the real server, replayed by the controller.
class TombolaReplay : public TombolaPlayer {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({Install});
    // Six token cards, to match the `JoinDraw(6)` of the replay test; the player must be signed in
    // before the server can be arranged for them.
    Arrange([](server::Player& player) { player.Add("tombola.tokenCard", 6); });
  }
};
TRESK_OVER_BOTH_TRANSPORTS(TombolaReplay);

// Replays a whole draw number by number and compares the controller's marks, prizes and order with
// what the server sent, then redeems the winnings. It takes its expected values from the answer,
// because the numbers and cards of a real draw are not known beforehand.
TEST_P(TombolaReplay, TheReplayMarksEveryCardWinsThePrizesInOrderAndRedeemsOnce) {
  const auto answer = JoinDraw(6);
  ASSERT_TRUE(answer.matchData);
  auto& controller = Shared<TombolaController>();
  controller.SetAutoFillEnabled(true);
  controller.SetAutoSortEnabled(true);
  controller.TakeDraw(*answer.matchData, "tombola_tokenCard", 6);
  ASSERT_EQ(controller.CardsMap.Count(), 6);
  // A set, so that two cards shown under the same number would leave fewer than six entries.
  std::set<int> shownIds;
  for (const auto& card : controller.CardsMap) {
    EXPECT_EQ(card.boxes.Count(), 15);
    EXPECT_TRUE(card.idDisplay >= 1 && card.idDisplay <= answer.matchData->totalCards);
    shownIds.insert(card.idDisplay);
  }
  EXPECT_EQ(shownIds.size(), 6u);

  int golden = 0;
  // Subscribed before `InitMatch`, so that no golden number of the replay is missed.
  controller.onGoldenNumberMarked.Subscribe(kNoOwner, [&](const TombolaBox&) { ++golden; });
  controller.InitMatch();
  std::vector<std::string> won;
  while (controller.NextExtraction()) {
    const Extraction extraction = *controller.LastExtraction;
    // A number with winners uses up the prize being played for and moves on to the next; without
    // winners the prize is looked at and stays current.
    const auto prize =
        extraction.winners ? controller.ConsumeCurrentPrize() : controller.GetCurrentPrize();
    ASSERT_TRUE(prize);
    if (extraction.winners) won.push_back(prize->name);
    // Goes over a copy, because `ValidateMark` may change the cards in the controller during the
    // loop.
    for (const auto& card : List<TombolaCard>(controller.CardsMap)) {
      // With false the call looks without marking, so the same call with true must still find the
      // number. Once marked, a further try gives null, which keeps a number from counting twice.
      const bool onCard = controller.ValidateMark(card.id, extraction, false) != nullptr;
      EXPECT_EQ(controller.ValidateMark(card.id, extraction, true) != nullptr, onCard);
      EXPECT_EQ(controller.ValidateMark(card.id, extraction, true), nullptr) << "marked once";
    }
    controller.SortCards();
    // The cards stand by their progress towards the prize now played for, then by id.
    const auto current = controller.GetCurrentPrize();
    for (int i = 1; i < controller.CardsMap.Count(); ++i) {
      const auto& a = controller.CardsMap[i - 1];
      const auto& b = controller.CardsMap[i];
      // A target of 15 is the full card, where all marks count; for the smaller prizes the card's
      // best row decides.
      const int left = current->target >= 15 ? a.totalMarked : a.rowMarked;
      const int right = current->target >= 15 ? b.totalMarked : b.rowMarked;
      EXPECT_TRUE(left > right || (left == right && a.id < b.id));
    }
  }
  controller.EndMatch();
  // Each prize is won once, from two in a row up to the full card, so the loop above also shows
  // that none is skipped or given twice.
  EXPECT_THAT(won, testing::ElementsAre("ambo", "terno", "quaterna", "cinquina", "tombola"));
  EXPECT_EQ(controller.GetCurrentPrize()->name, "tombola") << "the last prize stays current";
  EXPECT_EQ(golden, answer.matchData->totalGolden);

  // Sorting by hand again gives the id order once.
  controller.SetAutoSortEnabled(false);
  // With automatic sorting off, the call orders by id instead of progress; ids start at 1, hence
  // `i + 1`.
  controller.SortCards();
  for (int i = 0; i < controller.CardsMap.Count(); ++i) EXPECT_EQ(controller.CardsMap[i].id, i + 1);

  // Read before the redeem, so that the comparison is of the coins gained and not of the balance.
  const int64_t coins = Me()->Coins();
  const auto redeemed = Await(RedeemTombolaRevenues(answer.matchData->startTime));
  EXPECT_TRUE(redeemed.Redeemed);
  EXPECT_EQ(Me()->Coins() - coins, [&] {
    int64_t sum = 0;
    for (const auto& prize : answer.matchData->prizes) {
      for (const auto& amount : prize.prizes) {
        // Each amount is rounded by itself before it is added, as rounding the sum could differ by
        // a coin. A prize that this player did not win has to add nothing through its multiplier.
        if (amount.type == "Coins") sum += RoundToInt64(prize.multiplier * amount.value);
      }
    }
    return sum;
  }());
  // The same start again pays nothing: the first call has used up the draw's winnings.
  EXPECT_FALSE(Await(RedeemTombolaRevenues(answer.matchData->startTime)).Redeemed);
}

// Follows one failed redeem through its stored form: written, read under another culture, read
// from an older form, hidden from other players, and dropped after the time limit. The storage
// keys end in the player's id, which is what keeps players on one device apart.
TEST_P(TombolaReplay, AFailedRedeemIsKeptForEachPlayerInTheInvariantFormAndDroppedLate) {
  const auto manager = ServiceLocator::TombolaRecoverRewardsManager();
  ASSERT_TRUE(manager);
  // Begins from an empty store, so that the values read below can come from this test's
  // `AddChallenge` alone.
  manager->ResetRewards();
  EXPECT_FALSE(manager->HasReward());
  manager->AddChallenge("2026-01-05T10:10:00.000Z", 150, 3, 0, 2);
  EXPECT_EQ(manager->GetCurrentChallengeId(), "2026-01-05T10:10:00.000Z");
  EXPECT_EQ(manager->GetRewardCoins(), 150);
  EXPECT_EQ(manager->GetRewardTokens(), 3);
  EXPECT_EQ(manager->GetRewardGolden(), 2);

  // The date reads the same in any language.
  const DateTime failed = manager->LastFailedRedeem();
  // The current culture is shared by the whole program, so it is set back to the invariant one
  // below, before the later steps.
  Culture::SetCurrent(Culture::Named("it-IT"));
  EXPECT_EQ(manager->LastFailedRedeem(), failed);
  // An older run wrote it in the device's culture, which is read still.
  const std::string older = "Tombola_RedeemRecover_LastFailedRedeem_" + Me()->UserId;
  SelectablePrefs::SetString(older, failed.ToString({}, Culture::Current()));
  // Compared in whole seconds, so that a text form which leaves out fractions of a second still
  // passes.
  EXPECT_EQ(manager->LastFailedRedeem().ToUnixSeconds(), failed.ToUnixSeconds());
  Culture::SetCurrent(Culture::Invariant());
  // Replaces the older text with the manager's own form, so that the time limit below is measured
  // from a date written as usual.
  manager->SetLastFailedRedeem(failed);

  // Another player on the device sees none of it.
  const std::string mine = "Tombola_RedeemRecover_ChallengeId_" + Me()->UserId;
  EXPECT_EQ(SelectablePrefs::GetString(mine), "2026-01-05T10:10:00.000Z");
  EXPECT_EQ(SelectablePrefs::GetString("Tombola_RedeemRecover_ChallengeId_someone-else"), "");

  EXPECT_FALSE(manager->TooLateToRedeem());
  // One second beyond the limit, because the check is meant to turn just after it; the line before
  // shows that it has not turned yet.
  Clock::Jump(manager->RecoverRedeemTimeLimit() + TimeSpan::FromSeconds(1));
  EXPECT_TRUE(manager->TooLateToRedeem());
  // The server knows no unredeemed draw of that start, as when a redeem whose answer was lost
  // paid it: the draw is done with, where it was kept to be refused again.
  EXPECT_TRUE(Await(manager->RedeemLeftoverPrize()));
  EXPECT_FALSE(manager->HasReward());
  // The smallest date stands for no failed redeem, so clearing the reward has to clear its date
  // too.
  EXPECT_EQ(manager->LastFailedRedeem(), DateTime::MinValue());
}

/// The draw's screen over a draw of the real server, each number's step held for a minute.
class TombolaHall : public TombolaPlayer {
 protected:
  // The order matters: the server must hold the cards before `JoinDraw`, the controller must hold
  // the draw before the panel opens on its `Context`, and the panel must be open before its filler
  // can be found.
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, Install});
    Arrange([](server::Player& player) { player.Add("tombola.tokenCard", 2); });
    answer = JoinDraw(2);
    ASSERT_TRUE(answer.matchData);
    auto& controller = Shared<TombolaController>();
    controller.SetAutoFillEnabled(true);
    controller.TakeDraw(*answer.matchData, "tombola_tokenCard", 2);
    const auto opened = ServiceLocator::Navigator()->Open("TombolaPanel", controller.Context);
    // Opening is asynchronous, so frames are stepped until the promise has ended; the filler is
    // looked up after that.
    ASSERT_TRUE(StepUntil([&] { return opened.State() != PromiseState::Pending; }));
    filler = Scenes::World().FindDescendant("TombolaPanel").GetInChildren<TombolaFiller>();
    ASSERT_TRUE(filler);
    // Holds each number long enough that a test stepping a few seconds sees the same one, and a
    // change must have another cause.
    filler->automaticWaitTime = 60;
  }
  /// The number shown after a pause of `seconds`.
  int NumberAfterAPause(double seconds) {
    // Imitates leaving the app and coming back: the clock moves on between the two calls without
    // any frame being stepped. The half second afterwards gives the screen the frames it needs to
    // show a number that was released.
    filler->OnApplicationPause(true);
    Clock::Jump(TimeSpan::FromSeconds(seconds));
    filler->OnApplicationPause(false);
    StepSeconds(0.5);
    return Shared<TombolaController>().LastExtraction->number;
  }

  /// The texts that the winners' banner shows while it announces `winners`, in order.
  List<std::string> Announced(List<std::string> winners) {
    auto& banner = *filler->celebrationTicklerFiller;
    // Shortens the time that a name stays up, so that several names fit within the 20 seconds
    // allowed below.
    banner.animationWaitTime = 0.5F;
    const auto& names = Names();
    const auto over = banner.Fill({.name = "ambo", .winners = winners}, names);
    List<std::string> shown;
    const double start = Clock::Time();
    bool pictured = false;
    // Serves as the condition of `StepUntil`, so it sees the label at every check. It adds a text
    // only when it differs from the last one, which turns many frames of one name into one entry.
    const auto sample = [&] {
      // Takes one picture, and only after 0.6 seconds, when the banner has had time to come in.
      if (!pictured && Clock::Time() - start > 0.6) {
        pictured = true;
        Shot("tombola_celebration_" + ToText(winners.Count()));
      }
      const std::string& text = banner.celebrationLabel->GetText();
      if (shown.IsEmpty() || shown.Last() != text) shown.Add(text);
      return over.State() != PromiseState::Pending;
    };
    EXPECT_TRUE(StepUntil(sample, 20));
    // Sends the banner away and lets it finish, so that a second call in the same test starts from
    // a hidden one.
    banner.ExitAnimation();
    StepSeconds(1);
    return shown;
  }
  /// The end screen of a draw, opened on `context` and settled.
  Handle<TombolaEndGameFiller> OpenEnd(const Ref<TombolaContext>& context) {
    const auto opened = ServiceLocator::Navigator()->Open("TombolaEndGame", context);
    EXPECT_TRUE(StepUntil([&] { return opened.State() != PromiseState::Pending; }));
    StepSeconds(1);
    return Scenes::World().FindDescendant("TombolaEndGame").GetInChildren<TombolaEndGameFiller>();
  }
  // Users are keyed by the lower-case name, as "anna" for "Anna", so winners are listed by id
  // while the banner has to show the name. The signed-in player is not among them.
  static OrderedMap<std::string, data::BaseTreskUser> Names() {
    OrderedMap<std::string, data::BaseTreskUser> names;
    for (const char* name : {"Anna", "Bruno", "Carla", "Dario"}) {
      data::BaseTreskUser user;
      user.UserId = ToLower(name);
      user.name = name;
      names.Set(user.UserId, user);
    }
    return names;
  }

  TombolaJoinResponse answer;
  Handle<TombolaFiller> filler;
};
TRESK_OVER_BOTH_TRANSPORTS(TombolaHall);

// Five winners with the player in third place give four texts: the player, then Anna, Bruno and
// Carla in the order of the list, while Dario is left out. Without the player in the list, the
// others simply follow in order.
TEST_P(TombolaHall, APrizeNamesThePlayerFirstThenThreeOthersAtMost) {
  const std::string me = Me()->UserId;
  const auto shown = Announced({"anna", "bruno", me, "carla", "dario"});
  ASSERT_EQ(shown.Count(), 4) << Join(" | ", shown);
  // The player's own text is recognised by the absence of all four names, so the test does not
  // depend on its wording.
  for (const char* name : {"Anna", "Bruno", "Carla", "Dario"})
    EXPECT_EQ(shown[0].find(name), std::string::npos) << "the player's own win comes first";
  EXPECT_NE(shown[1].find("Anna"), std::string::npos);
  EXPECT_NE(shown[2].find("Bruno"), std::string::npos);
  EXPECT_NE(shown[3].find("Carla"), std::string::npos);

  const auto others = Announced({"anna", "bruno"});
  ASSERT_EQ(others.Count(), 2) << Join(" | ", others);
  EXPECT_NE(others[0].find("Anna"), std::string::npos);
  EXPECT_NE(others[1].find("Bruno"), std::string::npos);
  EXPECT_EQ(Announced({"carla"}).Count(), 1);
}

// The winners' words show only on their whole ribbon, frame by frame, as the banner comes in and
// as it flips to the next name: never over the prize's line below without it.
TEST_P(TombolaHall, TheWinnersWordsShowOnlyOnTheirWholeRibbon) {
  auto& banner = *filler->celebrationTicklerFiller;
  banner.animationWaitTime = 0.5F;
  const Handle<Image> ribbon = banner.gradientCelebration;
  const Handle<Graphic> words = banner.celebrationLabel;
  const auto over = banner.Fill({.name = "ambo", .winners = {"anna", "bruno"}}, Names());
  int framesWithWords = 0, framesWithoutRibbon = 0;
  EXPECT_TRUE(StepUntil(
      [&] {
        for (const VisibleGraphic& shown : VisibleGraphics()) {
          // Words less than 2 high are passed over: in the middle of a flip they are too flat to
          // be read.
          if (shown.graphic != words || shown.screenRect.height < 2) continue;
          ++framesWithWords;
          if (ribbon->FillAmount() < 1) ++framesWithoutRibbon;
        }
        return over.State() != PromiseState::Pending;
      },
      20));
  // Guards the next check, which would also hold if the words had never been seen at all.
  EXPECT_GT(framesWithWords, 10);
  EXPECT_EQ(framesWithoutRibbon, 0);
  banner.ExitAnimation();
  StepSeconds(1);
}

// Fills the same screen twice with one draw, because text that is fitted to its cell could keep a
// size from the first round. A set of sizes shows both faults: more than one entry means uneven
// numbers, and a smaller first entry means that they shrank.
TEST_P(TombolaHall, ASecondDrawOnTheSameScreenKeepsItsNumbersLegible) {
  const auto sizes = [&] {
    std::set<float> shown;
    for (const auto& view : filler->cardsContainer) {
      for (const auto& cell : view->caselle) {
        // Cells without a number are left out, since their size says nothing about legibility.
        if (!cell->value->GetText().empty()) shown.insert(cell->value->DrawnFontSize());
      }
    }
    return shown;
  };
  const auto first = sizes();
  ASSERT_FALSE(first.empty());
  filler->Fill(Shared<TombolaController>().Context);
  filler->SimulateMatch(true);
  StepSeconds(3);
  const auto second = sizes();
  EXPECT_EQ(second.size(), 1u) << "one size for every number";
  EXPECT_GE(*second.begin(), *first.begin()) << "no smaller than the first time";
}

// The screen has five slots of its own. Two cards leave three of them empty, eight cards need
// three more views, and going back to two cards must remove the added views again.
TEST_P(TombolaHall, TheHallAddsCardViewsOnlyForMoreCardsThanItsSlots) {
  auto& controller = Shared<TombolaController>();
  ASSERT_EQ(filler->cardsContainer.Count(), 5);
  EXPECT_TRUE(filler->cardsContainer[1]->IsUsed());
  EXPECT_FALSE(filler->cardsContainer[2]->IsUsed());
  EXPECT_TRUE(filler->cardsContainer[2]->overlay->GetNode().ActiveSelf()) << "an empty slot";
  EXPECT_EQ(filler->cardsContainer[2]->overlay->GetNode().GetInChildren<Text>()->PlainText(),
            "One more card can sit here next draw")
      << "says what it is";

  TombolaMatch many = *answer.matchData;
  // Three copies added to the two cards make eight. The golden list has to grow with them, as one
  // that does not match the cards marks nothing.
  for (int copy = 0; copy < 3; ++copy) {
    many.cards.AddRange(answer.matchData->cards);
    many.golden.AddRange(answer.matchData->golden);
  }
  // Display numbers run from 1 to the total of cards in the draw, so the total cannot be less than
  // the eight cards now held.
  many.totalCards = std::max(many.totalCards, 8);
  controller.TakeDraw(many, "tombola_tokenCard", 8);
  filler->Fill(controller.Context);
  ASSERT_EQ(filler->cardsContainer.Count(), 8);
  EXPECT_TRUE(filler->cardsContainer[7]->IsUsed());

  controller.TakeDraw(*answer.matchData, "tombola_tokenCard", 2);
  filler->Fill(controller.Context);
  EXPECT_EQ(filler->cardsContainer.Count(), 5) << "back to the slots of the screen";
  // A card view has 27 cells, three rows of nine columns, though 15 of them hold numbers.
  EXPECT_EQ(filler->cardsContainer[0]->caselle.Count(), 27);
}

// The fixture has already spent its two token cards on the draw, so the join screen opens with no
// cards of any kind and must not let the player start.
TEST_P(TombolaHall, TheJoinScreenOffersOnlyCardsHeldAndTheChestAtTheTarget) {
  const auto opened = ServiceLocator::Navigator()->Open("JoinTombolaPanel");
  ASSERT_TRUE(StepUntil([&] { return opened.State() != PromiseState::Pending; }));
  StepSeconds(1);
  const auto join =
      Scenes::World().FindDescendant("JoinTombolaPanel").GetInChildren<JoinTombolaFiller>();
  ASSERT_TRUE(join);
  ASSERT_EQ(join->cardFillers.Count(), 3);
  for (const auto& box : join->cardFillers) {
    EXPECT_FALSE(box->playNowButton->IsInteractable()) << box->cardType << ": none held";
    EXPECT_EQ(box->currentCards->GetText(), "0");
  }
  const auto& free = *join->cardFillers[0];
  EXPECT_TRUE(free.currencyPanels[0].node.ActiveSelf());
  EXPECT_FALSE(free.currencyPanels[1].node.ActiveSelf()) << "the free card's prize is coins only";

  auto& mission = *join->missionFiller;
  EXPECT_FALSE(mission.redeemArea.ActiveSelf());
  // The target comes first and the progress second: 3 of 3 shows the chest in place of the slider,
  // and 2 of 3 takes it back and reads "2/3".
  mission.FIll(3, 3);
  EXPECT_TRUE(mission.redeemArea.ActiveSelf());
  EXPECT_FALSE(mission.missionSlider->GetNode().ActiveSelf());
  mission.FIll(3, 2);
  EXPECT_FALSE(mission.redeemArea.ActiveSelf());
  EXPECT_EQ(mission.missionLabel->GetText(), "2/3");
}

/// The join screen, on balances of the test's own.
class TombolaJoin : public SignedInTest {
 protected:
  // Joins no draw, unlike the hall's fixture, so the balances are exactly those that a test passes
  // to `Open`.
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, Install});
  }
  Handle<JoinTombolaFiller> Open(int free, int token, int paid) {
    // The balances are added before the screen opens, because its starting page and buttons follow
    // from them.
    Arrange([=](server::Player& player) {
      player.Add("tombola.freeCard", free);
      player.Add("tombola.tokenCard", token);
      player.Add("tombola.paidCard", paid);
    });
    const auto opened = ServiceLocator::Navigator()->Open("JoinTombolaPanel");
    EXPECT_TRUE(StepUntil([&] { return opened.State() != PromiseState::Pending; }));
    StepSeconds(1);
    return Scenes::World().FindDescendant("JoinTombolaPanel").GetInChildren<JoinTombolaFiller>();
  }
  // One flag per page, in the order free, token, paid; the footer's animator holds it, so this
  // reads what is to be shown and not how far the animation has come.
  static List<bool> Footers(const JoinTombolaFiller& join) {
    return join.footerElements.Select(
        [](const auto& footer) { return footer.footerAnimator->GetBool("Visible"); });
  }
};
TRESK_OVER_BOTH_TRANSPORTS(TombolaJoin);

// Free and paid cards tie at two each, and the later page, number 2, wins. Two free cards are also
// one below the cap of three, so the way to earn more is still open.
TEST_P(TombolaJoin, ThePagesOpenOnTheKindHeldMostTheLaterOnATieAndTheirMarkFollowsThem) {
  const auto join = Open(2, 0, 2);
  ASSERT_TRUE(join);
  EXPECT_EQ(join->snappedScroll->CurrentPage(), 2) << "paid before free on a tie";
  Shot("tombola_join_paid");
  EXPECT_EQ(Footers(*join), List<bool>({false, false, true}));
  EXPECT_TRUE(join->freePanelButton->IsInteractable()) << "below the cap of free cards";
  EXPECT_EQ(join->maxFreeCardsText->GetText(), "PLAY TRESK TO EARN FREE CARDS!");

  join->snappedScroll->SnapInstant(0);
  StepSeconds(0.5);
  EXPECT_EQ(Footers(*join), List<bool>({true, false, false}));
  // Focus comes back with the balances unchanged, which would choose page 2 again; the page that
  // the player moved to has to win.
  join->OnFocus(true);
  StepSeconds(0.5);
  EXPECT_EQ(join->snappedScroll->CurrentPage(), 0) << "back from another screen, it stays";
  Shot("tombola_join_free");
}

// Each page is as tall as what it shows: its buttons stand under its lines, with no empty middle,
// and within the page; the way to free cards is the screen's, under the pages.
TEST_P(TombolaJoin, EachPageKeepsItsButtonsUnderItsLinesAndTheWayToFreeCardsUnderThePages) {
  // One card of each kind, so that no page is laid out as one without cards.
  const auto join = Open(1, 1, 1);
  ASSERT_TRUE(join);
  StepSeconds(0.5);
  Rect lowest;
  for (const auto& box : join->cardFillers) {
    const Node page = box->GetNode();
    // `y` is a rectangle's lower edge and `YMax()` its upper one, so the lines' `y` less the
    // buttons' `YMax()` is the gap between them, allowed to be 32 at most.
    const Rect lines = page.Find("Row").WorldRect();
    const Rect buttons = page.Find("Buttons").WorldRect();
    const Rect whole = page.WorldRect();
    // Up is positive: the lines are above the buttons, and the buttons above the page's foot.
    EXPECT_LE(lines.y - buttons.YMax(), 2 * 16) << box->cardType;
    EXPECT_GE(buttons.y, whole.y) << box->cardType;
    lowest = whole;
  }
  const Rect played = join->playedMatchesSlider->GetNode().WorldRect();
  EXPECT_LT(played.YMax(), lowest.y) << "under the pages";
}

// Three free cards are the cap itself, so the button is already off at three and not only beyond
// it. Free cards are also the kind held most, which opens page 0.
TEST_P(TombolaJoin, AtTheCapOfFreeCardsTheWayToTheTablesIsOffAndTheCapIsTold) {
  const auto join = Open(3, 1, 0);
  ASSERT_TRUE(join);
  EXPECT_EQ(join->snappedScroll->CurrentPage(), 0);
  EXPECT_FALSE(join->freePanelButton->IsInteractable());
  EXPECT_THAT(join->maxFreeCardsText->GetText(), testing::HasSubstr("3"));
}

// Reads a season's settings from JSON and applies them to two screens. A decoration that the JSON
// does not name stays empty, and an unknown animation falls back to the usual one, so a newer
// configuration cannot leave the waiting screen without an animation.
TEST_P(TombolaJoin, ASeasonDressesThePagesAndWaitsWithItsAnimationAndParticles) {
  const auto skin = ReadTombolaSkin(nullptr, Json::Parse(R"({
      "cardDecorationTokens": "golden_mark", "particleDecoration": "star",
      "waitingAnimationType": "Buddy"})"),
                                    "tombola/draw")
                        .As<TombolaSkinUIHomeButton>();
  ASSERT_TRUE(skin);
  EXPECT_FALSE(skin->cardDecorationFree);
  EXPECT_TRUE(skin->cardDecorationTokens);
  EXPECT_EQ(skin->waitingAnimationType, WaitingAnimationType::Buddy);
  EXPECT_EQ(ReadTombolaSkin(nullptr, Json::Parse(R"({"waitingAnimationType": "Hop"})"), "x")
                .As<TombolaSkinUIHomeButton>()
                ->waitingAnimationType,
            WaitingAnimationType::Velvet)
      << "an animation that the game lacks is the sack's";

  const auto join = Open(0, 1, 0);
  ASSERT_TRUE(join);
  auto& dressing = *join->GetNode().GetInChildren<JoinTombolaPanelSkinUIHandler>();
  dressing.Fill(skin, true);
  // The skin names a decoration for token cards alone, so the free page must stay bare.
  EXPECT_EQ(dressing.cardDecorationsFree.ChildCount(), 0);
  EXPECT_EQ(dressing.cardDecorationsTokens.ChildCount(), 1);

  const auto waiting = MakeRef<TombolaWaitingContext>();
  waiting->CardType = data::CurrencyType::TombolaTokenCards;
  waiting->Quantity = 1;
  const auto opened = ServiceLocator::Navigator()->Open("WaitingTombolaPanel", waiting);
  ASSERT_TRUE(StepUntil([&] { return opened.State() != PromiseState::Pending; }));
  StepSeconds(0.5);
  const Node panel = Scenes::World().FindDescendant("WaitingTombolaPanel");
  auto& wait = *panel.GetInChildren<WaitingTombolaFiller>();
  // Checked before the skin is applied, so that the change from the first animation to the second
  // is seen to come from the skin.
  EXPECT_TRUE(wait.animations[0].root.ActiveSelf()) << "the sack, without a season's word";
  panel.GetInChildren<WaitingTombolaPanelSkinUIHandler>()->Fill(skin, true);
  StepSeconds(0.5);
  EXPECT_FALSE(wait.animations[0].root.ActiveSelf());
  EXPECT_TRUE(wait.animations[1].root.ActiveSelf());
  EXPECT_EQ(panel.FindDescendant("SeasonParticles").ChildCount(), 1);
  Shot("tombola_waiting_buddy");
}

// Halves go to the even neighbour: 0.5 of 3 is 1.5 and pays 2, 0.5 of 5 is 2.5 and also pays 2, as
// does 0.25 of 10. These multipliers are exact as floats, so the halves are true ones.
TEST(TombolaEnd, APrizePaysItsShareRoundedHalfToEvenAndALaterCurrencyOfAKindReplacesAnother) {
  const struct {
    float multiplier;
    int64_t value, paid;
  } cases[] = {{0.5F, 3, 2}, {0.5F, 5, 2}, {1, 150, 150}, {0.25F, 10, 2}};
  for (const auto& each : cases) {
    const TombolaPrize prize{.multiplier = each.multiplier, .prizes = {{"Coins", each.value}}};
    const auto paid = PaidAmounts(prize);
    ASSERT_EQ(paid.Count(), 1);
    EXPECT_EQ(paid[0].value, each.paid) << each.multiplier << " of " << each.value;
  }
  // "currency.Coins" and "Coins" are the same kind, so the later 30 takes the place of the 10 and
  // is not added to it. Coins still come before the tokens, as the kind keeps its first position.
  const TombolaPrize twice{.multiplier = 1,
                           .prizes = {{"currency.Coins", 10}, {"Tokens", 2}, {"Coins", 30}}};
  const auto paid = PaidAmounts(twice);
  ASSERT_EQ(paid.Count(), 2);
  EXPECT_EQ(paid[0].type, data::CurrencyType::Coins);
  EXPECT_EQ(paid[0].value, 30);
}

// A multiplier of 0 means that the prize was not won, so the 100 coins of "terno" count nowhere.
// The coins are 0.5 of 5, rounded to 2, and 40, which makes 42. The golden numbers get a row of
// their own ahead of the prizes, with their count of 2 as its target.
TEST_P(TombolaHall, TheEndShowsWonKindsTheirTotalsAndTheGoldenNumbersFirst) {
  const auto context = MakeRef<TombolaContext>();
  context->CardType = "tombola_tokenCard";
  context->tombola.match.totalGolden = 2;
  context->tombola.match.prizes = {
      {.name = "ambo", .multiplier = 0.5F, .prizes = {{"Coins", 5}}, .winners = {"a", "b"}},
      {.name = "terno", .multiplier = 0, .prizes = {{"Coins", 100}}},
      {.name = "tombola", .multiplier = 1, .prizes = {{"Coins", 40}, {"Tokens", 3}}}};
  const auto end = OpenEnd(context);
  ASSERT_TRUE(end);
  Shot("tombola_end_won");
  for (const auto& row : end->prizeFillers) {
    const bool won = row->prizeName == "ambo" || row->prizeName == "tombola";
    EXPECT_EQ(row->winned.ActiveSelf(), won) << row->prizeName;
    EXPECT_EQ(row->notwinned.ActiveSelf(), !won) << row->prizeName;
    // "ambo" has two winners, so its row also has to say that the prize was shared.
    if (row->prizeName == "ambo") EXPECT_TRUE(row->sharedPrizeNotification.ActiveSelf());
  }
  for (const auto& panel : end->currencyPanels) {
    if (panel.type == data::CurrencyType::Coins) EXPECT_EQ(panel.amount->GetText(), "42");
    if (panel.type == data::CurrencyType::Tokens) EXPECT_EQ(panel.amount->GetText(), "3");
    if (panel.type == data::CurrencyType::XP) EXPECT_FALSE(panel.node.ActiveSelf());
  }
  EXPECT_FALSE(end->prizesScroller->nothingWon.ActiveSelf());
  const auto& rows = end->prizesScroller->prizes;
  ASSERT_EQ(rows.Count(), 3);
  EXPECT_EQ(rows[0].name, "goldenNumbers");
  EXPECT_EQ(rows[0].target, 2);
  EXPECT_EQ(rows[1].name, "ambo");
  EXPECT_EQ(rows[2].name, "tombola");
}

// The one prize has a multiplier of 0 and no golden numbers are set, so the list has no row to
// show.
TEST_P(TombolaHall, AnEndWithNothingWonSaysSoInThePlaceOfTheEmptyList) {
  const auto context = MakeRef<TombolaContext>();
  context->CardType = "tombola_tokenCard";
  context->tombola.match.prizes = {{.name = "ambo", .multiplier = 0, .prizes = {{"Coins", 5}}}};
  const auto end = OpenEnd(context);
  ASSERT_TRUE(end);
  Shot("tombola_end_nothing");
  EXPECT_TRUE(end->prizesScroller->prizes.IsEmpty());
  // Asks for the whole hierarchy, because a message under a hidden parent would be active itself
  // and still not be seen.
  EXPECT_TRUE(end->prizesScroller->nothingWon.ActiveInHierarchy());
  EXPECT_FALSE(end->prizesScroller->scroller->GetNode().ActiveSelf());
}

// Pauses of 9 and 11 seconds stand on either side of the limit. With each number held for a
// minute, nothing but the longer pause can bring the next one in the time stepped here.
TEST_P(TombolaHall, OnlyAPauseLongerThanTheSuspensionLetsTheNextNumberComeEarly) {
  auto& controller = Shared<TombolaController>();
  StepSeconds(3);
  ASSERT_TRUE(controller.LastExtraction) << "the first number came after the opening wait";
  const int first = controller.LastExtraction->number;
  StepSeconds(5);
  EXPECT_EQ(controller.LastExtraction->number, first) << "its step still holds the next";
  EXPECT_EQ(NumberAfterAPause(9), first) << "a short pause changes nothing";
  const int second = NumberAfterAPause(11);
  EXPECT_NE(second, first) << "a long one releases the wait";
  // A pause releases one wait and no more: the new number is held for its own full step.
  StepSeconds(5);
  EXPECT_EQ(controller.LastExtraction->number, second) << "the next number waits for its step";
}

// A number that comes as the screen is left, by hand marking, blinks on none of its hidden cells:
// the step under way completes without them.
TEST_P(TombolaHall, ANumberThatComesAsTheScreenIsLeftBlinksNowhere) {
  auto& controller = Shared<TombolaController>();
  controller.SetAutoFillEnabled(false);
  // Until a number that one of the cards holds comes: its cells would blink in a moment.
  const auto onACard = [&] {
    // No number has come yet in the first frames, so there is nothing to look for on the cards.
    if (!controller.LastExtraction) return false;
    for (const auto& card : controller.CardsMap) {
      // Asks with false, so that looking leaves the number unmarked and its cells are still due to
      // blink.
      if (controller.ValidateMark(card.id, *controller.LastExtraction, false)) return true;
    }
    return false;
  };
  ASSERT_TRUE(StepUntil(onACard, 120));
  // Hidden at the very step at which the number is found, before its cells have begun to blink.
  Scenes::World().FindDescendant("TombolaPanel").SetActive(false);
  // Two full waits and a second more, so that the step under way has run to its end before the
  // cells are checked.
  StepSeconds(2 * filler->defaultWaitTime + 1);
  for (const auto& view : filler->cardsContainer) {
    for (const auto& cell : view->caselle) EXPECT_FALSE(cell->ring->GetNode().ActiveSelf());
  }
}

}  // namespace
}  // namespace tresk::tombola
