#pragma once

#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class CanvasGroup;
class Text;
}  // namespace tresk

namespace tresk::home {

/// The chooser's switch of the club championship's multiplier: 1, 3 or 5 times the stake, the win
/// and the division points at the championship's tables. It shows only to a member of a club that
/// plays the championship now, and never with an invited friend.
class ClubDivisionChampionshipMultiplierFiller : public Component {
 public:
  static constexpr int kMultipliers[] = {1, 3, 5};
  static constexpr const char* kFtueStep = "CHAMPIONSHIP_MULTIPLIER_FTUE_00";

  void Fill(Ref<navigation::IPanelContext> context);
  /// The chooser's context changed: only whether the switch shows.
  void UpdateContext(Ref<navigation::IPanelContext> context);
  bool SetMultiplierContainerActive(Ref<navigation::IPanelContext> context);
  static int CurrentMultiplier();
  void SwitchMultiplier();
  void OnScrollStart();
  void OnScrollEnd();
  void StartFtue();
  void OnEnable() override;
  int GetNextMultiplier();
  void UpdateMultiplierLabel();

  Handle<CanvasGroup> canvasGroup;
  Node multiplierContainer;
  Handle<Text> multiplierLabel;
  Node raycastBlocker;
  Handle<CanvasGroup> ftueBalloonCanvasGroup;
  float ftueBalloonFadeDuration = 0.3F;
  float ftueBalloonOpenDuration = 3;
  float scrollFadeDuration = 0.5F;

 private:
  Routine Ftue();

  int multiplierIndex_ = 0;
  bool ftueWaiting_ = false;
};

}  // namespace tresk::home
