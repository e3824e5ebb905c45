#pragma once

#include <string>

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "platform/engine/scene/component.h"
#include "ui/kit/kit.h"

namespace tresk {
class CanvasGroup;
}
namespace tresk::data {
struct InventoryUpdate;
}
namespace tresk::ui {
class AnimatorProxy;
class TimerController;
}  // namespace tresk::ui

namespace tresk::club_wars {

class MedievalWarCastleFiller;
class MedievalWarMatchOutcomeFiller;
class MedievalWarBombPurchasedFiller;
class MedievalWarDragonSituationalOverlayFiller;
class MedievalWarGemsFiller;
class MedievalWarIntermediatePrizeFiller;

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
  Node rootToAnimate;
  Handle<MedievalWarCastleFiller> lostAnimationCastleTarget;
  List<Node> toEnableIfParticipating;
  List<Node> toDisableIfParticipating;
  Handle<ui::AnimatorProxy> logNotificationIcon;
  Handle<ui::AnimatorProxy> chatNotificationIcon;
  Handle<MedievalWarIntermediatePrizeFiller> intermediatePrizes;
  Handle<Component> lateralScroll;
  Handle<CanvasGroup> dragonShadow;

 private:
  void Updated(const Ref<navigation::IPanelContext>& context);
  std::string SchedulerKey() const;
  void WriteBombs();
  bool GemsActive() const;
  bool Participating() const;
  Task<> StageMatchOutcome();
  Task<> StageDragonOutcome();
  Task<> Dragons();
  Routine OpenWhenFree(std::string panel, bool onlyFromPanel);
  Routine EndOfEvent();

  Ref<MedievalWarContext> _currentContext;
  List<Handle<MedievalWarCastleFiller>> _activeCastles;
  bool _isDragonOverlayOpen = false;
  bool timerRegistered_ = false;
  Subscription inventory_;
};

/// What the player sees of a war that is not theirs to play now: starting, ended, or out of reach.
class MedievalWarVisibilityPanelFiller : public Component {
 public:
  void Fill(Ref<MedievalWarContext> context);

  Handle<Text> message;
  Node eventEnd;
  Node prizesButton;
};

void BuildMedievalWarPanel(Node panel);
void BuildMedievalWarVisibilityPanel(Node panel);
void BuildMedievalWarHomeButton(Node node);

}  // namespace tresk::club_wars
