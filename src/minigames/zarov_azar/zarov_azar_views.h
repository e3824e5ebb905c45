#pragma once

#include <string>

#include "events/seasonality/seasonality.h"
#include "minigames/zarov_azar/zarov_azar_controller.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/tween/tween.h"

namespace tresk {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace tresk
namespace tresk::ui {
class TimerController;
}
namespace tresk::store {
class ExtendedPrizeFiller;
class SingleItemPriceSetter;
}  // namespace tresk::store

// The older dig's panel, its mission, overlay, prizes, map and cells, and its home popup.
namespace tresk::minigames {

/// A picture of the skin for the panel's decorations of the same id.
struct SkinUIImageData {
  std::string id;
  Ref<Sprite> sprite;
  Color color = Color::White();
};

/// The event's seasonal skin, which also gives its home button.
struct ZarovAzarSkinUIHomeButton : events::SkinUIHomeButton {
  Color backgroundGradientColorA = Color::White();
  Color backgroundGradientColorB = Color::White();
  List<SkinUIImageData> bgDecorationImages;
  Color bottomImageColor = Color::White();
  List<Template> firstDecorationLevelPrefab;
  List<Template> secondDecorationLevelPrefab;
  List<Template> authorityDecorationPrefabs;
  Template gnomePrefab;
  Template gnomePrefabEndGame;
  Ref<Sprite> cellGraphics;
  std::string cellParticleMaterial;
  Ref<Sprite> banner;
  Color bannerTextColor = Color::White();
  Ref<Sprite> sliderBg;
  Ref<Sprite> slider;
  Ref<Sprite> pickaxeContainer;
  Ref<Sprite> pickaxe;
  bool needSliderOutline = false;
};

/// One hole of the map: an idle bob, a pickaxe while it is dug, and the break with its prize.
class ZarovAzarCellFiller : public Component {
 public:
  int id = 0;
  Node cellGraphics;
  /// Fades the whole cell in.
  Node cellCanvasGroup;
  /// Gives the soil's height at rest.
  Node cellBaseTransform;
  Node prizeView;
  Handle<store::ExtendedPrizeFiller> filler;
  Node prizeFillerCanvasGroup;
  Node particleContainer;
  float particleLifetime = 0.6f;
  /// Turns while the pickaxe swings; `pickaxeGraphics` scales.
  Node pickaxeContainer;
  Node pickaxeGraphics;
  Handle<Image> cellGraphicReference;
  Handle<Image> pickaxeImage;
  Node graphicParticleL;
  Node graphicParticleR;
  Event<int> CellClicked;
  float cellBaseY = 0;

  void Fill(bool isAlreadyDigged, float wait, bool willFade);
  Promise<> IdleAnimate();
  void FadeIn();
  void OnClick() { CellClicked.Raise(id); }
  void PickaxeTheCell();
  Promise<> BreakCell(DiggedHoleData data, Handle<ZarovAzarController> controller,
                      bool shouldAnimateAxe);
  /// The skin's soil, pickaxe and the material of both dust particles.
  void ApplySeasonality(Ref<Sprite> graphics, Ref<Sprite> pickaxe, std::string particleMaterial);
  std::string particleMaterial;

  bool pickaxePlaying = false;

 private:
  Task<> Break(DiggedHoleData data, Handle<ZarovAzarController> controller, bool animateAxe);

  float idleDelay_ = 0;
  bool breaking_ = false;

 public:
  Tween idleSequence;
  Tween pickaxeSequence;
  Tween breakdownSequence;
};

/// A pointing hand that tours a few undug holes, as a hint.
class ZarovAzarHandAnimator : public Component {
 public:
  static constexpr float START_TRAVEL_ROTATION = -10;
  static constexpr float END_TRAVEL_ROTATION = 12;

  Node hand;
  Handle<Image> handImage;
  Node startingPosition;
  List<Node> targetPositions;
  List<Node> activePositions;

  void Fill(const List<Handle<ZarovAzarCellFiller>>& cells, const ZarovAzarStatus& status);
  void OnEnable() override { PlayAnimation(); }
  void PlayAnimation();

 private:
  Routine Tour();
};

/// The animation events of a three-step cell illustration.
class ZarovAzarTristepEvents : public Component {
 public:
  Node cellLeftGraphics;
  Node particleContainer;
  float particleLifetime = 0.6f;
  float baseY = 0;

  void SetupCellLeft();
  void BreakCellLeft();

 private:
  Routine Break();
};

/// The map of holes: it covers itself while no shovel can be used, and breaks the dug cells.
class ZarovAzarMapFiller : public Component {
 public:
  static constexpr char FTUE_SEEN[] = "FTUEAnimationSeen_{0}";

  Handle<ZarovAzarController> controller;
  Handle<ZarovAzarHandAnimator> handAnimator;
  float handAnimatorTimeout = 10;
  Node foreground;
  List<Handle<ZarovAzarCellFiller>> cells;
  Ref<ZarovAzarStatus> currentContext;
  Event<int> OnCellClick;
  Event<> OnForegroundClickEvent;

  void Fill(Ref<ZarovAzarStatus> context);
  void FillWithFade(Ref<ZarovAzarStatus> context);
  void OnCellClicked(int cellId);
  void OnForegroundClick();
  Promise<> OnHoleDigged(DiggedHoleData holeData);
  Promise<> OnHoleFailedToDig(DiggedHoleData holeData);
  Promise<> HoleCleanup();
  bool HasSeenFTUE() const;
  void SetHasSeenFTUE(bool seen);
  void Update() override;

  bool shouldCountSeconds = false;
  float timer = 0;
};

/// One sack of the row of prizes.
class ZarovAzarPrizeFiller : public Component {
 public:
  std::string prizeId;
  Handle<Image> sack;
  Color activeColor = Color::White();
  Color redeemedColor = Color::White().WithAlpha(0.45f);
  /// Shines while the prize waits.
  Node shiny;
  Node check;
  Node stars;
  Node balloon;
  Handle<Text> balloonText;
  Event<const std::string&> OnValidClick;
  Optional<ZarovAzarPrize> currentPrizeData;

  void Fill(const Optional<ZarovAzarPrize>& prizeData);
  void OnClick();
  void CloseBalloon();
};

class ZarovAzarPrizeContainerFiller : public Component {
 public:
  Node prizePreviewContainer;
  /// The row's fader.
  Node prizePreviewContainerAlpha;
  List<Handle<ZarovAzarPrizeFiller>> prizeFillers;

  void Awake() override;
  void Fill(const ZarovAzarStatus& ctx, bool fadeOnExit);
  void CloseOtherBalloons(const std::string& clickedId);
};

/// The day's mission: its text, its progress, and the buttons to play or to claim.
class ZarovAzarMissionFiller : public Component {
 public:
  static constexpr char SLIDER_KEY[] = "LAST_SLIDER_VALUE_{0}";

  Node noContext;
  Node missionInProgress;
  Node missionCompleted;
  Handle<Text> missionDescription;
  Handle<Text> sliderDescription;
  Handle<Text> pickaxeQuantity;
  Handle<Text> description;
  Handle<Slider> missionSlider;
  Node pickaxeContainer;
  Node pickaxeRays;
  Node playTresk;
  Handle<Text> playTreskText;
  Node redeemMission;
  Node bannerObject;
  Ref<ZarovAzarStatus> currentContext;
  bool shouldAnimateSlider = false;

  void Fill(Ref<ZarovAzarStatus> context);
  void OnFocus();
  void OnMissionInProgressButtonClick();
  void SetSliderValue(float val);
  static int GetLastSliderValue();
};

/// Hands out the mission's shovels, or sells the next pack.
class ZarovAzarOverlayFiller : public Component {
 public:
  Handle<ZarovAzarController> controller;
  Handle<Text> overlayTitle;
  Node buttonArea;
  Handle<Text> shovelsReward;
  Node overButton;
  Handle<store::SingleItemPriceSetter> buyShovelPriceSetter;
  Handle<Animator> animatorVisible;
  Node animationContainer;
  Node mainContainer;
  Node pickaxeInMainContainer;
  Handle<Image> background;
  Node pickaxeToAnimate;
  Handle<Image> pickaxeImage;
  Node animationStart;
  Node animationTarget;
  Tween pickaxeLoopSequence;
  Event<> OnShovelAddAnimationEnd;
  Ref<ZarovAzarStatus> currentContext;

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<ZarovAzarStatus> context);
  void OnShovelAdd();
  void AnimatePickaxeLoop();
  void Claim();
  void Buy();
  void Close();

 private:
  Routine FlyPickaxe();
};

/// Wires the panel to the controller, and fills its parts from one status.
class ZarovAzarFiller : public Component {
 public:
  Handle<ZarovAzarController> controller;
  Node clickBlocker;
  Handle<ZarovAzarMissionFiller> missionFiller;
  Handle<ZarovAzarMapFiller> mapFiller;
  Handle<ZarovAzarPrizeContainerFiller> prizeContainerFiller;
  Handle<ZarovAzarOverlayFiller> overlayFiller;
  Node pickaxeContainer;
  Node pickaxeContainerAlpha;
  Handle<Slider> pickaxeSlider;
  Handle<Text> pickaxeCounter;
  Node buyPickaxeButtonContainer;
  Node pickaxeImage;
  Node gnomeContainer;
  Node gnomeHint;
  Handle<Text> gnomeHintText;
  Node bottomTimerContainer;
  Handle<ui::TimerController> bottomTimer;
  Ref<ZarovAzarStatus> currentContext;
  bool sliderAnimationShown = false;
  Tween hintAnimation;

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<ZarovAzarStatus> context) { FillWithFade(std::move(context), false); }
  void OnBackFromEndPanel(Ref<ZarovAzarStatus> context) { FillWithFade(std::move(context), true); }
  void FillWithFade(Ref<ZarovAzarStatus> context, bool shouldFade);
  void OnCellClicked(int c);
  void OnForegroundClick();
  void OnCellFailedToDig(const DiggedHoleData& data);
  void OnHoleSuccessfullyDigged(const DiggedHoleData& data);
  void CompleteAddShovelAnimation();
  void OpenPickaxeOverlay();
  void AnimateGnomeBalloon();
  void UpdatePickaxeSliderText(float v);
  void OnExit();

 private:
  Task<> HandleHoleDigged(DiggedHoleData data);
  /// The mission and the map are the day's: a screen left open into the next has them read again.
  void OnSecondChanged();
  /// A screen left open past the dig's end goes home, saying so.
  void OnDigOver();
  Subscription seconds_;
  Subscription ended_;
  void FillPickaxeContainer(const ZarovAzarStatus& ctx, bool fadeOnExit);
};

/// The texts of the home popup: a reached mission (true) or a new one.
class ZarovAzarAuthorityFiller : public Component {
 public:
  Handle<Text> title;
  Handle<Text> label;

  void Fill(Ref<navigation::BoolPanelContext> context);
};

/// The event's seasonal skin on the panel's banners and cells.
class ZarovAzarSkinUIHandler : public events::AbstractSkinUIHandler {
 public:
  struct SkinUIHandlerImageTypeData {
    std::string id;
    List<Handle<Image>> images;
  };

  /// The two images of the backdrop's gradient, top and bottom.
  List<Handle<Image>> backgroundGradient;
  List<SkinUIHandlerImageTypeData> bgDecorationImages;
  Handle<Image> bottomImage;
  Node firstDecorationLevelAnchor;
  Node secondDecorationLevelAnchor;
  Node authorityDecorationAnchor;
  Node gnomeContainer;
  Node gnomeContainerEndGame;
  List<Handle<ZarovAzarCellFiller>> cellFillers;
  List<Handle<Image>> banners;
  List<Handle<Text>> bannerTexts;
  List<Handle<Image>> sliderBGs;
  List<Handle<Image>> sliders;
  List<Handle<Image>> pickaxeContainersBGs;
  List<Handle<Image>> pickaxes;
  List<Node> sliderOutlines;

 protected:
  events::ISeasonalityController* Controller() override;
  void InternalFill() override;
};

void InstallZarovAzarScreens(AppBuilder& app);

}  // namespace tresk::minigames
