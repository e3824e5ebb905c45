#pragma once

#include "ftue/tours/feature_ftue_controller.h"
#include "ftue/tours/feature_ftue_elements.h"
#include "ftue/tours/feature_ftue_popup_filler.h"
#include "progression/season_pass/season_pass_controller.h"

namespace tresk {
class Canvas;
class Slider;
class Text;
}  // namespace tresk

namespace tresk::store {
class ExtendedPrizeFiller;
}

namespace tresk::progression {

class SeasonPassPrizeChest;
class SeasonPassScroller;

/// The steps of the season pass's tour; each is stored under its name once done.
enum class SEASONPASS_STEP {
  NONE = 0,
  SEASONPASS_STEP_REDEEM_TOKENS = 1,
  SEASONPASS_STEP_SLIDER = 2,
  SEASONPASS_STEP_LOCK = 3,
  SEASONPASS_STEP_EXIT_PANEL = 4,
  SEASONPASS_EXTRA_PASS = 5,
  SEASONPASS_REDEEM_ANIMATION = 6,
};
TRESK_ENUM_NAMES(SEASONPASS_STEP, NONE, SEASONPASS_STEP_REDEEM_TOKENS, SEASONPASS_STEP_SLIDER,
                 SEASONPASS_STEP_LOCK, SEASONPASS_STEP_EXIT_PANEL, SEASONPASS_EXTRA_PASS,
                 SEASONPASS_REDEEM_ANIMATION);

/// Which step of the tour shows now: `Shared<SeasonPassFtueController>()`. The tour is on for the
/// players who joined from `seasonPassFTUENewVersion` while `seasonPassFTUE` is set, and counts as
/// completed for the others.
class SeasonPassFtueController
    : public ftue::FeatureFTUEControllerBase<SeasonPassContext, SEASONPASS_STEP> {
 public:
  SeasonPassFtueController();

  bool FlowEnabled() override;
  bool FlowCompleted() override;
  SEASONPASS_STEP GetStep(const Ref<SeasonPassContext>& context) override;
  bool CheckStep(SEASONPASS_STEP stepId, const Ref<SeasonPassContext>& context) override;
};

/// What the tour's steps show of the season.
struct SeasonPassFTUEContext : RefCounted, navigation::IPanelContext {
  SeasonPassFTUEContext(SeasonPassPrizeBaseData chest1, SeasonPassPrizeBaseData chest2,
                        SeasonPassPrizeBaseData chest6)
      : chest1Data(std::move(chest1)),
        chest2Data(std::move(chest2)),
        chest6Data(std::move(chest6)) {}

  int currentTier = 0;
  int currentObjective = 0;
  int maxObjective = 0;
  SeasonPassPrizeBaseData chest1Data;
  SeasonPassPrizeBaseData chest2Data;
  SeasonPassPrizeBaseData chest6Data;
  PrizeList chest2Prizes;
};

/// The view of one step.
class SeasonPassFtueElement : public ftue::FeatureFtueElementBase<SEASONPASS_STEP> {
 public:
  SEASONPASS_STEP StepId() const override { return stepId; }
  SEASONPASS_STEP stepId = SEASONPASS_STEP::NONE;
};

/// A step of several pages, moved on by taps.
class SeasonPassFtueMultipleStepElement
    : public ftue::FeatureFtueMultipleStepsElementBase<SEASONPASS_STEP> {
 public:
  SEASONPASS_STEP StepId() const override { return stepId; }
  SEASONPASS_STEP stepId = SEASONPASS_STEP::NONE;
};

/// What both of the season pass's tutorials show of the season, and the controls of the season
/// pass's panel that they lift above their shade.
struct SeasonPassTourViews {
  /// Fills the chests, the prizes, the tiers and the slider; the promise is the prizes' fill.
  Promise<> FillViews(const SeasonPassFTUEContext& tour);
  void RaiseRedeemButtonStep1(bool raise);
  /// Lifts the first prize for the first step only while it waits to be redeemed: before its
  /// points the step speaks of them, and the prize stays under the shade with the rest.
  void RaiseFirstPrizeToRedeem() { RaiseRedeemButtonStep1(firstPrizeRedeemable); }
  void RaiseRedeemButtonStep6(bool raise);
  void RaiseTopLockStep3(bool raise);
  void RaiseBuyPassButtonStep6(bool raise);
  void SetElementsPositionStep3(int lastIndex);
  /// Takes the tier list of the panel open behind the popup, the one its steps lift and scroll.
  void FindPanelList();

  Handle<SeasonPassScroller> scroller;
  Node mainContentTransform;
  Handle<SeasonPassPrizeChest> chest1;
  /// The first step's words: redeem the first prize, or the points that reach it.
  Handle<Text> step1Text;
  Handle<Text> currentTier;
  Handle<Slider> progressSlider;
  List<Handle<SeasonPassPrizeChest>> step2Chests;
  Handle<store::ExtendedPrizeFiller> step2PrizeFiller;
  Node step3Hand;
  Node step3Balloon;
  Node step3TopLock;
  Node step3Container;
  Node homeButtonPointer;
  Node playButtonPointer;
  Handle<Text> currentTierStep5;
  Handle<Text> balloon4Text;
  Handle<SeasonPassPrizeChest> chest6;
  /// The golden prize's step's words: redeem it, or, once it is paid, what the pass goes on giving.
  Handle<Text> step6Text;
  Handle<Canvas> step6BuyPassButton;
  bool step1raised = false;
  /// Whether the first prize of the last fill could be redeemed.
  bool firstPrizeRedeemable = false;
};

/// Opens the panel once the navigator is free, leaving no history behind.
Task<> OpenSeasonPassTourExit(std::string panel);

/// The tour's popup, "SeasonPassFTUE", over the season pass's panel: it fills each step from the
/// season, stores at once the steps that cannot happen for the player, and ends the first step
/// when the player redeems the first prize.
class SeasonPassFtuePopupFiller
    : public ftue::FeatureFtuePopupFillerBase<SeasonPassContext, SEASONPASS_STEP>,
      public SeasonPassTourViews {
 public:
  Controller_t& Controller() override { return Shared<SeasonPassFtueController>(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnExit();

  void OnPrizeRedeemed(SeasonPassPrizeType type, int tier);
  static Ref<SeasonPassFTUEContext> GetPassFTUEContext(const SeasonPassContext& context);
  void OnBuyPassStepButtonClick();
  void OnHomeButtonClick();
  void OnChooseTableButtonClick();
  void ActivateAppropriateStep4Hand();
  void JumpToLastLockedTier() { JumpToLocked().Forget(); }
  void JumpToFirstElement() { JumpToFirst().Forget(); }

 protected:
  Promise<> FillInternal(Ref<SeasonPassContext> context) override;
  /// Opens the step, then does what arriving at it asks: lifts its control, scrolls to it, or
  /// picks the way out that fits the player.
  Promise<> OpenNextStep(Ref<SeasonPassContext> context) override;

 private:
  Task<> FillSteps(Ref<SeasonPassContext> context);
  Task<> SkipExitStep();
  Task<> JumpToLocked();
  Task<> JumpToFirst();
  void LowerAll();

  /// Whether a step scrolled the tier list, which the tour's end then takes back.
  bool listMoved_ = false;
};

/// Whether the guided first run is over (or off).
bool FirstRunFlowCompleted();

/// Gives a control its own place in the drawing order, above a tour's dimmed background or back.
void RaiseCanvas(const Handle<Canvas>& canvas, bool raise);

}  // namespace tresk::progression
