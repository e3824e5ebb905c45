#pragma once

#include "club_wars/intermediate_prizes/intermediate_prize_screens.h"
#include "club_wars/team_war/team_war_controller.h"
#include "club_wars/team_war/team_war_widgets.h"
#include "events/framework/home_buttons.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"

namespace tresk {
class Button;
class Text;
}  // namespace tresk
namespace tresk::ui {
class StateHandler;
class TimerController;
}  // namespace tresk::ui

namespace tresk::club_wars {

/// A ladder of the team war's intermediate prizes, of the running or of the ended event. It
/// unlocks its paid prizes when the paid-track popup that it opened sells the track.
class TeamWarIntermediatePrizeFiller : public Component {
 public:
  void Fill(Ref<TeamWarContext> context);
  void Show(bool show) { GetNode().SetActive(show); }
  void RestartPrizes();
  void OpenPaidTrack();

  Handle<IntermediatePrizeDrawer> drawer;
  Node paidTrackButton;
};

/// The team war's panel: the battle of the two ships while a war runs, else a scene with a
/// countdown, a message and one button. After each drawing it opens the overlay that the war's
/// state calls for.
class TeamWarPanelFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void StartMatch();
  void StartMatchMaking();
  void OpenLeaderboard();
  void NavigateToTeam();
  /// The end of the scene's countdown: the war reads again, so that the panel moves on to what
  /// follows (the war begun, the war ended, the next war) rather than standing at zero.
  void CountdownEnded();
  static int CalculateCurrentResult(int us, int them);

  Handle<ui::StateHandler> stateHandler;
  Handle<Text> teamWarTitle;
  Handle<Text> teamWarDescription;
  Handle<ui::TimerController> visibilityTimer;
  /// The end that the countdown runs to, and the last one after which the war was read again.
  DateTime countingTo;
  DateTime readAgainAfter = DateTime::MinValue();
  Handle<Text> noBattleTimerLabel;
  Handle<Text> noBattleLabel;
  Handle<tresk::Button> noBattleButton;
  Handle<Text> noBattleButtonLabel;
  List<Handle<TeamWarPirateController>> noBattlePirates;
  Handle<TeamWarIslandController> islandNoBattleController;
  Handle<TeamWarIslandController> islandController;
  Handle<TeamWarShipController> shipUs;
  Handle<TeamWarShipController> shipThem;
  Handle<TeamWarScoreInfoFiller> scoreInfoFiller;
  Handle<TeamWarCannonController> cannonController;
  Handle<TeamWarBalloonFiller> balloonFiller;
  Handle<Text> tableFee;
  Node tableFeePanel;
  /// The war bombs that a match at the war table takes besides its fee, where it takes any.
  Handle<Text> tableBombs;
  Node tableBombsPanel;
  Node excludedContainer;
  /// While the server still looks for the rival: what the sea is waiting for.
  Node matchmakingContainer;
  Handle<TeamWarPirateController> matchmakingPirate;
  Node bottomInfoContainer;
  Handle<tresk::Button> playTresk;
  Handle<TeamWarIntermediatePrizeFiller> activeIntermediatePrizeFiller;
  Handle<TeamWarIntermediatePrizeFiller> endIntermediatePrizeFiller;

 private:
  /// Only while the panel shows: a hidden one is filled again when it is entered.
  void Updated(const Ref<navigation::IPanelContext>& context);
  void FillBattleActive(const Ref<TeamWarContext>& ctx);
  void FillNoBattle(const Ref<TeamWarContext>& ctx, const events::UnifiedSpecialEvent& event);
  void SetNoBattleButton(const char* key, void (TeamWarPanelFiller::*action)());
  Task<> HandleOverlaysWhenUnlocked(Ref<TeamWarContext> ctx, bool battle);
  void HandleOverlays(const Ref<TeamWarContext>& ctx);
  Task<> OpenBombsInfo();
  Task<> Search();

  bool endWarOverlayAlreadyShown_ = false;
  /// The fills so far, each of which asks for the overlays.
  int overlaysAsked_ = 0;
};

void BuildTeamWarPanel(Node panel);
/// Home's button of the war, which shows it ended once the server has settled it, as the war's
/// panel does, also while a clock set back has its window open again.
class TeamWarHomeButton : public events::UnifiedSpecialEventHomeButton {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<events::UnifiedSpecialEvent> specialEvent) override;

 private:
  Task<> AskServer();

  bool asking_ = false;
};

void BuildTeamWarHomeButton(Node node);
void BuildTeamWarIntermediatePrizesPopup(Node popup);

}  // namespace tresk::club_wars
