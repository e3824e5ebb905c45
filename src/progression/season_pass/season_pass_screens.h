#pragma once

#include <string>

#include "navigation/authorities/authority.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"
#include "progression/season_pass/season_pass_controller.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "ui/currency_gain/currency_gained_animation.h"

namespace tresk {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace tresk
namespace tresk::chat {
class EmojiChatPanelElementFiller;
}
namespace tresk::data {
struct InventoryUpdate;
}
namespace tresk::store {
class ExtendedPrizeFiller;
class PrizeChest;
class SingleItemPriceSetter;
}  // namespace tresk::store
namespace tresk::ui {
class StateHandler;
class TimerController;
class SliderValueAnimator;
}  // namespace tresk::ui

namespace tresk::progression {

class SeasonPassScroller;

/// "SeasonPassPanel": the season's header and title, the pass, the countdowns, the trophy won or
/// the bar of the tier in progress, and the banner of newly opened tiers; the tier list beside.
/// It also plays the celebration of a bought pass, the preview of a sweep, the overlay of a prize
/// just redeemed, and hands over to the tour.
class SeasonPassFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void Fill(Ref<navigation::IPanelContext> context);
  void RefreshAtNextUnlock();
  /// The season that follows the one shown, once that one's countdown has ended or the controller
  /// has been handed the next: the panel does not stand at zero on a season that is over.
  void FollowTheNextSeason();
  void ShowRedeemedOverlay(SeasonPassPrizeType type, int tier);
  /// The overlay of the last prize redeemed, again.
  void ShowRedeemedOverlay();
  void ShowTreskAnimationPreview(int treskAnimationId);
  void FireSeasonPassBoughtAnimation() { Celebrate().Forget(); }
  void OpenSeasonPassFTUE() { OpenTour().Forget(); }
  bool OverlayToShow() const;
  void OpenBuyPopup();

  std::string LastEvent() const;
  void SetLastEvent(const std::string& value) const;
  int LastObjectiveSeen() const;
  void SetLastObjectiveSeen(int value) const;
  int LastTierSeen() const;
  void SetLastTierSeen(int value) const;
  int LastUnlockedTierSeen() const;
  void SetLastUnlockedTierSeen(int value) const;
  DateTime LastOverlayBought() const;
  void SetLastOverlayBought(DateTime value) const;
  Ref<SeasonPassConfig> Config() const { return Shared<SeasonPassController>().Config(); }

  Handle<Image> backgroundImage;
  Handle<Text> title;
  Handle<Text> titleTimerLabel;
  Handle<ui::TimerController> eventEndTimer;
  Handle<ui::TimerController> hiddenTimer;
  DateTime refreshAskedFor = DateTime::MinValue();
  /// The end of the season drawn, and the one after which the next season was last asked.
  DateTime seasonShownEnd = DateTime::MaxValue();
  DateTime seasonAskedAfter = DateTime::MinValue();
  Node buyPassButton;
  Node passInfoButton;
  Handle<Text> passInfoExpirationText;
  Node tierUnlockedBanner;
  Handle<Text> tierUnlockedValue;
  Node goldenNameParticleEffect;
  Handle<SeasonPassScroller> scroller;
  Node sliderContainer;
  Handle<Text> currentTier;
  Handle<Slider> progressSlider;
  Handle<ui::SliderValueAnimator> sliderAnimator;
  Node sliderValue;
  Node sliderLock;
  Node silverTrophyContainer;
  Handle<Image> silverTrophy;
  Node goldTrophyContainer;
  Handle<Image> goldTrophy;
  Handle<Animator> treskAnimator;
  Handle<Animator> customTreskAnimator;
  Node treskAnimationContainer;
  Node treskAnimationBackGround;
  Node seasonPassBoughtOverlay;
  Ref<SeasonPassContext> currentContext;

 private:
  void SetSlider(const SeasonPassContext& context);
  Task<> FollowUp();
  bool TourHasAStep() const;
  Task<> ShowUnlockedBanner();
  Task<> LoadTrophyPictures(std::string name, bool extra);
  Task<> AnimateTiers(int lastObjective, int lastTier, int tierNow, int objectiveNow);
  Task<> Celebrate();
  Task<> OpenTour();
  Task<> PrepareTreskAnimator();
  Task<> PlayPreview(int id);
  std::string PrefKey(const char* format) const;
  void OnInventoryUpdated(const data::InventoryUpdate& update);

  bool tourPending_ = false;
  /// The panel was last filled with the pass held.
  bool shownWithPass_ = false;
};

/// Offers "SeasonPassEventStarted" once a season and player on entering home.
/// Whether home keeps the new season's popup to itself: the driver's "season-popups off".
bool& SeasonPassPopupsHeld();

class SeasonPassAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  static constexpr char SEASON_PASS_EVENT_STARTED[] = "SeasonPassStarted_{0}_{1}";
  static constexpr char SEASON_PASS_LOCKED_FEATURE[] = "matchNum_seasonpass";

  /// After the ticketed events' popup, whose priority is the same by nature.
  float Priority() const override { return 399; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;
  bool EventStartedSeen() const;
  void SetEventStartedSeen(bool seen) const;

 protected:
  List<std::string> RelatedPanelNames() const override { return {kSeasonPassEventStarted}; }

 private:
  std::string Key() const;
};

/// A season pass chest panel: one tier's chest, opened by a touch, then its prizes.
class SeasonPassChestFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OpenChest() { Open().Forget(); }

  Node chestContainer;
  Handle<store::ExtendedPrizeFiller> prizeFiller;
  Node touchToOpen;
  bool canOpen = false;
  Handle<store::PrizeChest> chest;
  std::string currentChest;
  Ref<SeasonPassChestContext> ctx;

 private:
  Task<> Open();
};

/// "SeasonPassChestPreviewBalloon": what a chest may hold, and a hint without the golden pass.
class SeasonPassChestPreviewFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<store::ExtendedPrizeFiller> prizeFiller;
  List<Node> noGoldenPass;
};

/// What the three overlays of a prize won share: they close themselves after a while.
class SeasonPassObtainedOverlay : public Component {
 protected:
  void StartClosingCountdown();

 public:
  Handle<ui::TimerController> timer;
  float automaticCloseTimeout = 3;
};

/// "SeasonPassRedeemedTrophy".
class SeasonPassTrophyObtainedOverlayFiller : public SeasonPassObtainedOverlay {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<Image> trophy;
  Node backgroundDecoration;
  Handle<Text> titleLabel;
  Handle<Text> label;

 private:
  Task<> LoadTrophy(bool isExtra);
};

/// "SeasonPassRedeemedEmoji".
class SeasonPassEmojiObtainedOverlayFiller : public SeasonPassObtainedOverlay {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<chat::EmojiChatPanelElementFiller> emojiFiller;
};

/// "SeasonPassRedeemedTreskAnimation".
class SeasonPassTreskAnimationObtainedOverlayFiller : public SeasonPassObtainedOverlay {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Node spinner;
  Handle<Image> treskAnimationPreview;
};

/// "SeasonPassEventStarted": the golden chest of the last tier, ready.
class SeasonPassEventStartedPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Node chestContainer;
};

/// "SeasonPassBuyPopup": the golden pass's offer with its price, or how long it lasts. An offer
/// whose pass comes in while it stands closes as bought.
class SeasonPassPopupFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void Buy();

  List<Node> enabledWithPass;
  List<Node> enabledWithoutPass;
  Handle<Text> passValidity;
  Handle<Image> finalChest;
  Handle<store::SingleItemPriceSetter> priceSetter;
  /// Shows the purchase's wait.
  Node buyButton;

 private:
  Task<> Purchase();
  void OnInventoryUpdated(const data::InventoryUpdate& update);
  Task<> CloseAsBought();

  /// The offer is shown, with no pass held when it was filled.
  bool offered_ = false;
  /// A Buy, or the close of an offer whose pass came in, is under way.
  bool settling_ = false;
};

/// "NotEnoughTableTicketsPopup": tickets for the season's tables, bought with tokens.
class NotEnoughTableTicketsPopupFiller : public Component {
 public:
  static constexpr char kSmallPack[] = "seasonpass_tickets_5";
  static constexpr char kBigPack[] = "seasonpass_tickets_15";

  void Buy(std::string shortCode);
  void BuySmall() { Buy(kSmallPack); }
  void BuyBig() { Buy(kBigPack); }
  void OpenPass();

  /// Told at the end of each purchase that brought tickets.
  Handle<GoldenPassTableTicketsPurchaseListener> purchaseListener;
  /// The packs' buttons, which show their purchase's wait.
  Node smallButton;
  Node bigButton;

 private:
  Task<> Purchase(std::string shortCode);
};

/// The season pass coins that fly to the home button: as many coins as points gained.
class SeasonPassCoinsGainedAnimation : public ui::CurrencyGainedAnimation {
 public:
  List<Node> images;

 protected:
  void SetupAnimation() override;
};

/// The season pass's button at home: the season's header, the tier in progress and its bar, or
/// the prizes to redeem, or the season completed; the points won since the last visit fly in.
class SeasonPassHomeButton2020 : public Component {
 public:
  enum class States { Progress = 0, Redeem = 1, Completed = 2, None = 3 };

  void OnEnable() override;
  void OnDisable() override;
  void Fill() { Load().Forget(); }
  void OnFocus();
  void AnimateProgress(int start, int end, float duration = 1);
  int LastScore() const;
  void SetLastScore(int value) const;
  void OpenPanel();

  /// The button itself, shown while a season is on.
  Node button;
  Handle<ui::StateHandler> stateHandler;
  Handle<Image> seasonHeader;
  Node overHeader;
  Node graphicsContainer;
  Handle<Slider> slider;
  Handle<Text> currentTier;
  Node CGASource;
  Node passOverlay;
  Node noPassOverlay;
  Node badge;
  Handle<Text> badgeCount;
  bool animate = true;
  float sliderAnimationDuration = 1;
  States currentState = States::None;
  bool increaseProgress = false;
  bool newPrizes = false;
  int currentLastScore = 0;

 private:
  Task<> Load();
  void FillFromHint(const SeasonPass_HintData& hint);
  void SwitchTo(States state);
  void ShowBadge(int count);
  void OnTargetReached(
      const store::CurrencyGainedAnimationsController::CurrencyGainedAnimationEventArgs& args);
  void OnAnimationFinished(
      const store::CurrencyGainedAnimationsController::CurrencyGainedAnimationEventArgs& args);
  void OnEventChanged();
  Routine FillBar(float from, float to);
  Routine Bounce();
};

/// The older button: shown only while the season is visible, in place of other objects.
class SeasonPassHomeButton : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill();

  Node button;
  List<Node> toDisable;
};

}  // namespace tresk::progression
