#pragma once

#include "navigation/legacy/animated_nav_panel.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/text/text.h"
#include "ui/counters/stat_value_ui.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk::ui {
class TabsController;
}

namespace tresk::navigation {
class AuthorityRunner;
}

namespace tresk::social {

class AchievementsUI;

inline constexpr char kProfilePanel[] = "ProfilePanel";

/// The statistics tab: wins against matches by mode, scoring by hand, experience and level.
class StatsUI : public Component {
 public:
  void OnEnable() override { FillUI(); }
  void FillUI();
  /// The sticky title takes that of the last section whose middle has passed the top.
  void UpdateTabTitle();
  void OnScrollValueChanged(Vector2 position);

  Node scrollRect;
  Handle<Text> tabTitle;
  List<Handle<Text>> internalTitles;
  Handle<ui::StatValueUI> sp2p, sp4p, spTreskone, spHands, spMatches, spDenari, spPrimiera,
      spSettebello, spTreske, spCards;
  Handle<Text> level;
  Handle<ui::StatValueUI> exp;
  Handle<ui::StatValueUI> mp2p, mp4p, mpTreskone, mpHands, mpMatches, mpDenari, mpPrimiera,
      mpSettebello, mpTreske, mpCards;
};

/// The older tabbed profile screen: statistics and achievements.
class ProfilePanel : public navigation::AnimatedNavPanel {
 public:
  void Awake() override;
  void OnDestroy() override;
  Promise<> OnEnter() override;
  Promise<> OnExit() override;
  void FillUI() override;
  void FillUserInfo();

  Handle<ui::UserInfoPanel> userInfo;
  Handle<ui::TabsController> tabs;
  Handle<StatsUI> stats;
  Handle<AchievementsUI> achievements;
  Handle<Text> qfId;
  Node qfIdContainer;
  Handle<navigation::AuthorityRunner> authorityRunner;

 private:
  void OnEnterPanelHandler();
};

/// A badge that fills itself with the signed-in player once there is one and it shows.
class ProfileButton : public Component {
 public:
  void OnEnable() override { Fill(); }
  void Fill();

  Handle<ui::UserInfoPanel> userInfo;

 private:
  Routine Filling();

  RoutineHandle filling_;
};

void BuildProfilePanel(Node panel);

}  // namespace tresk::social
