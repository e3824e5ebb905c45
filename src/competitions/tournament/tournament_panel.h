#pragma once

#include <string>

#include "competitions/tournament/tournament_records.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Button;
class Image;
class Text;
}  // namespace tresk

namespace tresk::ui {
class AnimatorProxy;
class UserInfoPanel;
}  // namespace tresk::ui

namespace tresk::match {
class JoinOperation;
struct JoinOperationArgs;
}  // namespace tresk::match

namespace tresk::store {
class CurrencyPanel;
}

namespace tresk::competitions {

class TournamentController;
class TournamentIntermediatePrizesFiller;

/// The animated area of the tournament screen, driven by its animator's parameters: the phase in
/// view, and the state of each match ("match_3_lost_idle") on its second layer.
class TournamentAreaController : public Component {
 public:
  enum class MATCHMODE { idle = 1, lost = 2, won = 3, lost_idle = 4, draw = 5, draw_idle = 6 };
  static constexpr char MATCH_ANIMATION_KEY[] = "tournament_{0}_{1}_{2}";

  Handle<ui::AnimatorProxy> anim;

  Promise<> SetCurrentPhaseView(int phase, bool animated);
  Promise<> SetIdleMatch(int n) { return SetMatch(n, MATCHMODE::idle, true); }
  Promise<> SetLostIdleMatch(int n) { return SetMatch(n, MATCHMODE::lost_idle, true); }
  Promise<> SetDrawIdleMatch(int n) { return SetMatch(n, MATCHMODE::draw_idle, true); }
  Promise<> PlayWonAnimation(int n) { return Play(n, MATCHMODE::won, "won"); }
  Promise<> PlayLostAnimation(int n) { return Play(n, MATCHMODE::lost, "lost"); }
  Promise<> PlayDrawAnimation(int n) { return Play(n, MATCHMODE::draw, "lost"); }
  Promise<> SetFinalState();
  Promise<> ResetTournamentAnimations(bool resetTriggers = true, bool resetWon = true);
  void GoToMatchLoop();
  void GoToNoMatch();
  void GoToMatchFound();
  void ResetTriggersMatch();
  void ResetTreeState();
  void ResetPlayerPrefs(bool resetWon);
  static std::string GetPrefKey(int n, std::string_view mode, const std::string& userId);
  static bool WasShown(int n, std::string_view mode, const std::string& userId,
                       const std::string& eventId);
  static std::string getAnimationName(int n, MATCHMODE mode);

 private:
  Promise<> SetMatch(int n, MATCHMODE mode, bool reset);
  Promise<> Play(int n, MATCHMODE mode, std::string_view shownAs);
  Task<> WaitForState(std::string state);
  Task<> WaitForAnimation();
};

/// One phase of the run: its cup and a slot of badges per match, of the opponents beaten there.
class TournamentPhaseFiller : public Component {
 public:
  struct Tournament_ProfilesToFill {
    List<Handle<ui::UserInfoPanel>> profiles;
  };

  Handle<Image> cupIcon;
  Handle<Image> cupIconBaloon;
  List<Tournament_ProfilesToFill> opponents;

  events::PhaseContext* CurrentContext() const { return _currentPhaseContext; }
  void Fill(events::PhaseContext* phaseContext, const std::string& cupIconSprite);
  void FillUserInfo(const events::PhaseContext::Opponent& userInfo,
                    const Tournament_ProfilesToFill& slot);
  Promise<> FillNextOpponent(std::string opponentId);

 private:
  Task<> FillSlot(std::string userId, int slot);

  events::PhaseContext* _currentPhaseContext = nullptr;
  Ref<TournamentStatus> keep_;  // the owner of the phase shown
};

/// The tournament screen, "TournamentPanel": the run as a tree of phases, the table's stakes, the
/// intermediate prizes and the search of the next match. After every drawing it plays the run's
/// change once and opens the popup that follows from it.
class TournamentFiller : public Component {
 public:
  enum class FooterStatus { Idle = 0, CanPlay = 1, Matchmaking = 2, MatchmakingWithAbort = 3 };
  static constexpr char END_EVENT_SCHEDULER_KEY[] = "endEventSchedulerKey";
  static constexpr char TOURNAMENT_TITLE_DEFAULT_KEY[] = "Tournament_Title";

  Handle<TournamentAreaController> areaController;
  List<Handle<TournamentPhaseFiller>> phaseFillers;
  Handle<TournamentIntermediatePrizesFiller> prizesFiller;
  Handle<Text> tournamentTitle;
  Handle<Text> tableFeeLabel;
  Handle<store::CurrencyPanel> tableFeePanel;
  Handle<Text> pointsIndicatorText;
  /// The radio group of the phases: a button named after each, and its mark of the chosen one.
  List<Handle<Button>> phaseButtons;
  List<Node> phaseMarks;
  Node tournamentArea;
  Node noContextArea;
  Node prizeArea;
  Node flag;
  Node blocker;
  Handle<Button> homeButton;
  Handle<Button> infoButton;
  Handle<Button> playButton;
  Node abortButton;
  double firstWaitBeforeTableNavigation = 2.5;
  double secondWaitBeforeTableNavigation = 6;
  bool allowOfflineFallback = true;
  bool showAlwaysAnimations = false;

  void Inject(Container& container) override;
  void OnEnable() override;
  void OnDisable() override;

  void Fill(const Ref<navigation::IPanelContext>& context);
  void MatchmakingButtonOnClick();
  void AbortMatch();
  void OnReloadContextClick();
  void OnBackClicked();
  void OnPhaseClick(const std::string& phaseName) { DoChangePhaseView(phaseName).Forget(); }
  void OnSelectPhase(const std::string& phaseName) {
    SetCurrentPhaseView(phaseName, true).Forget();
  }
  void OnFocus(bool entering);
  void OnUnfocus(bool exiting);
  void StartTournamentMatch();
  Promise<> SetCurrentPhaseView(const std::string& phaseName, bool animated);
  Promise<> DoChangePhaseView(const std::string& phaseName);
  void SetPhaseIndicator(const events::PhaseContext* phase);
  Handle<TournamentPhaseFiller> GetPhaseFiller(const events::PhaseContext* phase) const;
  void SetFooterState(FooterStatus status);
  /// The footer at rest after a drawing, left alone while a search runs.
  void RestingFooter(FooterStatus status);
  /// Whether the active window of the event that the screen shows has ended.
  bool EventOver() const;
  Promise<> SetTournamentStatus();
  double GetAnimationWaitTime() const;
  FooterStatus CurrentFooterStatus() const { return currentFooterStatus; }

 private:
  TournamentController& Controller() const;
  void NoContext();
  void SelectPhaseButton(const std::string& phaseName);
  Task<> DrawStatus();
  Task<> Search();
  Task<> StartMatch();
  Task<> MatchFound(Ref<match::JoinOperation> op, match::JoinOperationArgs args);
  Task<> Reload();
  Task<> ResetHandler(bool restart);
  Task<> AfterDrawing();
  void OnTournamentResetHandler(bool restart) { ResetHandler(restart).Forget(); }
  void OnTournamentMatchFound(Ref<match::JoinOperation> op, match::JoinOperationArgs args);
  void OnTournamentMatchNotFound() {}
  void OnSearchEnded(ErrorPtr error);
  /// Whether the tournament's search runs, or the table of the match that it found is still on
  /// its way: what the screen's search state follows.
  bool SearchRuns() const;
  /// Play again, the blocker and the search's loop gone.
  void GiveBack();
  bool Shown(int n, std::string_view mode) const;
  std::string EventId() const;

  Ref<TournamentContext> _currentContext;
  events::PhaseContext* _currentPhase = nullptr;
  std::string _currentPhaseView;
  bool matchmakingInProgress = false;
  /// The join of the search under way found a match (a developer's instant end finds none).
  bool matchFound = false;
  /// From the match found to the opening of its table, which no drawing of the screen stops.
  bool tableOnItsWay = false;
  FooterStatus currentFooterStatus = FooterStatus::Idle;
};

void BuildTournamentPanel(Node panel);

}  // namespace tresk::competitions
