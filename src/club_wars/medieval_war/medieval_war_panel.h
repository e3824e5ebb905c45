#pragma once

#include <string>

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "events/framework/home_buttons.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/tween/tween.h"
#include "ui/kit/kit.h"

namespace tresk {
class CanvasGroup;
class GridLayoutGroup;
}  // namespace tresk
namespace tresk::data {
struct InventoryUpdate;
}
namespace tresk::ui {
class AnimatorProxy;
class StateHandler;
class TimerController;
}  // namespace tresk::ui

namespace tresk::club_wars {

class MedievalWarCastleFiller;
class MedievalWarMatchOutcomeFiller;
class MedievalWarBombPurchasedFiller;
class MedievalWarDragonSituationalOverlayFiller;
class MedievalWarGemsFiller;
class MedievalWarIntermediatePrizeFiller;
class MedievalWarEventEndPanelFiller;
class MedievalWarLateralScrollFiller;
class MedievalWarSkinUIHandler;

/// The war's home: the round's castles, the player's bombs, the countdown and the dragon. On entry
/// it stages, one at a time, what happened since the player last looked: the last match's shot,
/// the bombs bought, the castles' health and the dragon's comings and goings.
class MedievalWarPanelFiller : public Component {
 public:
  static constexpr char ButtonKey[] = "Notification";
  static constexpr char GemRulesLastOpenDateTimeKey[] = "GemsRulesAutoOpenPrefsKey";

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<MedievalWarContext> context);
  void OnFocus(bool entering);
  void EvaluateOverlays(bool entering);
  Promise<> PlayDragonAnimations();
  void OpenFtue();
  void TryOpenFirstTimeRules();
  void OnMatchOutcomeOverlay();
  void OnDragonMatchOutcomeOverlay();
  void OnBombPurchasedOverlay();
  void NewMessageReceived();
  void OnSchedulerEndHandler(const Ref<navigation::IPanelContext>& context);
  void OnInventoryUpdated(const data::InventoryUpdate& update);
  void OpenStore();
  void OpenInfo();
  void OpenChat();
  void OpenLog();
  void Attack();
  /// A developer's replays of a shot, with no data changed: a hit on the first rival castle with
  /// the shake, and a shot lost.
  void TESTAnimationSuccess();
  void TESTAnimationFailure();

  Handle<ui::TimerController> timerController;
  Handle<Text> bombText;
  Node prizeNoGems;
  Node prizeGems;
  Handle<MedievalWarGemsFiller> medievalWarGemsFiller;
  Handle<MedievalWarCastleFiller> ownCastle;
  List<Handle<MedievalWarCastleFiller>> otherCastles;
  Handle<MedievalWarMatchOutcomeFiller> matchOutcomeOverlay;
  Handle<MedievalWarMatchOutcomeFiller> dragonMatchOutcomeOverlay;
  Handle<MedievalWarBombPurchasedFiller> warBombPurchasedOverlay;
  Handle<MedievalWarDragonSituationalOverlayFiller> dragonSituationalOverlay;
  /// The hill, drawn whole in its room, and its castles' grid.
  Node rootToAnimate;
  Handle<GridLayoutGroup> castleGrid;
  Handle<MedievalWarCastleFiller> lostAnimationCastleTarget;
  List<Node> toEnableIfParticipating;
  List<Node> toDisableIfParticipating;
  Handle<ui::AnimatorProxy> logNotificationIcon;
  Handle<ui::AnimatorProxy> chatNotificationIcon;
  Handle<MedievalWarIntermediatePrizeFiller> intermediatePrizes;
  Handle<MedievalWarLateralScrollFiller> lateralScroll;
  Handle<CanvasGroup> dragonShadow;
  Handle<MedievalWarSkinUIHandler> skin;
  /// The replays' buttons, shown to a developer only.
  Node developerShots;

 private:
  void Updated(const Ref<navigation::IPanelContext>& context);
  std::string SchedulerKey() const;
  void WriteBombs();
  bool GemsActive() const;
  bool Participating() const;
  // The steps of a fill, in their order.
  void CountDownToTheEnd();
  void ReadAgainAsTheWarMoves(const MedievalWarStatus& status);
  /// The shadow of the dragon flying over the hill, gone while the dragon stays at a club.
  void ShadowTheHill(bool dragonAttacking);
  void FillCastles(const MedievalWarContext& context, const std::string& eventId);
  void ShowWhoTakesPart();
  /// A first look at this war takes over what happened before it silently.
  void TakeOverTheFirstLook(const MedievalWarStatus& status, const std::string& eventId);
  /// The marks of news on the chat and the log.
  void MarkTheNews();
  void FillGems(const Ref<MedievalWarContext>& context);
  Task<> StageMatchOutcome();
  /// The fireball from the own castle to the target; a hit moves its bar and shakes the hill.
  Task<> Shot(Handle<MedievalWarCastleFiller> target, bool hit);
  Task<> StageDragonOutcome();
  Task<> Dragons();
  Routine OpenWhenFree(std::string panel, bool onlyFromPanel);
  /// The gems' rules, once the panel is in front again: never over another screen or popup.
  Routine OpenRulesWhenFree();
  Routine EndOfEvent();

  Ref<MedievalWarContext> _currentContext;
  List<Handle<MedievalWarCastleFiller>> _activeCastles;
  bool _isDragonOverlayOpen = false;
  RoutineHandle rulesOpening_;
  bool timerRegistered_ = false;
  Subscription inventory_;
};

/// What the player sees of a war that is not theirs to fight now: why, and until when; after the
/// war, its end and the ladder.
class MedievalWarVisibilityPanelFiller : public Component {
 public:
  enum class MedievalWarState { NoContext = 0, EventBegin = 1, EventEnd = 2 };

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<MedievalWarContext> context);
  void OnFocus(bool entering);
  MedievalWarController& Controller() const { return Shared<MedievalWarController>(); }
  Ref<MedievalWarConfig> Config() const { return CurrentMedievalWarConfig(); }

  Handle<ui::StateHandler> stateHandler;
  Handle<ui::TimerController> beginTimer;
  Handle<ui::TimerController> endTimer;
  /// The same end, for the player whom the end panel shows no countdown (no chest to open): the
  /// screen tells everyone how long it stays.
  Handle<ui::TimerController> showingTimer;
  Handle<Animator> beginPaperAnimator;
  std::string animatorOpenBool = "Visible";
  Node noTeam;
  Node noDivision;
  Node noTeamSize;
  Node regular;
  /// The war is over and the server shows nothing of it any more.
  Node over;
  Node timerStartLabel;
  Node timerEndLabel;
  Node timerObject;
  Handle<Text> labelDNoTeam;
  Handle<Text> labelDNoDivision;
  Handle<Text> labelDNoTeamSize;
  Handle<MedievalWarEventEndPanelFiller> eventEndPanel;
  Handle<MedievalWarIntermediatePrizeFiller> intermediatePrizes;
  Handle<MedievalWarSkinUIHandler> skin;

  MedievalWarState currentState = MedievalWarState::NoContext;

  /// The end timer's end: the war's showing is over while the screen is open.
  void EndTimerEnded();
  /// The begin timer's end: the siege starts, or its play ends, while the screen is open.
  void BeginTimerEnded();

 private:
  void Updated(const Ref<navigation::IPanelContext>& context);
  Task<> ReloadWhenFree();
  /// Once for the weeks' wars that the schedule hands over together, as after a clock moved on.
  Task<> FollowTheNewWar();
  Routine EndOfShowing();

  /// Where the begin timer counts to, and the last of those ends that reloaded the screen.
  DateTime beginTimerEnd_;
  Optional<DateTime> reloadedAt_;
  bool followingTheNewWar_ = false;
};

/// The side banner of the war panel: the boost hours and the dragon about to come, each with its
/// countdown, taking turns when both apply.
class MedievalWarLateralScrollFiller : public Component {
 public:
  void Fill(Ref<MedievalWarContext> context);
  bool Evaluate(const Ref<MedievalWarContext>& ctx) const;
  void AnimateScroll();
  void InitialScrollSetup();
  Ref<MedievalWarConfig> Config() const { return CurrentMedievalWarConfig(); }

  float animationInterval = 5;
  float transitionDuration = 1;
  Handle<ui::AnimatorProxy> animator;
  Handle<CanvasGroup> boostSection;
  Handle<Text> boostMultiplier;
  Handle<Text> boostDescription;
  Handle<ui::TimerController> boostTimer;
  Handle<CanvasGroup> dragonSection;
  /// "The dragon is coming", or, while it rests after a beating, that it moves on.
  Handle<Text> dragonLabel;
  Handle<ui::TimerController> dragonTimer;

 private:
  void ShowOnly(const Handle<CanvasGroup>& shown, const Handle<CanvasGroup>& hidden);
  Tween alternation_;
};

void BuildMedievalWarPanel(Node panel);
void BuildMedievalWarVisibilityPanel(Node panel);
/// Home's button of the war, which shows it ended once the server has settled it, as the war's
/// screens do, also while a clock set back has its window open again.
class MedievalWarHomeButton : public events::UnifiedSpecialEventHomeButton {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<events::UnifiedSpecialEvent> specialEvent) override;
};

void BuildMedievalWarHomeButton(Node node);

}  // namespace tresk::club_wars
