#include <algorithm>
#include <random>
#include <utility>

#include "journeys/kills.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// A newcomer with three token cards.
class TombolaDraws : public testing::Test {
 public:
  static constexpr int kWinningDeal = 7;

  /// With `goldenTarget`, the golden numbers' chest opens at that count; every draw is dealt from
  /// `dealSeed`, by default one whose two token cards win a prize, so that home offers the draw
  /// that was not redeemed (one that won nothing is redeemed without a popup); 0 deals at random.
  /// `cards` are what a new player holds.
  explicit TombolaDraws(int goldenTarget = 0, int dealSeed = kWinningDeal,
                        std::string size = "720x1280", std::string language = "en",
                        const std::string& cards = R"("tombola.tokenCard": 3)")
      : size_(std::move(size)), language_(std::move(language)) {
    server.Kill();
    if (dealSeed != 0) server.DealFrom(dealSeed);
    if (goldenTarget > 0) {
      const std::string tombola =
          ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/tombola/default.json"));
      server.WriteConfig("tombola/default.json", Replace(tombola, R"("target": 30)",
                                                         Format(R"("target": {0})", goldenTarget)));
    }
    server.WriteConfig("new_player.json", NewPlayerWith(cards));
    server.Start();
    anna.StartAtHome();
    anna.Do("patience 900");
  }

  Json Call(const std::string& id, const std::string& payload = R"({})") {
    return Json::Parse(anna.Do(Format("call {0} {1}", id, payload))["answer"].AsString());
  }
  int64_t TokenCards() {
    return ParseInt64(anna.Text("tombola_tokenCard/Box/Row/Text/Held/Balance"));
  }
  /// Through the hub to the token cards' quantity, down to two, and into the waiting room.
  void JoinWithTwoTokenCards() {
    ChooseTwoTokenCards();
    anna.Tap("TombolaSelectCardQuantityPanel/Screen/Card/Play");
    anna.WaitFor("WaitingTombolaPanel");
    anna.Step(1);
    anna.Shot("/tmp/tombola_waiting.png");
  }

  /// From the tombola's join, whose token cards' box leads straight back to a seat of two.
  void BackToTheSeatOfTwo() {
    anna.Step(2);
    EXPECT_EQ(TokenCards(), 1) << "the seat holds two";
    anna.Tap("Play_tombola_tokenCard");
    anna.WaitFor("WaitingTombolaPanel");
    anna.Step(1);
    EXPECT_FALSE(anna.Sees("TombolaSelectCardQuantityPanel")) << "straight back to the seat";
  }

  /// Through the hub to the token cards' quantity, down to two.
  void ChooseTwoTokenCards() {
    OpenTheMinigamesHub(anna);
    // The hub's list ends above the banner, and its last cell comes up from under it.
    const Json list = anna.Where("MetagamesPanel/Screen/Body/Stack/List");
    EXPECT_LE(list[1].AsDouble() + list[3].AsDouble(),
              anna.Where("AdBanner/Banner")[1].AsDouble() + 1);
    anna.Do("drag MetagamesPanel/Screen/Body/Stack/List 0 600");
    anna.Step(1);
    anna.Tap("tombola/Column/Play");
    anna.WaitFor("JoinTombolaPanel");
    anna.Step(2);
    EXPECT_EQ(TokenCards(), 3);
    EXPECT_EQ(anna.Text("Buy_tombola_tokenCard/Label"), "5") << "the tokens a card costs";
    anna.Shot("/tmp/tresk/build/shots/tombola_join.png");
    OpenTheTokenCardsQuantity(anna);
    EXPECT_EQ(anna.Text("Quantity/Value"), "3");
    EXPECT_FALSE(anna.CanTap("More")) << "all three of her cards are chosen already";
    anna.Tap("Less");
    EXPECT_EQ(anna.Text("Quantity/Value"), "2");
    EXPECT_TRUE(anna.CanTap("More"));
    EXPECT_TRUE(anna.CanTap("Less"));
    anna.Shot("/tmp/tombola_quantity.png");
  }

  /// The end screen's Redeem, whose call fails: the popup that says so comes in.
  void TapRedeemAsItFails() {
    anna.Expect("RpcAsync(Tombola_Redeem)");
    anna.Expect("Cannot connect to destination host");
    anna.Do("fail Tombola_Redeem 1");
    anna.Tap("Redeem");
    anna.WaitFor("TombolaCannotRedeemPopup");
    anna.Step(1);
  }

  void TapTheTombolaOnTheHub() { tresk::TapTheTombolaOnTheHub(anna); }

  /// Through the hub to the tombola's join screen.
  void OpenTheTombolaFromTheHub() {
    TapTheTombolaOnTheHub();
    anna.WaitFor("JoinTombolaPanel");
  }

  /// Lets the waiting room's countdown pass, to the draw's screen.
  void TheDrawBegins() {
    anna.Skip(TimeSpan::FromMinutes(5));
    anna.WaitFor("TombolaPanel");
  }

  /// The draw begins with two of her cards in it, `whose`, and is played to its redeem.
  void PlayTheDrawOfTwoCardsToItsRedeem(const char* whose) {
    TheDrawBegins();
    anna.Step(2);
    EXPECT_TRUE(anna.Where("CardView_1/Card/Overlay").IsNull()) << whose;
    EXPECT_FALSE(anna.Where("CardView_2/Card/Overlay").IsNull());
    anna.WaitFor("TombolaEndGame");
    anna.Step(2);
    anna.Tap("Redeem");
    anna.WaitFor("JoinTombolaPanel");
    anna.Step(2);
  }

  /// Seated with two token cards, and at the draw's screen as it begins.
  void IntoTheDrawWithTwoTokenCards() {
    JoinWithTwoTokenCards();
    TheDrawBegins();
  }

  /// Into the draw with two token cards, left by its Back as it runs, to the join screen and home.
  void LeaveTheDrawForHome() {
    IntoTheDrawWithTwoTokenCards();
    anna.Step(4);
    anna.Tap("TombolaPanel/Screen/TopBar/Back");
    anna.WaitFor("JoinTombolaPanel");
    anna.Do("open New Home");
  }

  int64_t Coins() { return Call("OpenApp")["user"]["coins"].AsInt64(); }

  /// Takes what home's popup offers of a draw that was not redeemed.
  void TakeTheRecoveredDraw() {
    anna.WaitFor("TombolaRecoverRewardsPopup");
    anna.Step(1);
    anna.Do("late Tombola_Redeem");
    anna.Tap("Ok");
    anna.Step(0.5);
    // The redeem's wait shows on the button, with no spinner over the popup's prizes.
    EXPECT_TRUE(anna.Sees("TombolaRecoverRewardsPopup/Ok/Wait/Spinner"));
    EXPECT_FALSE(anna.Sees("LoadingScreen"));
    anna.Shot("/tmp/tresk/build/tombola_recover_wait.png");
    anna.Do("heal");
    anna.WaitUntilGone("TombolaRecoverRewardsPopup");
    anna.Step(2);
  }

  std::string size_;
  std::string language_;
  ServerProcess server;
  Player anna{{.language = language_, .size = size_, .server = server.Address()}};
};

TEST_F(TombolaDraws, ADrawTakesTwoCardsAndItsRedeemPaysOnce) {
  IntoTheDrawWithTwoTokenCards();
  anna.Step(5);
  anna.Shot("/tmp/tombola_draw.png");
  EXPECT_TRUE(anna.Where("CardView_0/Card/Overlay").IsNull()) << "a card, uncovered";
  EXPECT_FALSE(anna.Where("CardView_4/Card/Overlay").IsNull()) << "five slots, the empty covered";
  EXPECT_TRUE(anna.Where("CardView_5").IsNull());
  EXPECT_TRUE(anna.Sees("Banner/Coins")) << "what the prize pays";
  anna.Drag("CardView_1/Card", 0, 700);
  anna.Step(0.5);
  anna.Shot("/tmp/tombola_slots.png");
  anna.WaitFor("TombolaEndGame");
  anna.Step(2);
  anna.Shot("/tmp/tombola_end.png");
  const int64_t golden = Call("Tombola_GetStatus")["golden"].AsInt64();
  anna.Tap("Redeem");
  anna.WaitFor("JoinTombolaPanel");
  anna.Step(2);
  EXPECT_EQ(TokenCards(), 1) << "two cards played";
  const Json status = Call("Tombola_GetStatus");
  EXPECT_GE(status["golden"].AsInt64(), golden) << "the golden numbers, once redeemed";
  EXPECT_TRUE(status["unredeemed"].IsNull()) << "nothing left to redeem";
}

// Redeem tapped again and again as the draw's end screen comes in, its call held on its way,
// redeems the draw once: the redeem's cover stands until its answer, and no second redeem is sent,
// which the server would answer with nothing and the screen tell as a connection error.
TEST_F(TombolaDraws, RedeemTappedAgainAndAgainAsTheEndScreenComesInRedeemsOnce) {
  IntoTheDrawWithTwoTokenCards();
  anna.Do("stall Tombola_Redeem");
  anna.WaitFor("TombolaEndGame");
  bool redeemed = false;
  for (int frame = 0; frame < 90 && anna.Sees("TombolaEndGame"); ++frame) {
    redeemed = anna.Try("tap-now Redeem")["ok"].AsBool() || redeemed;
    anna.Do("frame");
  }
  ASSERT_TRUE(redeemed);
  anna.Do("heal");
  anna.WaitFor("JoinTombolaPanel");
  EXPECT_EQ(anna.ToastsWithin(3), "");
  EXPECT_TRUE(Call("Tombola_GetStatus")["unredeemed"].IsNull()) << "redeemed";
}

/// On a small screen in Italian, whose words are the longest.
class TombolaInItalian : public TombolaDraws {
 public:
  TombolaInItalian() : TombolaDraws(0, 0, "450x800", "it") {}
};

TEST_F(TombolaInItalian, AnEmptySeatsWordsStandWithinItsCard) {
  IntoTheDrawWithTwoTokenCards();
  anna.Step(2);
  anna.Drag("CardView_1/Card", 0, 700);
  anna.Step(1);
  anna.Shot("/tmp/tombola_empty_seat_it.png");
  // Within the card's frame, which its grid fills.
  const Json card = anna.Where("CardView_4/Card/Grid");
  const Json words = anna.Where("CardView_4/Card/Overlay/Empty/Label");
  EXPECT_GE(words[0].AsDouble(), card[0].AsDouble());
  EXPECT_LE(words[0].AsDouble() + words[2].AsDouble(), card[0].AsDouble() + card[2].AsDouble());
}

/// The minigames' hub on a phone, a tall phone and a tablet.
class MinigamesHubAtASize : public TombolaDraws, public testing::WithParamInterface<const char*> {
 public:
  MinigamesHubAtASize() : TombolaDraws(0, 0, GetParam()) {}
};

// The hub's cards keep the margin of the screen's column, as the other lists do: none runs to the
// window's edge or past it.
TEST_P(MinigamesHubAtASize, ItsCardsKeepTheColumnsMarginFromTheWindowsEdges) {
  anna.Tap("MetaGamesButton");
  anna.WaitFor("MetagamesPanel");
  anna.WaitFor("tombola/Column/Play");
  anna.Step(1);
  const Json screen = anna.Where("MetagamesPanel/Screen");
  const double left = screen[0].AsDouble(), right = left + screen[2].AsDouble();
  const double margin = 0.02 * screen[2].AsDouble();
  const Json list = anna.Where("MetagamesPanel/Screen/Body/Stack/List");
  EXPECT_GE(list[0].AsDouble(), left + margin) << list.ToString() << " in " << screen.ToString();
  EXPECT_LE(list[0].AsDouble() + list[2].AsDouble(), right - margin)
      << list.ToString() << " in " << screen.ToString();
  const Json info = anna.Where("tombola/Column/Progress/Info");
  EXPECT_LE(info[0].AsDouble() + info[2].AsDouble(), right - margin) << info.ToString();
}
// Each card holds its words at their size: none is squeezed into less room than it takes, which
// left the title on the card's rim and the lines of its description crowded.
TEST_P(MinigamesHubAtASize, ItsCardsHoldTheirWordsWhole) {
  anna.Tap("MetaGamesButton");
  anna.WaitFor("MetagamesPanel");
  anna.WaitFor("tombola/Column/Play");
  anna.Step(1);
  const Json screen = anna.Screen();
  const Json texts = screen["texts"];
  for (const Json& text : texts.Items()) {
    if (text["path"].AsString().find("MetagamesPanel/") == std::string::npos) continue;
    EXPECT_FALSE(text["overflows"].AsBool()) << text.ToString();
  }
}
INSTANTIATE_TEST_SUITE_P(Sizes, MinigamesHubAtASize,
                         testing::Values("450x800", "1080x2400", "768x1024"));

/// The hub on a phone and a tablet in English, and on a tall phone in Italian.
class MinigamesHubInALanguageAtASize
    : public TombolaDraws,
      public testing::WithParamInterface<std::pair<const char*, const char*>> {
 public:
  MinigamesHubInALanguageAtASize() : TombolaDraws(0, 0, GetParam().first, GetParam().second) {}
};

// The goal's balloon, opened by its card's info button, leaves the card's title, its bar and the
// button in sight, its tail touches the button, and it shows whole, the list moving it into view.
TEST_P(MinigamesHubInALanguageAtASize, TheGoalsBalloonPointsAtItsInfoButtonAndHidesNeither) {
  OpenTheMinigamesHub(anna);
  for (const std::string cell : {"guessTheWord", "tombola"}) {
    SCOPED_TRACE(cell);
    anna.Tap(cell + "/Column/Progress/Info");
    anna.Step(1);
    anna.Shot(Format("/tmp/tresk/build/hub_balloon_{0}_{1}_{2}.png", cell, GetParam().first,
                     GetParam().second));
    const Json balloon = anna.Where(cell + "/PrizesBalloon/Balloon");
    const Json info = anna.Where(cell + "/Column/Progress/Info");
    const Json tail = anna.Where(cell + "/PrizesBalloon/Balloon/Tail");
    for (const char* part : {"Title", "Progress/Bar", "Progress/Info"}) {
      EXPECT_FALSE(Overlap(balloon, anna.Where(cell + "/Column/" + part)))
          << balloon.ToString() << " over " << part;
    }
    // The tail's tip stands over the button, a few pixels from its edge.
    const double middle = tail[0].AsDouble() + tail[2].AsDouble() / 2;
    EXPECT_GT(middle, info[0].AsDouble()) << tail.ToString() << " beside " << info.ToString();
    EXPECT_LT(middle, info[0].AsDouble() + info[2].AsDouble()) << tail.ToString();
    const double gap = std::max(info[1].AsDouble() - (tail[1].AsDouble() + tail[3].AsDouble()),
                                tail[1].AsDouble() - (info[1].AsDouble() + info[3].AsDouble()));
    EXPECT_LE(gap, 8) << tail.ToString() << " from " << info.ToString();
    // Within the list's view, clear of its top bar and of the banner below it.
    const Json list = anna.Where("MetagamesPanel/Screen/Body/Stack/List");
    EXPECT_GE(balloon[1].AsDouble(), list[1].AsDouble()) << balloon.ToString();
    EXPECT_LE(balloon[1].AsDouble() + balloon[3].AsDouble(),
              list[1].AsDouble() + list[3].AsDouble() + 1)
        << balloon.ToString() << " in " << list.ToString();
  }
}
INSTANTIATE_TEST_SUITE_P(Sizes, MinigamesHubInALanguageAtASize,
                         testing::Values(std::pair{"450x800", "en"}, std::pair{"768x1024", "en"},
                                         std::pair{"1080x2400", "it"}),
                         [](const auto& size) {
                           return Format("{0}_{1}", size.param.first, size.param.second);
                         });

TEST_F(TombolaDraws, ASeatLeftBeforeItsDrawIsTakenAgainWithoutAnotherCard) {
  JoinWithTwoTokenCards();
  anna.Tap("WaitingTombolaPanel/Screen/Body/Leave");
  anna.WaitFor("JoinTombolaPanel");
  BackToTheSeatOfTwo();
  TheDrawBegins();
  anna.Step(2);
  EXPECT_TRUE(anna.Where("CardView_1/Card/Overlay").IsNull()) << "its two cards";
  EXPECT_EQ(Call("Tombola_GetStatus")["unredeemed"].IsNull(), false);
}

// Play tapped again, frame after frame, while the waiting room it opened comes in asks for no
// second seat: such a call, made to fail here, would log its error. The screen being left takes
// no tap at all.
TEST_F(TombolaDraws, PlayTappedAgainAsTheWaitingRoomComesInAsksForNoSecondSeat) {
  ChooseTwoTokenCards();
  anna.Tap("TombolaSelectCardQuantityPanel/Screen/Card/Play");
  anna.Do("fail Tombola_Play 1");
  int tapped = 0;
  for (int frame = 0; frame < 120 && !anna.Sees("WaitingTombolaPanel"); ++frame) {
    if (anna.Try("tap-now TombolaSelectCardQuantityPanel/Screen/Card/Play")["ok"].BoolOr(false)) {
      ++tapped;
    }
    anna.Step(0.02);
  }
  EXPECT_EQ(tapped, 0) << "Play within reach as its screen goes";
  anna.WaitFor("WaitingTombolaPanel");
  anna.Step(2);
  EXPECT_EQ(anna.Text("WaitingTombolaPanel/Screen/Body/Column/Quantity"), "CARDS IN PLAY: 2");
}

// A seat whose answer comes once the player has gone home opens no waiting room over home: the
// card type's box leads back to the seat, with no other card taken.
TEST_F(TombolaDraws, ASeatAnsweredOnceThePlayerHasGoneOpensNoWaitingRoomWhereSheStands) {
  ChooseTwoTokenCards();
  anna.Do("late Tombola_Play 1");
  anna.Tap("TombolaSelectCardQuantityPanel/Screen/Card/Play");
  anna.Step(0.5);
  anna.Do("open New Home");
  anna.Step(1);
  anna.Do("heal");
  anna.Step(3);
  EXPECT_EQ(anna.Screen()["panels"].ToString(), R"(["New Home"])");
  EXPECT_FALSE(anna.Sees("WaitingTombolaPanel"));

  OpenTheTombolaFromTheHub();
  BackToTheSeatOfTwo();
}

TEST_F(TombolaDraws, ADrawTheGameWasClosedDuringIsOfferedAtTheNextStart) {
  IntoTheDrawWithTwoTokenCards();
  anna.Step(2);
  anna.Kill();

  anna.StartAtHome();
  TakeTheRecoveredDraw();
  EXPECT_TRUE(Call("Tombola_GetStatus")["unredeemed"].IsNull()) << "paid";
}

TEST_F(TombolaDraws, ARedeemThatFailsIsOfferedAtHomeAfterARestartAndPaidOnce) {
  JoinWithTwoTokenCards();
  anna.Skip(TimeSpan::FromMinutes(5));
  anna.WaitFor("TombolaEndGame");
  anna.Step(2);
  const std::string start = Call("Tombola_GetStatus")["unredeemed"]["startTime"].AsString();
  ASSERT_FALSE(start.empty());
  TapRedeemAsItFails();
  // Closed, the popup uncovers the end screen again, whose button still leads on.
  anna.Tap("TombolaCannotRedeemPopup/Close");
  anna.WaitUntilGone("TombolaCannotRedeemPopup");
  anna.Step(1);
  anna.Tap("Redeem");
  anna.WaitFor("JoinTombolaPanel");
  anna.Kill();

  anna.StartAtHome();
  TakeTheRecoveredDraw();
  EXPECT_TRUE(Call("Tombola_GetStatus")["unredeemed"].IsNull()) << "paid";
  EXPECT_EQ(Call("Tombola_Redeem", Format(R"({{"startTimeAt":"{0}"}})", start))["Redeemed"],
            Json(false))
      << "once";
}

// The end screen's redeem whose answer is lost was paid all the same: home's offer of it, which the
// server refuses, closes as paid and comes no more, where it told a connection error at every home
// entry for as long as the time limit lasted.
TEST_F(TombolaDraws, ARedeemWhoseAnswerIsLostIsOfferedAtHomeOnceAndClosesAsPaid) {
  JoinWithTwoTokenCards();
  anna.Skip(TimeSpan::FromMinutes(5));
  anna.WaitFor("TombolaEndGame");
  anna.Step(2);
  for (const char* text : {"RpcAsync(Tombola_Redeem)", "Request timeout"}) anna.Expect(text);
  anna.Do("lose Tombola_Redeem 1");
  anna.Tap("Redeem");
  anna.WaitFor("TombolaCannotRedeemPopup");
  anna.Do("heal");
  ASSERT_TRUE(Call("Tombola_GetStatus")["unredeemed"].IsNull()) << "the server paid it";
  anna.Tap("TombolaCannotRedeemPopup/Ok");
  anna.WaitFor("JoinTombolaPanel");
  anna.Do("open New Home");
  TakeTheRecoveredDraw();
  EXPECT_FALSE(anna.Sees("Toast")) << "no connection error over a paid draw";
  anna.Step(3);
  OpenTheTombolaFromTheHub();
  anna.Do("open New Home");
  anna.WaitFor("New Home");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("TombolaRecoverRewardsPopup")) << "offered no more";
}

TEST_F(TombolaDraws, ADrawWhoseAnswerIsLostIsOfferedAtTheNextHomeEntry) {
  JoinWithTwoTokenCards();
  anna.Expect("Request timeout");
  anna.Expect("RpcAsync(Tombola_Play)");
  anna.Expect("CancelledByTimeout");
  anna.Do("lose Tombola_Play");
  anna.Skip(TimeSpan::FromMinutes(5));
  anna.Step(35);
  anna.Do("heal");
  EXPECT_FALSE(anna.Sees("TombolaPanel"));
  const Json lost = Call("Tombola_GetStatus")["unredeemed"];
  ASSERT_FALSE(lost.IsNull()) << "the server played the draw";
  anna.Do("open New Home");
  TakeTheRecoveredDraw();
  EXPECT_TRUE(Call("Tombola_GetStatus")["unredeemed"].IsNull()) << "paid once";
}

// The answer of the seat's purchase is lost: the server seated her and took her two cards. The
// game asks the server what it holds and goes on to the waiting room as if the answer had come;
// the join screen behind reads the one card left, and the draw plays the two cards, paid once.
TEST_F(TombolaDraws, ASeatWhosePurchaseAnswerIsLostIsWaitedForInItsRoomAndPaidOnce) {
  ChooseTwoTokenCards();
  for (const char* text : {"Request timeout", "RpcAsync(Tombola_Play)", "CancelledByTimeout"})
    anna.Expect(text);
  anna.Do("lose Tombola_Play 1");
  anna.Tap("TombolaSelectCardQuantityPanel/Screen/Card/Play");
  ASSERT_TRUE(anna.SeesWithin("WaitingTombolaPanel", 40)) << "the seat the server gave is lost";
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("Toast")) << anna.Text("Toast");
  EXPECT_FALSE(anna.Sees("TombolaSelectCardQuantityPanel"));
  EXPECT_EQ(anna.Text("WaitingTombolaPanel/Screen/Body/Column/Quantity"), "CARDS IN PLAY: 2");
  anna.Tap("WaitingTombolaPanel/Screen/Body/Leave");
  anna.WaitFor("JoinTombolaPanel");
  BackToTheSeatOfTwo();
  PlayTheDrawOfTwoCardsToItsRedeem("its two cards");
  EXPECT_EQ(TokenCards(), 1) << "paid once";
}

// The join screen stands on the kind of card held most in the frame in which its entrance ends:
// no page moves in after it has come in.
TEST_F(TombolaDraws, TheJoinScreenStandsOnTheCardsHeldMostAsItsEntranceEnds) {
  TapTheTombolaOnTheHub();
  const auto joinIn = [this] {
    return anna.Screen()["panels"].ToString().find("JoinTombolaPanel") != std::string::npos;
  };
  int frame = 0;
  for (; frame < 200 && !joinIn(); ++frame) anna.Do("frame");
  ASSERT_LT(frame, 200) << "the join screen comes in";
  EXPECT_TRUE(anna.Sees("Play_tombola_tokenCard")) << "frame " << frame;
  EXPECT_FALSE(anna.Sees("Play_tombola_freeCard")) << "frame " << frame;
}

/// A player who holds paid cards beside her token cards.
class TombolaOfTwoCardTypes : public TombolaDraws {
 public:
  TombolaOfTwoCardTypes()
      : TombolaDraws(0, 0, "720x1280", "en", R"("tombola.tokenCard": 3, "tombola.paidCard": 2)") {}

  /// Plays all the cards of `type` from the join screen, and waits in the room it opens.
  void PlayAll(const std::string& type) {
    anna.Do(Format("drag Pages {0} 0", type == "paidCard" ? -700 : 700));  // to its page
    anna.Step(1);
    anna.Tap("Play_tombola_" + type);
    anna.WaitFor("TombolaSelectCardQuantityPanel");
    anna.Step(1);
    anna.Tap("TombolaSelectCardQuantityPanel/Screen/Card/Play");
    anna.WaitFor("WaitingTombolaPanel");
    anna.Step(1);
  }
  /// The card type that the waiting room shows.
  std::string Shown() {
    std::string shown;
    for (const std::string type : {"free", "token", "paid"}) {
      if (anna.Sees("WaitingTombolaPanel/Screen/Body/Column/Stage/" + type)) shown += type;
    }
    return shown;
  }

  /// Seated with her two paid cards, she plays her token cards for the same draw, its answer lost
  /// if `lost`: she holds one seat in it, which answers her, charging nothing, and the waiting room
  /// and the draw are of her paid cards.
  void PlayTokenCardsWhileSeatedWithPaidCards(bool lost) {
    OpenTheTombolaFromTheHub();
    anna.Step(2);
    PlayAll("paidCard");
    EXPECT_EQ(Shown(), "paid");
    anna.Tap("WaitingTombolaPanel/Screen/Body/Leave");
    anna.WaitFor("JoinTombolaPanel");
    anna.Step(2);
    if (lost) {
      for (const char* text : {"Request timeout", "RpcAsync(Tombola_Play)", "CancelledByTimeout"})
        anna.Expect(text);
      anna.Do("lose Tombola_Play 1");
    }
    PlayAll("tokenCard");
    EXPECT_FALSE(anna.Sees("Toast"));
    EXPECT_EQ(Shown(), "paid") << "her seat is of paid cards";
    EXPECT_EQ(anna.Text("WaitingTombolaPanel/Screen/Body/Column/Quantity"), "CARDS IN PLAY: 2");
    PlayTheDrawOfTwoCardsToItsRedeem("the two paid cards");
    EXPECT_EQ(TokenCards(), 3) << "no token card taken";
    anna.Do("drag Pages -700 0");
    anna.Step(1);
    EXPECT_EQ(anna.Text("tombola_paidCard/Box/Row/Text/Held/Balance"), "0") << "both paid once";
  }
};

TEST_F(TombolaOfTwoCardTypes, TokenCardsPlayedWhileSeatedWithPaidCardsLeadToThePaidCardsSeat) {
  PlayTokenCardsWhileSeatedWithPaidCards(false);
}

TEST_F(TombolaOfTwoCardTypes, AndSoWhenTheAnswerOfThatPlayIsLost) {
  PlayTokenCardsWhileSeatedWithPaidCards(true);
}

// A draw left for home while its numbers still come opens no end screen there: home offers its
// winnings, paid once, and the draw's time passes without it.
// The draw's Back leaves the room for the join screen, as the waiting room's does: the waiting
// room behind it has counted down already and would only say that the draw is about to begin.
TEST_F(TombolaDraws, TheDrawsBackLeadsToTheJoinScreenAndItsWinningsWaitAtHome) {
  IntoTheDrawWithTwoTokenCards();
  anna.Step(4);
  anna.Tap("TombolaPanel/Screen/TopBar/Back");
  anna.Step(3);
  EXPECT_TRUE(anna.Sees("JoinTombolaPanel"));
  EXPECT_FALSE(anna.Sees("WaitingTombolaPanel"));
  const Json owed = Call("Tombola_GetStatus")["unredeemed"];
  ASSERT_FALSE(owed.IsNull());
  const int64_t before = Coins();
  anna.Do("open New Home");
  TakeTheRecoveredDraw();
  EXPECT_EQ(Coins(), before + owed["coins"].AsInt64()) << "the draw left is paid, once";
}

// A draw left as it runs is offered at home, and the offer put off; back at the draw, the player
// watches it to its end and redeems it there: home offers that draw no more, and it was paid once.
TEST_F(TombolaDraws, ADrawOfferedAtHomeThenRedeemedAtItsEndIsOfferedNoMore) {
  LeaveTheDrawForHome();
  anna.WaitFor("TombolaRecoverRewardsPopup");
  anna.Step(1);
  anna.Back();
  anna.WaitUntilGone("TombolaRecoverRewardsPopup");
  anna.Step(2);
  const Json owed = Call("Tombola_GetStatus")["unredeemed"];
  ASSERT_FALSE(owed.IsNull());
  const int64_t before = Coins();
  OpenTheTombolaFromTheHub();
  anna.Step(2);
  anna.Tap("Play_tombola_tokenCard");
  anna.WaitFor("TombolaEndGame");
  anna.Step(2);
  anna.Tap("Redeem");
  anna.WaitFor("JoinTombolaPanel");
  anna.Step(2);
  EXPECT_EQ(Coins(), before + owed["coins"].AsInt64());
  anna.Do("open New Home");
  anna.Step(5);
  EXPECT_FALSE(anna.Sees("TombolaRecoverRewardsPopup")) << "the draw was paid at its end";
  EXPECT_EQ(Coins(), before + owed["coins"].AsInt64()) << "paid once";
}

// A draw left as it runs and paid at home while its slot still runs: its seat is over, so the
// box's Play asks how many cards to play next, where it went on buying the seat's two again in the
// next slot, with the one card she has left ("Not enough cards"), or without her choosing.
TEST_F(TombolaDraws, ASeatWhoseDrawIsPaidAtHomeLeadsToTheQuantityOfTheNextOne) {
  LeaveTheDrawForHome();
  TakeTheRecoveredDraw();
  OpenTheTombolaFromTheHub();
  anna.Step(2);
  EXPECT_EQ(TokenCards(), 1);
  OpenTheTokenCardsQuantity(anna);
  EXPECT_EQ(anna.Text("Quantity/Value"), "1");
  EXPECT_FALSE(anna.Sees("WaitingTombolaPanel"));
}

// All her cards in a draw that she leaves as it runs: the box's Play takes her back to watch it,
// not to a waiting room that counts down to the next slot and asks there for cards she has not.
TEST_F(TombolaDraws, BackToTheSeatOfADrawUnderWayWatchesIt) {
  ChooseTwoTokenCards();
  anna.Tap("More");
  anna.Tap("TombolaSelectCardQuantityPanel/Screen/Card/Play");
  anna.WaitFor("WaitingTombolaPanel");
  TheDrawBegins();
  anna.Step(4);
  anna.Tap("TombolaPanel/Screen/TopBar/Back");
  anna.WaitFor("JoinTombolaPanel");
  anna.Step(2);
  EXPECT_EQ(TokenCards(), 0);
  anna.Tap("Play_tombola_tokenCard");
  anna.Step(5);
  EXPECT_TRUE(anna.Sees("TombolaPanel"));
  EXPECT_FALSE(anna.Sees("WaitingTombolaPanel"));
  anna.Skip(TimeSpan::FromMinutes(5));
  anna.Step(10);
  EXPECT_FALSE(anna.Sees("WaitingTombolaPanel")) << "no join of the next slot";
}

TEST_F(TombolaDraws, ADrawLeftForHomeOpensNoEndScreenThereAndIsPaidOnce) {
  IntoTheDrawWithTwoTokenCards();
  anna.Step(8);
  const Json owed = Call("Tombola_GetStatus")["unredeemed"];
  ASSERT_FALSE(owed.IsNull());
  const int64_t before = Coins();
  anna.Do("open New Home");
  TakeTheRecoveredDraw();
  EXPECT_EQ(Coins(), before + owed["coins"].AsInt64());
  for (int minute = 0; minute < 6; ++minute) {
    anna.Step(60);
    EXPECT_FALSE(anna.Sees("TombolaEndGame")) << "minute " << minute;
  }
  EXPECT_TRUE(anna.Sees("New Home"));
  EXPECT_FALSE(anna.Sees("TombolaRecoverRewardsPopup"));
  EXPECT_EQ(Coins(), before + owed["coins"].AsInt64()) << "paid once";
  EXPECT_TRUE(Call("Tombola_GetStatus")["unredeemed"].IsNull());
  const std::string start = owed["startTime"].AsString();
  EXPECT_EQ(Call("Tombola_Redeem", Format(R"({{"startTimeAt":"{0}"}})", start))["Redeemed"],
            Json(false))
      << "once";
}

// The game closed during a draw, the device's clock goes around the draw's slot, the game started
// again at each stop: an hour before it, a week on, a day back, an hour after it, a day back and a
// week on. Home offers the draw once, and its prize is paid once.
TEST_F(TombolaDraws, AClockThatGoesAWeekOnAndADayBackOffersTheClosedDrawOnce) {
  IntoTheDrawWithTwoTokenCards();
  anna.Step(2);
  const Json owed = Call("Tombola_GetStatus")["unredeemed"];
  ASSERT_FALSE(owed.IsNull());
  const DateTime slot = DateTime::Parse(owed["startTime"].AsString()).ToUniversalTime();
  const int64_t before = Coins();
  const std::string offered = AroundTheRoundsEnd(anna, slot, [&] {
    if (!anna.Sees("TombolaRecoverRewardsPopup")) return false;
    TakeTheRecoveredDraw();
    return true;
  });
  EXPECT_EQ(std::ranges::count(offered, ';'), 1) << "offered" << offered;
  EXPECT_EQ(Coins(), before + owed["coins"].AsInt64());
  EXPECT_TRUE(Call("Tombola_GetStatus")["unredeemed"].IsNull()) << "paid";
}

// A join that the network fails as the countdown ends leaves Anna in the waiting room, which
// counts down to the next slot, where it stood at "00:00" for good: its start seats her for the
// draw after it, which she watches, and the draw she missed is offered at home.
TEST_F(TombolaDraws, AJoinThatFailsCountsDownToTheNextSlotAndJoinsAgainThere) {
  anna.Do("open JoinTombolaPanel");
  anna.WaitFor("JoinTombolaPanel");
  anna.Step(2);
  OpenTheTokenCardsQuantity(anna);
  anna.Tap("Less");
  anna.Tap("Less");
  ASSERT_EQ(anna.Text("Quantity/Value"), "1");
  EXPECT_FALSE(anna.CanTap("Less")) << "one card is the fewest she can play";
  EXPECT_TRUE(anna.CanTap("More"));
  anna.Tap("TombolaSelectCardQuantityPanel/Screen/Card/Play");
  anna.WaitFor("WaitingTombolaPanel");
  anna.Step(1);
  anna.Expect("RpcAsync(Tombola_Play)");
  anna.Expect("Cannot connect to destination host");
  anna.Do("fail Tombola_Play 1");
  anna.Skip(TimeSpan::FromMinutes(5));
  anna.Step(3);
  EXPECT_NE(anna.Text("WaitingTombolaPanel/Screen/Body/Column/Countdown"), "00:00");
  EXPECT_FALSE(anna.Sees("WaitingTombolaPanel/Screen/Body/Column/AboutToStart"));
  anna.Skip(TimeSpan::FromMinutes(5));
  anna.Step(3);
  EXPECT_TRUE(anna.Sees("WaitingTombolaPanel")) << "seated for the draw after the next";
  TheDrawBegins();
  anna.WaitFor("TombolaEndGame");
  anna.Step(2);
  anna.Tap("Redeem");
  anna.WaitFor("JoinTombolaPanel");
  anna.Step(1);
  EXPECT_EQ(TokenCards(), 1) << "a card for each seat";
  anna.Do("open New Home");
  TakeTheRecoveredDraw();
  EXPECT_TRUE(Call("Tombola_GetStatus")["unredeemed"].IsNull()) << "both draws paid";
}

/// Auto-fill off, and a golden numbers' chest that opens at the first golden number, in a draw
/// whose cards have golden numbers that come out.
class TombolaByHand : public TombolaDraws {
 public:
  /// On a small screen, where the top bar's pieces have the least room.
  TombolaByHand() : TombolaDraws(1, 7, "450x800") {}

  std::string CellOf(int card, int cell) {
    return Format("CardView_{0}/Card/Grid/Cell_{1}", card, cell);
  }
  /// The first cell of the shown cards whose number waits for a tap, as {card, cell}.
  std::pair<int, int> WaitForBlink() {
    for (int frame = 0; frame < 200; ++frame) {
      anna.Step(0.25);
      if (!anna.Sees("Blink")) continue;
      for (int card = 0; card < 2; ++card) {
        for (int cell = 0; cell < 27; ++cell)
          if (anna.Sees(CellOf(card, cell) + "/Blink")) return {card, cell};
      }
    }
    ADD_FAILURE() << "no number of the cards came out";
    return {0, 0};
  }
};

TEST_F(TombolaByHand, ATappedNumberIsMarkedAtOnceAnUntappedOneAtTheEndOfItsWindow) {
  IntoTheDrawWithTwoTokenCards();
  anna.Tap("AutoFill");
  anna.Step(0.5);

  const auto [card, cell] = WaitForBlink();
  anna.Shot("/tmp/tombola_blink.png");
  EXPECT_FALSE(anna.Sees(CellOf(card, cell) + "/Mark"));
  anna.Tap(Format("CardView_{0}/Card", card));
  EXPECT_TRUE(anna.Sees(CellOf(card, cell) + "/Mark")) << "marked by the tap";
  EXPECT_FALSE(anna.Sees(CellOf(card, cell) + "/Blink"));
  anna.Step(4);

  const auto [other, left] = WaitForBlink();
  anna.Step(1);
  EXPECT_FALSE(anna.Sees(CellOf(other, left) + "/Mark")) << "still waiting for a tap";
  anna.Step(1.5);
  // Without auto-fill the cards keep their order.
  EXPECT_TRUE(anna.Sees(CellOf(other, left) + "/Mark")) << "marked at the end of the window";
  anna.Shot("/tmp/tombola_marked.png");

  anna.Tap("AutoFill");
  anna.WaitFor("TombolaEndGame");
  anna.Step(2);
  ASSERT_GE(Call("Tombola_GetStatus")["golden"].AsInt64() +
                Call("Tombola_GetStatus")["unredeemed"]["golden"].Int64Or(0),
            1)
      << "a golden number came out";
  anna.Tap("Redeem");
  anna.WaitFor("JoinTombolaPanel");
  anna.Step(2);
  anna.Shot("/tmp/tombola_golden_ready.png");
  anna.Tap("Golden/Redeem");
  OpenTheChest(anna);
  EXPECT_EQ(Call("Tombola_GetStatus")["golden"].AsInt64(), 0) << "the count starts again";
  anna.Shot("/tmp/tombola_golden_chest.png");
  for (int tap = 0; tap < 4 && anna.Sees("ChestRedeemPanel/Screen"); ++tap) {
    anna.Tap(anna.CanTap("Next") ? "Next" : "Collect");
    anna.Step(0.7);
    anna.Shot(Format("/tmp/tombola_golden_chest_{0}.png", tap));
    anna.Step(1.3);
  }
  anna.WaitUntilGone("ChestRedeemPanel");
  anna.Step(1);
  EXPECT_EQ(anna.Text("Golden/Bar/Label"), "0/1");
  EXPECT_FALSE(anna.Sees("Golden/Redeem"));
  anna.Shot("/tmp/tombola_golden_done.png");
}

// A draw left as it runs and paid at home: its golden number counts on the join screen, whose
// chest it opens, where the screen kept the count from before the draw.
TEST_F(TombolaByHand, AGoldenNumberOfADrawPaidAtHomeCountsOnTheJoinScreen) {
  LeaveTheDrawForHome();
  ASSERT_GE(Call("Tombola_GetStatus")["unredeemed"]["golden"].Int64Or(0), 1);
  TakeTheRecoveredDraw();
  OpenTheTombolaFromTheHub();
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("Golden/Redeem")) << anna.Text("Golden/Bar/Label");
}

// The golden numbers' chest whose answer is lost was paid all the same: it opens on the prizes that
// the server paid, once, and is offered no more, where each tap again was refused.
TEST_F(TombolaByHand, AGoldenChestWhoseAnswerIsLostOpensOnItsPrizesPaidOnce) {
  for (const char* text : {"RedeemReward", "Request timeout"}) anna.Expect(text);
  LeaveTheDrawForHome();
  TakeTheRecoveredDraw();
  OpenTheTombolaFromTheHub();
  anna.Step(2);
  const int64_t coins = Coins();
  ASSERT_TRUE(RedeemTheChestWithItsAnswerLost(anna, "Golden/Redeem", "2,000"));
  EXPECT_EQ(Coins(), coins + 2000) << "paid once";
  EXPECT_EQ(Call("Tombola_GetStatus")["golden"].AsInt64(), 0);
  EXPECT_EQ(anna.Text("Golden/Bar/Label"), "0/1");
}

/// Draws of two token cards, and a chest at one golden number; the cards for as many rounds as
/// asked.
class KilledGoldenChest : public TombolaDraws {
 public:
  KilledGoldenChest()
      : TombolaDraws(1, kWinningDeal, "720x1280", "en",
                     Format(R"("tombola.tokenCard": {0})", 40 + 4 * kills::Rounds())) {}

  int64_t Golden() { return Call("Tombola_GetStatus")["golden"].AsInt64(); }
  int64_t Tokens() { return Call("OpenApp")["user"]["tokens"].AsInt64(); }
  /// A draw of two token cards, sat at, played and redeemed by calls.
  void ADrawRedeemed() {
    const std::string seat = R"({"cardType": "tombola_tokenCard", "quantity": 2})";
    const Json sat = Call("Tombola_Play", seat)["matchData"];
    const DateTime start = DateTime::Parse(sat["startTime"].AsString()).ToUniversalTime();
    const DateTime now = anna.Now();
    if (start > now) anna.Skip(start - now + TimeSpan::FromSeconds(1));
    const Json match = Call("Tombola_Play", seat)["matchData"];
    Call("Tombola_Redeem", Json::Object({{"startTimeAt", match["startTime"]}}).ToString());
  }
  /// From home to the tombola's join screen, at rest, with the chest on offer.
  void ToTheChest() {
    anna.Kill();
    anna.StartAtHome();
    OpenTheTombolaFromTheHub();
    anna.Step(2);
  }
};

// The golden numbers' chest, opened from the tombola's join screen with the game, the server or
// both killed around its redeem: paid once, or still offered and paid by the chest opened again,
// and a redeem made again pays nothing.
TEST_F(KilledGoldenChest, AGoldenChestOpenedAroundAKillIsPaidOnce) {
  std::mt19937 random(kills::Seed());
  kills::ExpectTheNetworkToFail(anna);
  for (int round = 0; round < kills::Rounds(); ++round) {
    // A draw's numbers follow its slot's deal, and a few slots bring the seat no golden number:
    // the next slot's draw is played then.
    for (int draws = 0; draws < 8 && Golden() < 1; ++draws) ADrawRedeemed();
    ASSERT_GE(Golden(), 1) << "the draws' golden number";
    const kills::Instant instant = kills::DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what = kills::Told(round, "golden chest", instant, victim);
    SCOPED_TRACE(what);
    const int64_t coins = Coins(), tokens = Tokens();
    ToTheChest();
    anna.Tap("Golden/Redeem");
    anna.WaitFor("ChestRedeemPanel");
    anna.Step(1);
    kills::TapAroundAKill(server, anna, "Stage", "RedeemReward", instant, victim, random);
    if (Golden() > 0) {
      // Not paid: the chest is still offered, and pays now.
      ToTheChest();
      anna.Tap("Golden/Redeem");
      OpenTheChest(anna);
      CollectTheChest(anna, 5);
    }
    EXPECT_EQ(Golden(), 0);
    EXPECT_FALSE(
        Call("RedeemReward", R"({"reward": "TombolaGoldenNumbersReward"})")["Redeemed"].AsBool());
    EXPECT_EQ(Coins(), coins + 2000) << "paid once";
    EXPECT_EQ(Tokens(), tokens + 5);
  }
}

/// A seat of one token card, whose draw its deal makes win nothing: no prize, no golden number.
class TombolaOfALosingCard : public TombolaDraws {
 public:
  TombolaOfALosingCard() : TombolaDraws(0, 38, "768x1024") {}

  void IntoTheDrawWithOneTokenCard() {
    ChooseTwoTokenCards();
    anna.Tap("Less");
    ASSERT_EQ(anna.Text("Quantity/Value"), "1");
    anna.Tap("TombolaSelectCardQuantityPanel/Screen/Card/Play");
    anna.WaitFor("WaitingTombolaPanel");
    TheDrawBegins();
    anna.Step(2);
    const Json owed = Call("Tombola_GetStatus")["unredeemed"];
    ASSERT_FALSE(owed.IsNull());
    ASSERT_EQ(owed["coins"].AsInt64() + owed["tokens"].AsInt64() + owed["xp"].AsInt64() +
                  owed["golden"].AsInt64(),
              0)
        << owed.ToString();
  }

  /// Home, entered again and again: no popup offers the draw, which is redeemed all the same.
  void HomeRedeemsTheDrawWithoutAPopup(const std::string& picture) {
    for (int entry = 0; entry < 3; ++entry) {
      if (entry > 0) anna.Do("open New Home");
      anna.WaitFor("New Home");
      anna.Step(3);
      EXPECT_FALSE(anna.Sees("TombolaRecoverRewardsPopup")) << "entry " << entry;
    }
    anna.Shot(picture);
    EXPECT_TRUE(Call("Tombola_GetStatus")["unredeemed"].IsNull()) << "redeemed";
  }
};

// The game closed during a draw that won nothing: home offers nothing to collect, and the
// draw is redeemed, so that its seat leaves the slot.
TEST_F(TombolaOfALosingCard, ADrawThatWonNothingIsRedeemedAtHomeWithoutAPopup) {
  IntoTheDrawWithOneTokenCard();
  anna.Kill();
  anna.StartAtHome();
  HomeRedeemsTheDrawWithoutAPopup("/tmp/tresk/build/tombola_nothing_won_home.png");
}

// The same draw, whose redeem at its end failed: kept on the device, it is redeemed at the next
// home entry, again without a popup.
TEST_F(TombolaOfALosingCard, AKeptDrawThatWonNothingIsRedeemedAtHomeWithoutAPopup) {
  IntoTheDrawWithOneTokenCard();
  anna.WaitFor("TombolaEndGame");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("NothingWon"));
  TapRedeemAsItFails();
  anna.Tap("TombolaCannotRedeemPopup/Ok");
  anna.WaitFor("JoinTombolaPanel");
  anna.Do("open New Home");
  HomeRedeemsTheDrawWithoutAPopup("/tmp/tresk/build/tombola_nothing_won_kept_home.png");
}

// On a tall screen as on a short one, in either language, the join screen's cards stand in the
// middle of the room between the bar and the banner, where they hung from its top.
TEST_F(TombolaDraws, TheJoinScreenStandsInTheMiddleOfItsRoomAtEverySize) {
  anna.AtEverySize([&](const char* size, const char* language) {
    anna.Do("open JoinTombolaPanel");
    anna.WaitFor("JoinTombolaPanel");
    anna.Step(2);
    const Json room = anna.Where("JoinTombolaPanel/Screen/Body/List");
    const Json cards = anna.Where("List/Column");
    const auto middle = [](const Json& rect) {
      return rect[1].AsDouble() + rect[3].AsDouble() / 2;
    };
    EXPECT_NEAR(middle(cards), middle(room), 2)
        << size << " " << language << ": " << cards.ToString() << " in " << room.ToString();
  });
}

/// A new player who holds no tombola cards, in a language and at a size.
class TombolaGoldPage : public TombolaDraws,
                        public testing::WithParamInterface<std::pair<const char*, const char*>> {
 public:
  TombolaGoldPage()
      : TombolaDraws(0, 0, GetParam().second, GetParam().first, R"("tombola.tokenCard": 0)") {}
};

// The join screen opens on the gold cards' page, none held and Play grey; its Buy shows the
// store's price of their pack, whole within the page, and the store's sheet names the pack of
// three at that price, written alike, and buys it: the page counts the pack.
TEST_P(TombolaGoldPage, ItsBuyShowsThePacksPriceAndBuysIt) {
  OpenTheTombolaFromTheHub();
  anna.Step(3);
  const std::string held = "tombola_paidCard/Box/Row/Text/Held/Balance";
  EXPECT_EQ(anna.Text(held), "0");
  EXPECT_FALSE(anna.CanTap("Play_tombola_paidCard"));
  ASSERT_TRUE(anna.CanTap("Buy_tombola_paidCard"));
  const std::string language = GetParam().first;
  EXPECT_EQ(anna.Text("Buy_tombola_paidCard/Label"), language == "it" ? "1,99 €" : "1.99 €");
  const Json box = anna.Where("tombola_paidCard/Box");
  const Json buy = anna.Where("Buy_tombola_paidCard");
  EXPECT_TRUE(Within(buy, box));
  EXPECT_TRUE(Within(anna.Where("Buy_tombola_paidCard/Label"), buy));
  EXPECT_FALSE(Overlap(buy, anna.Where("Play_tombola_paidCard")));
  const Json screen = anna.Screen();
  const Json texts = screen["texts"];
  for (const Json& text : texts.Items()) {
    if (text["path"].AsString().find("tombola_paidCard/Box/") == std::string::npos) continue;
    EXPECT_FALSE(text["overflows"].AsBool()) << text.ToString();
  }
  anna.Shot(Format("/tmp/tresk/build/shots/tombola_gold_{0}_{1}.png", GetParam().second, language));

  anna.Tap("Buy_tombola_paidCard");
  anna.WaitFor("SystemDialog");
  const bool italian = language == "it";
  EXPECT_EQ(anna.Text("SystemDialog/Sheet/Title"), italian ? "3 cartelle d'oro" : "3 gold cards");
  EXPECT_EQ(anna.Text("SystemDialog/Sheet/Message"),
            italian ? "Tresk: 3 cartelle d'oro della tombola\n1,99 €"
                    : "Tresk: 3 gold tombola cards\n1.99 €");
  anna.Shot(
      Format("/tmp/tresk/build/shots/tombola_gold_sheet_{0}_{1}.png", GetParam().second, language));
  anna.Tap("Accept");
  for (int step = 0; step < 100 && anna.Text(held) != "3"; ++step) anna.Step(1);
  EXPECT_EQ(anna.Text(held), "3") << "the pack of three";
  EXPECT_TRUE(anna.CanTap("Play_tombola_paidCard"));
}
INSTANTIATE_TEST_SUITE_P(Sizes, TombolaGoldPage,
                         testing::Values(std::pair{"en", "450x800"}, std::pair{"en", "768x1024"},
                                         std::pair{"en", "1080x2400"}, std::pair{"it", "450x800"},
                                         std::pair{"it", "768x1024"}, std::pair{"it", "1080x2400"}),
                         [](const auto& each) {
                           return Format("{0}_{1}", each.param.first, each.param.second);
                         });

}  // namespace
}  // namespace tresk
