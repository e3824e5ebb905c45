#pragma once

#include <string>

#include "competitions/tournament/tournament_records.h"
#include "navigation/authorities/authority.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/screens.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Button;
class Image;
class Text;
class ScrollRect;
class Slider;
}  // namespace tresk

namespace tresk::store {
class ExtendedPrizeFiller;
class SingleItemPriceSetter;
}  // namespace tresk::store

namespace tresk::ui {
class TimerController;
}  // namespace tresk::ui

// What stands around the tournament screen: the strip of intermediate prizes, the pass and reset
// popups, the popups of a stopped or completed run and of the event's end, and the authority of
// the intro and the free match.
namespace tresk::competitions {

class TournamentController;

/// One intermediate prize: its free half, its paid half and the slider from the last threshold.
class TournamentIntermediatePrizeFiller : public Component {
 public:
  struct IntermediatePrizeUI {
    Handle<Text> quantity;
    Node locked;
    Node unlocked;
    Handle<store::ExtendedPrizeFiller> filler;
    Node redeemButton;
    bool alreadyFilled = false;
  };

  IntermediatePrizeUI prizeFree;
  IntermediatePrizeUI prizeIAP;
  Node thresholdLocked;
  Node thresholdUnlocked;
  Handle<Text> thresholdInfo;
  Handle<Slider> slider;

  void Fill(const TournamentIntermediatePrize& intermediatePrize,
            const TournamentIntermediatePrize* previousPrize, bool iapRedeemed,
            int intermediatePrizeWon, TournamentController& controller);
  void RedeemFree();
  void RedeemIAP();
  void RedeemPrizeUI(const TournamentPrizes& prizes);

 private:
  Task<> Redeem(bool paid);
  static void FillPart(IntermediatePrizeUI& part, const TournamentPrizes& prizes);

  Handle<TournamentController> controller_;
  int minVictories_ = 0;
};

/// The strip of intermediate prizes on the tournament screen.
class TournamentIntermediatePrizesFiller : public Component {
 public:
  Node prizeCompletedContainer;
  Node prizeNotCompletedContainer;
  Node containerPrizes;
  Template prefab;
  Handle<Slider> wonSlider;
  Handle<Text> iapAvailable;
  Node iapNotification;
  Handle<ScrollRect> scrollRect;

  void Fill(const Ref<navigation::IPanelContext>& context, TournamentController& controller);
  static bool allPrizesCollected(const TournamentStatus& status);
  static int totalIapRedeemable(const TournamentStatus& status);
  void SnapTo(float target);
  void OpenRedeemIapPopup();
  void OpenResetPrizePopup();

 private:
  Handle<TournamentController> controller_;
  Ref<TournamentContext> _currentContext;
};

/// One paid half in the pass popup.
class TournamentIntermediateIAPPrizeFiller : public Component {
 public:
  Node backLocked;
  Node locked;
  Node unlocked;
  Handle<store::ExtendedPrizeFiller> filler;
  bool alreadyFilled = false;

  void Fill(const TournamentIntermediatePrize& intermediatePrize, bool iapRedeemed,
            int intermediatePrizeWon);
};

/// "TournamentRedeemIapPrizesPopup": the paid halves, and the pass that opens them.
class TournamentRedeemIapPrizesPopupFiller : public Component {
 public:
  Node redeemButton;
  Node redeemButtonLabel;
  Node containerPrizes;
  Template prefab;
  Handle<store::SingleItemPriceSetter> skuPrice;

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void RedeemIap();

 private:
  Task<> Buy();
  bool actUnderWay_ = false;
  void Redraw(const Ref<navigation::IPanelContext>& context) { Fill(context); }
};

/// "TournamentResetPrizePopup": buys the intermediate prizes anew.
class TournamentResetPrizePopupFiller : public Component {
 public:
  Handle<store::SingleItemPriceSetter> skuPrice;

  void Fill(Ref<navigation::IPanelContext> context);
  void ResetButtonOnClick();

 private:
  Task<> Reset();
  bool actUnderWay_ = false;
};

/// "TournamentLostLastPopup": after a loss or a draw, a continue for tokens or by a purchase, or a
/// restart, by the run's progress.
class TournamentLostLastFiller : public Component {
 public:
  Handle<Text> labelTMP;
  Node restartGroup;
  Node continueGroup;
  Node continueButton;
  Node skuPriceArea;
  Handle<store::SingleItemPriceSetter> skuPrice;
  Node continueSoftArea;
  Handle<store::SingleItemPriceSetter> continueSoft;
  bool isPaid = false;

  void Fill(Ref<navigation::IPanelContext> context);
  void RestartButtonOnClick();
  void ContinueButtonOnClick();

 private:
  Task<> Act(bool restart);
  bool actUnderWay_ = false;
};

/// "TournamentRedeemPopup": the completed run's chest, or its restart once redeemed.
class TournamentRedeemFiller : public Component {
 public:
  Handle<Text> labelTMP;
  Handle<Image> trophy;
  Node redeemArea;
  Node restartArea;

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void RestartButtonOnClick();
  void RedeemButtonClick();

 private:
  Task<> Restart();
  bool actUnderWay_ = false;
  void Redraw(const Ref<navigation::IPanelContext>& context) { Fill(context); }
};

/// "TournamentAboutToEndPopup": the event ends soon.
class TournamentAboutToEndPopupFiller : public Component {
 public:
  Handle<ui::TimerController> timerEnd;
  Handle<Text> labelTextComponent;

  void Fill(Ref<navigation::IPanelContext> context);
  void ContinueButtonOnClick();
  /// At the end of its countdown.
  void TournamentEnded();

 private:
  void WriteLabel();
  Task<> Close();

  std::string labelText;
};

/// The tutorial popup: the tournament's cup.
class TournamentTutorialFiller : public Component {
 public:
  Handle<Image> cupImage;

  void Fill(Ref<navigation::IPanelContext> context) { FIll(context); }
  void FIll(const Ref<navigation::IPanelContext>& context);
};

/// Claims the entry into home for the tournament's intro once per event, or else for its free
/// match once per event while the day's free match waits.
class TournamentAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  static constexpr char TOURNAMENT_AUTHORITY_KEY[] = "tournamentAuthoritySeen_{0}";
  const std::string TOURNAMENT_FREE_MATCH_AUTHORITY_KEY = "tournamentFreeMatchAuthoritySeen_{0}";

  void OnEnable() override;
  void OnDisable() override;
  float Priority() const override { return 750; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint& entryPoint,
                                         navigation::AuthorityRunner& runner) override;
  void HandleTransitionEventHandler();

 protected:
  List<std::string> RelatedPanelNames() const override { return {"TournamentAuthority"}; }

 private:
  Subscription panel_;
};

void BuildTournamentIntermediatePrize(Node node);
void BuildTournamentIntermediateIAPPrize(Node node);
void BuildTournamentRedeemIapPrizesPopup(Node popup);
void BuildTournamentResetPrizePopup(Node popup);
void BuildTournamentLostLastPopup(Node popup);
void BuildTournamentRedeemPopup(Node popup);
void BuildTournamentAboutToEndPopup(Node popup);
void BuildTournamentTutorialPopup(Node popup);
void BuildTournamentIntroPopup(Node popup);
void BuildTournamentFreeMatchPopup(Node popup);
void BuildTournamentHomeButton(Node node);

}  // namespace tresk::competitions
