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
#include "tombola/draw/tombola_waiting_animation.h"

namespace tresk {
class Animator;
class Button;
class Image;
class Slider;
class Toggle;
namespace ui {
class SnappedScroll;
class TextSizeEqualizer;
}  // namespace ui
}  // namespace tresk

// The tombola's screens: the join screen, the number of cards, the wait, the draw and its end.
namespace tresk::tombola {

/// The join screen: a page for each card type, which opens on the kind held most, the matches
/// towards the next free card and the golden numbers towards their chest.
class JoinTombolaFiller : public Component {
 public:
  /// A page's mark under the pages: its animator's "Visible" is on while that page is in front.
  struct FooterElement {
    int id = 0;
    Handle<Animator> footerAnimator;
  };

  List<Handle<TombolaJoinCardFiller>> cardFillers;
  Handle<ui::SnappedScroll> snappedScroll;
  List<FooterElement> footerElements;
  Handle<Text> maxFreeCardsText;
  Handle<Slider> playedMatchesSlider;
  Handle<Text> playedLabel;
  /// Leads to the tables, where matches earn free cards; off while the free cards are at their cap.
  Handle<Button> freePanelButton;
  Handle<GoldenNumbersJoinPanelFiller> missionFiller;

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<TombolaStatus> status);
  void Play(int index);
  /// Buys a pack of the cards of page `index`, whose balance then shows anew.
  void BuyCard(int index);
  void PlayForFreeCards();
  void RedeemGolden() { Shared<TombolaJoinContextProvider>().OnClickRedeem(); }
  /// Back from the golden chest or the store, the screen shows the count and balances anew.
  void OnFocus(bool) { Fill(status_); }
  void OnCardPurchase();
  void SetFooter(int idx, bool status);

 private:
  Task<> Buy(std::string cardType);
  Task<> SnapToFullestPage();
  void OnSnap(int page, Node) { SetFooter(page, true); }
  void OnUnsnap(int page, Node) { SetFooter(page, false); }

  Ref<TombolaStatus> status_;
  bool snappedOnce_ = false;
};

/// What shows one card type on the quantity and waiting screens.
struct TombolaCardGraphic {
  data::CurrencyType cardType = data::CurrencyType::TombolaFreeCards;
  Node graphic;
};

/// Shows only the graphic of that card type.
void ShowCardGraphic(const List<TombolaCardGraphic>& graphics, data::CurrencyType cardType);

class TombolaSelectQuantityFiller : public Component {
 public:
  Handle<Text> title;
  Handle<Text> cardQuantityLabel;
  Handle<Text> quantity;
  Handle<Button> less;
  Handle<Button> more;
  Handle<Button> play;
  List<TombolaCardGraphic> cardGraphics;

  void Fill(Ref<TombolaSelectQuantityContext> context);
  void Less() { Change(-1); }
  void More() { Change(1); }
  void Play();
  void UpdateCardQuantity(int value);
  void OnDisable() override { context_ = nullptr; }

 private:
  void Change(int by);
  Ref<TombolaSelectQuantityContext> context_;
};

/// The wait for the next draw: a countdown, the cards in play, and the sack throwing balls.
class WaitingTombolaFiller : public Component {
 public:
  using AnimationType = WaitingAnimationType;
  struct TombolaIcon {
    data::CurrencyType cardType = data::CurrencyType::TombolaFreeCards;
    std::string sprite;
    std::string ball;
    Color ballTextColor = Color::Black();
  };
  struct Animation {
    AnimationType type = AnimationType::Velvet;
    Node root;
  };

  Handle<Text> quantityText;
  Handle<Text> countdown;
  Node matchAboutToStart;
  List<TombolaCardGraphic> cardGraphics;
  List<Handle<Image>> icons;
  List<TombolaIcon> tombolaIconSprites;
  AnimationType animationType = AnimationType::Velvet;
  List<Animation> animations;
  Handle<Image> velvetSackBall;
  Handle<Text> ballLabel;
  Handle<TombolaVelvetAnimatorController> velvet;
  /// The tick of the countdown, while the screen has the focus.
  std::string timerSound = "tombolaTimer";

  void Fill(Ref<TombolaWaitingContext> context);
  /// Shows only the animation of `animationType`, in the colours of the card type.
  void ShowAnimation();
  void Focus(bool entered);
  void OnFocus(bool entered) { Focus(entered); }
  void StopAllSounds() { ticking_ = false; }
  void OnExit();
  void Leave() { Shared<TombolaController>().LeaveTombolaRoom(); }

 private:
  Routine CountDown(DateTime start);
  Task<> CountTo(DateTime start);
  Routine ThrowBalls();
  Ref<TombolaWaitingContext> context_;
  RoutineHandle countdown_;
  RoutineHandle throwing_;
  bool ticking_ = false;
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
  /// Leaves the room for the join screen; the draw's winnings wait on the server.
  void Leave() { Shared<TombolaController>().LeaveTombolaRoom(); }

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
  bool equalizePending_ = false;
  bool started_ = false;
  int goldenCounter_ = 0;
  /// The replay may go on to the next number: the step of the last one ended, or a long pause.
  bool canContinue_ = false;
  double suspensionTime_ = 0;
  RoutineHandle replay_;
};

}  // namespace tresk::tombola
