#pragma once

#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"
#include "tombola/draw/tombola_controller.h"
#include "tombola/draw/tombola_screens.h"

namespace tresk {
class Button;
class Image;
class Slider;
class Toggle;
}  // namespace tresk

// The tombola's screens: the join screen, the number of cards, the wait, the draw and its end.
namespace tresk::tombola {

/// One box of the join screen: a card type, its balance and its play button.
struct JoinCardRow {
  std::string cardType;
  Handle<Text> balance;
  Handle<Text> maxPrize;
  Handle<Button> play;
};

class JoinTombolaFiller : public Component {
 public:
  List<JoinCardRow> cards;
  Handle<Text> freeCardsText;
  Handle<Slider> playedSlider;
  Handle<Text> playedLabel;
  Handle<Slider> goldenSlider;
  Handle<Text> goldenLabel;
  Node redeemArea;

  void Fill(Ref<TombolaStatus> status);
  void Play(int index);
  void BuyTokenCard();
  void RedeemGolden() { Shared<TombolaJoinContextProvider>().OnClickRedeem(); }
  /// Back from the golden chest or the store, the screen shows the count and balances anew.
  void OnFocus(bool) { Fill(status_); }

 private:
  Task<> Buy();
  void OnCardPurchase();
  Ref<TombolaStatus> status_;
};

class TombolaSelectQuantityFiller : public Component {
 public:
  Handle<Text> title;
  Handle<Text> balance;
  Handle<Text> quantity;
  Handle<Button> play;

  void Fill(Ref<TombolaSelectQuantityContext> context);
  void Less() { Change(-1); }
  void More() { Change(1); }
  void Play();

 private:
  void Change(int by);
  Ref<TombolaSelectQuantityContext> context_;
};

class WaitingTombolaFiller : public Component {
 public:
  Handle<Text> quantityText;
  Handle<Text> countdown;
  Node matchAboutToStart;

  void Fill(Ref<TombolaWaitingContext> context);
  void OnExit();
  void Leave() { Shared<TombolaController>().LeaveTombolaRoom(); }

 private:
  Routine CountDown(DateTime start);
  RoutineHandle countdown_;
};

/// One card of the draw: 27 cells over three rows of nine.
class CardFiller : public Component {
 public:
  List<Handle<Text>> caselle;
  List<Handle<Image>> cells;
  /// Over each cell: the mark of a number taken, and the ring of one waiting for a tap.
  List<Node> marks;
  List<Handle<Image>> blinks;
  /// Covers a slot that shows no card.
  Node overlay;
  Handle<Text> header;
  Handle<Text> cardId;
  int id = 0;

  void Fill(const TombolaCard* card);
  bool Mark(const Extraction& extraction);
  /// The number's cell flashes for `seconds`, unless it is marked first.
  bool Blink(const Extraction& extraction, float seconds);
  void MarkManually();
  void UpdateHeader();
  void ShowBox(const TombolaBox& box, bool blinking = false);
  /// The blinking cell flashes every tenth of a second until its time is up.
  void Update() override;

 private:
  void CancelBlink();

  int blinkIndex_ = -1;
  bool blinkGolden_ = false;
  double blinkStarted_ = 0;
  double blinkEnds_ = 0;
};

class TombolaFiller : public Component {
 public:
  List<Handle<CardFiller>> cardViews;
  Handle<Text> currentNumber;
  Handle<Text> playersLabel;
  Handle<Text> goldenCounter;
  Handle<Text> prizeBanner;
  /// What the prize being played for pays, beside its name.
  Node prizeCoins;
  Handle<Text> prizeCoinsAmount;
  Node prizeTokens;
  Handle<Text> prizeTokensAmount;
  Handle<Text> celebration;
  List<Handle<Text>> balls;
  List<Handle<Text>> topPlayers;
  Handle<tresk::Toggle> autoFill;
  Handle<tresk::Toggle> autoSort;
  /// Card slots shown even when the draw has fewer cards.
  int defaultCardNumber = 5;
  float defaultWaitTime = 2;
  float automaticWaitTime = 1;
  /// How long each winner of a prize is named.
  float animationWaitTime = 2;
  /// A pause longer than this lets the next number come without waiting for the step under way.
  float delaySuspension = 10;

  void Fill(Ref<TombolaContext> context);
  void OnFocus(bool entered);
  void OnApplicationPause(bool paused) override;
  void OnAutoFillChanged(bool on);
  void OnAutoSortChanged(bool on);

 private:
  Routine Replay();
  Task<> HandleExtraction(Extraction extraction);
  Task<> RunStep(Extraction extraction);
  void FillCards();
  void ShowPrize(const TombolaPrize* prize);
  void MarkAll(const Extraction& extraction);
  void ShowTopPlayers(const Extraction& extraction, const TombolaPrize& prize);
  void OnGoldenNumberMarked(const TombolaBox& box);

  Ref<TombolaContext> context_;
  int golden_ = 0;
  bool started_ = false;
  /// The replay may go on to the next number: the step of the last one ended, or a long pause.
  bool canContinue_ = false;
  double suspensionTime_ = 0;
  RoutineHandle replay_;
};

class TombolaEndGameFiller : public Component {
 public:
  struct PrizeRow {
    std::string prizeName;
    Handle<Text> label;
    Handle<Text> amount;
  };
  List<PrizeRow> rows;
  Handle<Text> coinsTotal;
  Handle<Text> tokensTotal;
  Node coinsPanel;
  Node tokensPanel;
  Handle<Text> goldenGained;
  Handle<Slider> goldenSlider;

  void Fill(Ref<TombolaContext> context);
  void Redeem() { Shared<TombolaController>().RedeemPrizes().Forget(); }
};

}  // namespace tresk::tombola
