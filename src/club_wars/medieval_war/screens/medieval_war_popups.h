#pragma once

#include <cstdint>
#include <string>

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "ui/kit/piece.h"

namespace tresk {
class Animator;
class Text;
}  // namespace tresk
namespace tresk::ui {
class AnimatorProxy;
class TimerController;
}  // namespace tresk::ui
namespace tresk::support {
class INotification;
class INotificationListElement;
}  // namespace tresk::support

namespace tresk::club_wars {

/// The parchment of a war popup: a column "Scroll" of `card` that unrolls from the top while the
/// bool "open" of `animator` is set, and rolls up when it is cleared. It starts rolled up.
kit::Box ParchmentScroll(Node card, Handle<ui::AnimatorProxy>& animator);
inline constexpr char kParchmentOpen[] = "open";

inline constexpr char kMedievalWarAwarenessPopup[] = "MedievalWarAwarenessPopup";
inline constexpr char kMedievalWarBroadcastPopup[] = "MedievalWarBroadcastPopup";

/// A server broadcast that gives free war bombs, and coins or tokens, with the notification that
/// carries it.
struct MedievalWarBroadcastContext : RefCounted, navigation::IPanelContext {
  MedievalWarBroadcastContent broadcast;
  /// The inbox row that opened it, which the popup never touches.
  support::INotificationListElement* listElement = nullptr;
  Ref<support::INotification> notification;
};

/// The broadcast's scroll: its prizes and the button that redeems them, once at a time.
class MedievalWarBroadcastFiller : public Component {
 public:
  static constexpr char kPrizeType[] = "broadcastNotificationReward";

  void Fill(Ref<MedievalWarBroadcastContext> context);
  void RedeemReward();
  void ToggleScroll(bool open);
  void CloseScroll();

  Handle<Animator> animator;
  Handle<Text> title;
  Handle<Text> content;
  Handle<Text> buttonLabel;
  /// Shows the redeem's wait.
  Node redeemButton;
  Node coinsContainer;
  Handle<Text> coinsValue;
  Node tokensContainer;
  Handle<Text> tokensValue;
  Node bombsContainer;
  Handle<Text> bombsValue;

  bool redeeming = false;
  std::string rewardId;
  Ref<MedievalWarBroadcastContext> currentContext;

 private:
  Routine OpenWhenFree();
  Routine Close();
  Task<> Redeem();
  Task<> RedeemAndTell();
};

/// Warns that the war is about to end before the ladder is restarted late, and still restarts it.
class MedievalWarAwarenessPopupFiller : public Component {
 public:
  void Fill();
  void RestartPrizes();

  Handle<ui::TimerController> timer;

 private:
  Task<> Restart();
};

/// Invites the player into the running war, from home.
class MedievalWarCallToArmsPopupFiller : public Component {
 public:
  void Fill();
  void ToggleScroll(bool open);
  void CloseScroll();
  void OnClick_GotoEvent();
  void OnClick_Later();

  Handle<Animator> animator;

 private:
  Routine Close();
};

void BuildMedievalWarBroadcastPopup(Node popup);
void BuildMedievalWarAwarenessPopup(Node popup);
void BuildMedievalWarCallToArmsPopup(Node popup);

}  // namespace tresk::club_wars
