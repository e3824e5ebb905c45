#pragma once

#include <string>

#include "events/seasonality/seasonality.h"
#include "minigames/zarov_azar/zarov_azar_controller.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"

namespace tresk {
class Image;
class Slider;
class Text;
}  // namespace tresk
namespace tresk::ui {
class TimerController;
}
namespace tresk::store {
class ExtendedPrizeFiller;
}

// The older dig's panel, its mission, overlay, prizes, map and cells, and its home popup.
namespace tresk::minigames {

/// The event's seasonal skin: the banner's picture, the soil of the cells and the pickaxe.
struct ZarovAzarSkinUIHomeButton : events::SkinUIHomeButton {
  Ref<Sprite> banner;
  Ref<Sprite> cellGraphics;
  Ref<Sprite> pickaxe;
};

/// One hole of the map: an idle bob, a pickaxe while it is dug, and the break with its prize.
class ZarovAzarCellFiller : public Component {
 public:
  int id = 0;
  Node cellGraphics;
  Node prizeView;
  Handle<store::ExtendedPrizeFiller> filler;
  Node particleContainer;
  float particleLifetime = 0.6f;
  Node pickaxeContainer;
  Event<int> CellClicked;

  void Fill(bool isAlreadyDigged, float wait, bool willFade);
  Promise<> IdleAnimate();
  void FadeIn();
  void OnClick() { CellClicked.Raise(id); }
  void PickaxeTheCell();
  Promise<> BreakCell(DiggedHoleData data, Handle<ZarovAzarController> controller,
                      bool shouldAnimateAxe);
  void ApplySeasonality(Ref<Sprite> graphics, Ref<Sprite> pickaxe);

  bool pickaxePlaying = false;

 private:
  Task<> Break(DiggedHoleData data, Handle<ZarovAzarController> controller, bool animateAxe);

  float idleDelay_ = 0;
  bool breaking_ = false;
};

/// A pointing hand that tours a few undug holes, as a hint.
class ZarovAzarHandAnimator : public Component {
 public:
  Node hand;
  Node startingPosition;
  List<Node> targetPositions;
  List<Node> activePositions;

  void Fill(const List<Handle<ZarovAzarCellFiller>>& cells, const ZarovAzarStatus& status);
  void OnEnable() override { PlayAnimation(); }
  void PlayAnimation();

 private:
  Routine Tour();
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
  Handle<Text> price;
  Node mainContainer;
  Event<> OnShovelAddAnimationEnd;
  Ref<ZarovAzarStatus> currentContext;

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<ZarovAzarStatus> context);
  void OnShovelAdd();
  void Claim();
  void Buy();
  void Close();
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
  Handle<Slider> pickaxeSlider;
  Handle<Text> pickaxeCounter;
  Node buyPickaxeButtonContainer;
  Node gnomeContainer;
  Handle<Text> gnomeHintText;
  Node bottomTimerContainer;
  Handle<ui::TimerController> bottomTimer;
  Ref<ZarovAzarStatus> currentContext;
  bool sliderAnimationShown = false;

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
  List<Handle<Image>> banners;
  List<Handle<ZarovAzarCellFiller>> cellFillers;

 protected:
  events::ISeasonalityController* Controller() override;
  void InternalFill() override;
};

void InstallZarovAzarScreens(AppBuilder& app);

}  // namespace tresk::minigames
