#pragma once

#include <string>

#include "events/framework/home_buttons.h"
#include "minigames/pickaxe/pickaxe_controller.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "ui/currency_gain/currency_gained_animation.h"

namespace tresk {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace tresk
namespace tresk::ui {
class TimerController;
class TimerTextUpdater;
}  // namespace tresk::ui
namespace tresk::store {
class ExtendedPrizeFiller;
}

// The dig's screens: the grid, the door, the steps' chests, the video's button and popup.
namespace tresk::minigames {

/// What every part of the dig's screens shares: the context it last drew, and whether a change of
/// the context draws it again.
class PickaxeFillerBase : public Component {
 public:
  bool fillOnContextChanged = true;
  Ref<PickaxeContext> CurrentPickaxeContext;

  void Fill(const Ref<PickaxeContext>& pickaxeContext);
  void AssignContext(const Ref<PickaxeContext>& context);
  void OnEnable() override;
  void OnDisable() override;
  void ContextChangedHandler(const Ref<PickaxeContext>& context);

 protected:
  static PickaxeController& Controller() { return Shared<PickaxeController>(); }
  virtual void CustomFill() = 0;
};

/// Plays a block's breaking, then says so and goes.
class PickaxeGridBlockAnimationHandler : public Component {
 public:
  Node debris;
  Event<> onAnimationEnd;

  void Play();
  void BreakBlockHandler();
};

/// One block of the grid; a tap asks to break it when the player has a pickaxe.
class PickaxeGridBlockFiller : public Component {
 public:
  static constexpr char TranslationKeyNotEnoughPickaxes[] = "Pickaxe_Toast_NotEnoughPickaxes";
  static constexpr char FallbackTextNotEnoughPickaxes[] =
      "Non hai abbastanza Picconi.\nGioca a Tresk nei tavoli regolari\nper ottenerli!";

  Template prefabBreakAnimation;
  Event<const PickaxeVector2&> onBlockClick;

  void Fill(int x, int y, Vector2 anchoredPosition, float sizeMultiplier, bool interactable);
  void OnClick();
  void Break();
  bool Broken() const { return _broken; }
  PickaxeVector2 Position() const { return {_x, _y}; }

 private:
  int _x = 0;
  int _y = 0;
  bool _interactable = false;
  bool _broken = false;
  float _sizeMultiplier = 1;
};

/// A mineral's picture on the grid, seen through its broken cells.
class PickaxeMineralFiller : public Component {
 public:
  Node imageRectTransform;
  std::string Id;
  PickaxeVector2 Position;

  void Fill(std::string id, PickaxeVector2 position);
};

/// The dig's board for the current step: its blocks over the minerals partly found, a countdown
/// while the step is closed, and a word of congratulation once every chest is open.
class PickaxeGridFiller : public PickaxeFillerBase {
 public:
  /// The size of one cell at a scale of 1.
  static constexpr float kCellSize = 88;

  Node containerStepBlocked;
  Handle<ui::TimerController> timerControllerStepBlocked;
  /// The closed step's lock, which shakes at a tap on the closed board.
  Handle<Animator> lockStepBlocked;
  Node containerGrid;
  Node containerGridBlocks;
  Node containerGridMinerals;
  Node containerAllStepsFinished;

  void InstantiateGrid(const PickaxeStep& step, int stepIndex, bool interactable);
  void BlockClickHandler(const PickaxeVector2& blockPosition);
  void TimerStepBlockEndHandler();
  /// A tap on the closed step's board: its blocks take none, so the lock answers.
  void ClosedStepTapped();
  void BreakBlock(const PickaxeVector2& blockPosition);
  Promise<> WaitForBrokenBlockAnimation();
  Handle<PickaxeMineralFiller> GetFoundMineraFiller(const PickaxeMineral& mineralFound,
                                                    const PickaxeVector2& position) const;
  const List<Handle<PickaxeGridBlockFiller>>& Blocks() const { return _instantiatedBlocks; }

 protected:
  void CustomFill() override;

 private:
  Handle<PickaxeGridBlockFiller> TakeBlock();

  List<Handle<PickaxeGridBlockFiller>> _poolBlocks;
  List<Handle<PickaxeGridBlockFiller>> _instantiatedBlocks;
  List<Handle<PickaxeMineralFiller>> _instantiatedMineralFillers;
  Handle<PickaxeGridBlockFiller> _latestBrokenBlock;
};

/// Shrinks the board's grid, and the cover of a closed step, to the room that its object leaves
/// them: on a wide screen the tallest grids would reach over the countdown above and the video's
/// card below.
class PickaxeBoardFit : public Component {
 public:
  List<Node> boards;

  void LateUpdate() override;
};

/// A socket of the door, which shows its mineral once found.
class PickaxeSocketFiller : public Component {
 public:
  Node mineral;

  void Fill(const PickaxeMineral& pickaxeMineral);
  const PickaxeMineral& GetPickaxeMineral() const { return _pickaxeMineral; }
  bool MineralActive() const;

 private:
  PickaxeMineral _pickaxeMineral;
};

/// The door of one step, with a slot for each of its minerals.
class PickaxeDoorStepFiller : public Component {
 public:
  List<Node> socketContainers;

  void Fill(const List<PickaxeMineral>& minerals, const PickaxeBundleData& bundleData);
  void Clear();
  Handle<PickaxeSocketFiller> GetSocketTransform(const PickaxeMineral& mineralFound) const;

 private:
  List<Handle<PickaxeSocketFiller>> _instantiatedSockets;
};

/// The current step's door; a door whose minerals are all in place opens the step's chest.
class PickaxeDoorFiller : public PickaxeFillerBase {
 public:
  Node doorContainer;

  void DestroyDoorStep();
  Handle<PickaxeSocketFiller> GetSocketTransform(const PickaxeMineral& mineralFound) const;
  void OnDestroy() override { DestroyDoorStep(); }

 protected:
  void CustomFill() override;

 private:
  Handle<PickaxeDoorStepFiller> _doorStep;
  int _stepIndex = -1;
};

/// One step's chest in the row of steps.
class PickaxeChestFiller : public Component {
 public:
  static constexpr char LocalizationKeyLevel[] = "MigrationFlowDevicePlayersLevel";
  static constexpr char FallbackTextLevel[] = "Livello {0}";

  Handle<Text> textLevel;
  Handle<Image> imageChestBottom;
  Handle<Image> imageChestClosed;
  Handle<Image> imageChestOpen;
  Node imageChains;
  Handle<Animator> chestAnimator;
  Node chestContainer;
  List<Node> chestOutlines;
  Color colorLevelInProgress, colorChestInProgress, colorLevelToRedeem, colorChestToRedeem,
      colorLevelBlocked, colorChestBlocked, colorLevelRedeemed, colorChestRedeemed;
  Vector2 preferredPosition;
  Vector2 positionOffset;

  void Fill(int stepIndex, PickaxeStepState stepState, List<Ref<data::IExtendedPrize>> prizes,
            bool isCurrentStep);
  void UpdateState(int stepIndex, Color colorLevel, Color colorChest, bool isBlocked, bool isReady,
                   bool isOpen, bool activateOutline);
  void OpenBalloon();
  void SetOutline(bool active);

 private:
  Task<> SetAnimatorLater(bool isReady, bool isOpen);

  List<Ref<data::IExtendedPrize>> _prizes;
};

/// The path from one step to the next.
class PickaxePathFiller : public Component {
 public:
  std::string pathNormal;
  std::string pathDone;
  List<Handle<Image>> pathImages;

  void Fill(bool isDone);
};

class PickaxeChestsAndPathsFiller : public Component {
 public:
  List<Handle<PickaxeChestFiller>> chests;
  List<Handle<PickaxePathFiller>> paths;

  void Fill(const List<PickaxeStep>& steps, int currentStepIndex);
};

/// The row of steps, and the countdown to the next closed one.
class PickaxeStepsFiller : public PickaxeFillerBase {
 public:
  Handle<PickaxeChestsAndPathsFiller> chestsAndPathsFiller;
  Handle<ui::TimerController> timerControllerStepUnlock;
  Node unlockContainer;

  void TimerStepUnlockEndHandler();

 protected:
  void CustomFill() override;
};

/// "PickaxeBalloonPanel": what a chest holds.
class PickaxeBalloonFiller : public Component {
 public:
  Handle<store::ExtendedPrizeFiller> prizeFiller;

  void Fill(const Ref<PickaxeBalloonContext>& context);
};

/// The bar of matches played towards the step's video.
class PickaxeMatchesDoneFiller : public Component {
 public:
  Handle<Slider> slider;
  List<Node> separators;
  Handle<Text> label;

  void Fill(int matchesRequired, int matchesDone);
};

/// The video's button on the main panel; it opens the video's popup once by itself, the first
/// time enough matches were played.
class PickaxeAdvButtonFiller : public PickaxeFillerBase {
 public:
  Handle<PickaxeMatchesDoneFiller> matchesDoneFiller;

 protected:
  void CustomFill() override;

 private:
  Task<> OpenPopupOnce();
};

/// "PickaxeAdvPopup": pickaxes for a rewarded video, once enough matches were played.
class PickaxeAdvPopupFiller : public Component {
 public:
  static constexpr char ToastMessageKey[] = "Pickaxe_AdvPanel_ToastMessage";
  static constexpr char ToastMessageFallback[] =
      "Play Tresk to fill the bar and get one FREE pickaxe";

  Handle<Text> textPickaxeReward;
  Handle<PickaxeMatchesDoneFiller> matchesDoneFiller;
  Node buttonGradientNormal;
  Node buttonGradientDisabled;

  void Fill(const Ref<PickaxeContext>& context);
  void OnClaim();

 private:
  Task<> Claim();

  bool _canClaimReward = false;
  int _pickaxeReward = 0;
  bool _claiming = false;
};

/// The dig's button at home, counting down to the dig's end.
class PickaxeSpecialEventButtonFiller : public Component,
                                        public events::IUnifiedSpecialEventHomeButton {
 public:
  Handle<ui::TimerController> timerController;
  Handle<ui::TimerTextUpdater> timerTextUpdater;

  void Fill(Ref<events::UnifiedSpecialEvent> evt) override;

 private:
  Task<> FillWhenLoaded();
};

/// "PickaxeMainPanel": the countdown, the door, the steps, the grid and the video's button. It
/// plays a break: the panel takes no taps until the answer, a newly found mineral flies into its
/// socket, and then everything is drawn again.
class PickaxeMainPanelFiller : public Component {
 public:
  static constexpr char TranslationKeyEventEnded[] = "Pickaxe_EventEnd";
  static constexpr char FallbackTextEventEnded[] = "L'evento Trova i Minerali è finito!";

  Handle<PickaxeDoorFiller> doorFiller;
  Handle<PickaxeStepsFiller> stepsFiller;
  Handle<PickaxeGridFiller> gridFiller;
  Handle<PickaxeAdvButtonFiller> advButtonFiller;
  Handle<ui::TimerController> timerControllerEvent;
  Handle<CanvasGroup> canvasGroup;
  Handle<Text> pickaxes;
  /// Where a flying mineral is drawn, above the rest of the panel.
  Node flightLayer;

  void OnEnable() override;
  void OnDisable() override;
  void Fill(const Ref<PickaxeContext>& context);
  void EventTimerEndHandler();
  void BreakBlockStartHandler(const PickaxeVector2& blockPosition);
  void BreakBlockEndHandler(const PickaxeVector2& blockPosition);
  void OpenAdvPopup();

 private:
  Task<> ShowTutorialOnce();
  Task<> LeaveEndedEvent();
  Task<> FinishBreak(PickaxeVector2 blockPosition);
  /// False when the mineral has no picture to fly, or no free socket.
  bool Fly(const PickaxeMineral& mineral, PickaxeVector2 blockPosition);
  void Refresh();
  void SetFrozen(bool frozen);
  void ShowPickaxes();

  Ref<PickaxeContext> _currentPickaxeContext;
  List<PickaxeMineral> _latestFoundMinerals;
  bool _breaking = false;
  bool _refreshed = false;
};

/// The flying pickaxes of a gain.
class PickaxeCurrencyGainAnimation : public ui::CurrencyGainedAnimation {
 public:
  List<Node> images;

 protected:
  void SetupAnimation() override;
};

void InstallPickaxe(AppBuilder& app);

}  // namespace tresk::minigames
