#pragma once

#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"
#include "tombola/draw/tombola_card.h"
#include "tombola/draw/tombola_celebration.h"
#include "tombola/draw/tombola_controller.h"
#include "tombola/draw/tombola_end_game.h"
#include "tombola/draw/tombola_hall_parts.h"
#include "tombola/draw/tombola_join_parts.h"
#include "tombola/draw/tombola_screens.h"

namespace tresk {
class Animator;
class Button;
class Image;
class Slider;
class Toggle;
namespace ui {
class TextSizeEqualizer;
}
}  // namespace tresk

// The tombola's screens: the join screen, the number of cards, the wait, the draw and its end.
namespace tresk::tombola {

/// The join screen: a box for each card type, the matches towards the next free card and the
/// golden numbers towards their chest.
class JoinTombolaFiller : public Component {
 public:
  List<Handle<TombolaJoinCardFiller>> cardFillers;
  Handle<Text> maxFreeCardsText;
  Handle<Slider> playedMatchesSlider;
  Handle<Text> playedLabel;
  Handle<GoldenNumbersJoinPanelFiller> missionFiller;

  void Fill(Ref<TombolaStatus> status);
  void Play(int index);
  void BuyTokenCard();
  void RedeemGolden() { Shared<TombolaJoinContextProvider>().OnClickRedeem(); }
  /// Back from the golden chest or the store, the screen shows the count and balances anew.
  void OnFocus(bool) { Fill(status_); }
  void OnCardPurchase();

 private:
  Task<> Buy();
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

/// The hall where the draw is played again for the player: the numbers come out one by one, the
/// cards are marked by themselves or by taps, the players closest to the prize are listed and each
/// prize is celebrated. The whole draw is known: the screen only paces it.
class TombolaFiller : public Component {
 public:
  /// Builds one more card view when the draw has more cards than there are views.
  void (*cardTemplate)(Node) = nullptr;
  List<Handle<CardFiller>> cardsContainer;
  Node portaitContainer;
  Handle<TombolaTopPlayersFiller> topPlayersFiller;
  Handle<TombolaPrizeFiller> tombolaPrizeFiller;
  Handle<CelebrationTombolaFiller> celebrationTicklerFiller;
  Handle<TombolaMusicController> musicController;
  Handle<TombolaExtractionAnimatorController> extractionAnimator;
  Handle<ui::TextSizeEqualizer> numberSizeEqualizer;
  Handle<TombolaSettingsFiller> settings;
  Handle<Text> currentNumberLabel;
  Handle<Text> playersNumberLabel;
  Handle<Text> goldenNumberCounter;
  Handle<Animator> goldenNumberAnimator;
  Handle<Image> decorationTitle;
  List<CardGraphicsPerType> graphics = StandardCardGraphics();
  /// Card slots shown even when the draw has fewer cards.
  int defaultCardNumber = 5;
  float defaultWaitTime = 2;
  float automaticWaitTime = 1;
  /// A pause longer than this lets the next number come without waiting for the step under way.
  float delaySuspension = 10;

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<TombolaContext> context);
  /// The panel's focus: the replay starts once the screen has come.
  void SimulateMatch(bool entered);
  void OnFocus(bool entered) { SimulateMatch(entered); }
  void OnApplicationPause(bool paused) override;

  void FillCards(bool forceReset);
  void MarkCards(const TombolaExtraction& extraction);
  void BlinkCards(const Extraction& extraction);
  void UpdateCardHeaders();
  Promise<> ShowPrizeAnimations(const TombolaPrize& prize);
  void DoNextStep();

 private:
  void FillPortait(bool forceReset);
  Routine Replay();
  Task<> HandleExtraction(Extraction extraction);
  Task<> RunStep(Extraction extraction);
  Task<> HandleMark(TombolaExtraction extraction);
  void OnTombolaExtraction(const Extraction& extraction);
  void OnCardsChange();
  void OnGoldenNumberMarked(const TombolaBox& box);
  void EqualizeNumbers();

  Ref<TombolaContext> ctx_;
  TombolaCardGraphics current_ = GraphicsOf({});
  bool filled_ = false;
  bool started_ = false;
  int goldenCounter_ = 0;
  /// The replay may go on to the next number: the step of the last one ended, or a long pause.
  bool canContinue_ = false;
  double suspensionTime_ = 0;
  RoutineHandle replay_;
};

}  // namespace tresk::tombola
