#include "competitions/tournament/tournament_panel.h"

#include "cloud/users/user_data_manager.h"
#include "competitions/tournament/tournament_controller.h"
#include "competitions/tournament/tournament_prizes.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "match/join/join_operation.h"
#include "match/join/join_room_controller.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/currency/currency_panel.h"
#include "store/prizes/chest/chest_panel.h"
#include "ui/animation/animator_proxy.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"
#include "ui/time/scheduler.h"

namespace tresk::competitions {
namespace {

constexpr double kStateWaitSeconds = 0.1;
constexpr int kStateWaitSteps = 60;  // never longer than six seconds
/// How long a found match's table waits for its opponent's profile, which the tree then goes
/// without.
constexpr double kOpponentWaitSeconds = 3;

const char* ModeName(TournamentAreaController::MATCHMODE mode) {
  using M = TournamentAreaController::MATCHMODE;
  switch (mode) {
    case M::idle:
      return "idle";
    case M::lost:
      return "lost";
    case M::won:
      return "won";
    case M::lost_idle:
      return "lost_idle";
    case M::draw:
      return "draw";
    case M::draw_idle:
      return "draw_idle";
  }
  return "idle";
}

std::string EventIdNow() {
  const auto controller = ServiceLocator::TournamentController();
  return controller ? controller->EventId() : std::string();
}

void ConnectionError() { kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE..."); }

/// Opens the popup of the run's state, unless it shows already or another screen is opening: a
/// drawing that follows another finds its popup there. The final chest, which the redeem popup
/// gives way to and whose redeem draws the run anew, keeps its prizes on show until the player
/// takes them: the popup follows once the chest has closed onto this screen.
Task<> OpenOnce(std::string popup) {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || navigator->IsOpen(popup)) co_return;
  co_await navigator->WaitUntilUnlocked();
  while (navigator->IsOpenOrOpening(store::kChestRedeemPanel)) {
    co_await navigator->WaitUntilUnlocked();
  }
  if (navigator->IsOpenOrOpening(popup) || !navigator->IsOpen(kTournamentPanel)) co_return;
  co_await Settled(navigator->Open(popup));
}

}  // namespace

// The area.

Promise<> TournamentAreaController::SetCurrentPhaseView(int phase, bool animated) {
  ResetTriggersMatch();
  anim->SetInteger("phase", phase);
  anim->SetBool("animated", animated);
  anim->SetTrigger("transition");
  if (!GetNode().ActiveInHierarchy()) return Promise<>::Fulfilled();
  return Promise<>(WaitForAnimation());
}

Task<> TournamentAreaController::WaitForAnimation() {
  for (int step = 0; step < kStateWaitSteps; ++step) {
    co_await Delay(kStateWaitSeconds);
    if (!anim->animator || anim->animator->IsFinished(0)) co_return;
  }
}

Task<> TournamentAreaController::WaitForState(std::string state) {
  for (int step = 0; step < kStateWaitSteps; ++step) {
    co_await Delay(kStateWaitSeconds);
    if (!anim->animator || !GetNode().ActiveInHierarchy()) co_return;
    const auto info = anim->animator->CurrentState(1);
    if (!anim->animator->IsInTransition(1) && info.IsName(state) && info.normalizedTime >= 1) {
      co_return;
    }
  }
}

Promise<> TournamentAreaController::SetMatch(int n, MATCHMODE mode, bool reset) {
  if (reset) ResetTournamentAnimations();
  anim->SetInteger("match_mode", static_cast<int>(mode));
  anim->SetInteger("match_num", n);
  anim->SetTrigger("match_trigger");
  return Promise<>(WaitForState(getAnimationName(n, mode)));
}

Promise<> TournamentAreaController::Play(int n, MATCHMODE mode, std::string_view shownAs) {
  ResetTriggersMatch();
  anim->SetInteger("match_mode", static_cast<int>(mode));
  anim->SetInteger("match_num", n);
  anim->SetTrigger("match_trigger");
  SelectablePrefs::SetString(GetPrefKey(n, shownAs, navigation::CurrentUserId()), EventIdNow());
  return Promise<>(WaitForState(getAnimationName(n, mode)));
}

Promise<> TournamentAreaController::SetFinalState() {
  ResetTournamentAnimations();
  const auto config = TournamentStatus::Config();
  SelectablePrefs::SetString(
      GetPrefKey(config ? config->TotalMatches() : 0, "won", navigation::CurrentUserId()),
      EventIdNow());
  anim->SetTrigger("FinalState");
  return Promise<>::Fulfilled();
}

Promise<> TournamentAreaController::ResetTournamentAnimations(bool, bool) {
  ResetTriggersMatch();
  anim->SetTrigger("restart");
  return Promise<>::Fulfilled();
}

void TournamentAreaController::GoToMatchLoop() { anim->SetTrigger("searchMatch"); }
void TournamentAreaController::GoToNoMatch() { anim->SetTrigger("noMatch"); }
void TournamentAreaController::GoToMatchFound() { anim->SetTrigger("matchFound"); }

void TournamentAreaController::ResetTriggersMatch() {
  anim->ResetTrigger("noMatch");
  anim->ResetTrigger("searchMatch");
}

void TournamentAreaController::ResetTreeState() {
  ResetTriggersMatch();
  anim->SetInteger("phase", -1);
  anim->SetBool("animated", false);
  anim->SetTrigger("restart");
  anim->SetTrigger("transition");
}

void TournamentAreaController::ResetPlayerPrefs(bool resetWon) {
  const auto config = TournamentStatus::Config();
  const std::string userId = navigation::CurrentUserId();
  for (int n = 1; config && n <= config->TotalMatches(); ++n) {
    SelectablePrefs::DeleteKey(GetPrefKey(n, "lost", userId));
    if (resetWon) SelectablePrefs::DeleteKey(GetPrefKey(n, "won", userId));
  }
}

std::string TournamentAreaController::GetPrefKey(int n, std::string_view mode,
                                                 const std::string& userId) {
  return Format(MATCH_ANIMATION_KEY, n, mode, userId);
}

bool TournamentAreaController::WasShown(int n, std::string_view mode, const std::string& userId,
                                        const std::string& eventId) {
  return SelectablePrefs::GetString(GetPrefKey(n, mode, userId), "") == eventId;
}

std::string TournamentAreaController::getAnimationName(int n, MATCHMODE mode) {
  return Format("match_{0}_{1}", n, ModeName(mode));
}

// A phase.

void TournamentPhaseFiller::Fill(events::PhaseContext* phaseContext,
                                 const std::string& cupIconSprite) {
  if (!phaseContext || cupIconSprite.empty()) {
    ServiceLocator::Log()->Error("NO CONTEXT");
    return;
  }
  _currentPhaseContext = phaseContext;
  if (cupIcon) cupIcon->SetSprite(cupIconSprite);
  if (cupIconBaloon) cupIconBaloon->SetSprite(cupIconSprite);
  for (int i = 0; i < phaseContext->encountered.Count() && i < opponents.Count(); ++i) {
    FillUserInfo(phaseContext->encountered[i], opponents[i]);
  }
}

void TournamentPhaseFiller::FillUserInfo(const events::PhaseContext::Opponent& userInfo,
                                         const Tournament_ProfilesToFill& slot) {
  if (userInfo.id.empty()) return;
  const int index =
      opponents.FindIndex([&](const Tournament_ProfilesToFill& each) { return &each == &slot; });
  if (index >= 0) FillSlot(userInfo.id, index).Forget();
}

Promise<> TournamentPhaseFiller::FillNextOpponent(std::string opponentId) {
  const int slot = _currentPhaseContext ? _currentPhaseContext->encountered.Count() : 0;
  if (slot >= opponents.Count()) return Promise<>::Fulfilled();
  return Promise<>(FillSlot(std::move(opponentId), slot));
}

Task<> TournamentPhaseFiller::FillSlot(std::string userId, int slot) {
  try {
    const auto user = co_await ServiceLocator::UserDataManager()->GetUser(userId);
    for (const auto& badge : opponents[slot].profiles) {
      if (badge) badge->Fill(user);
    }
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

// The screen.

TournamentController& TournamentFiller::Controller() const {
  return *ServiceLocator::TournamentController();
}

void TournamentFiller::Inject(Container&) {}

void TournamentFiller::OnEnable() {
  auto& controller = Controller();
  controller.OnTournamentReset.Subscribe(this, &TournamentFiller::OnTournamentResetHandler);
  controller.OnContextDataChange.Subscribe(this, &TournamentFiller::Fill);
  controller.OnTournamentMatchFound.Subscribe(this, &TournamentFiller::OnTournamentMatchFound);
  controller.OnTournamentMatchNotFound.Subscribe(this,
                                                 &TournamentFiller::OnTournamentMatchNotFound);
  controller.OnStartMatchmakingApproved.Subscribe(this, &TournamentFiller::StartTournamentMatch);
  controller.OnSearchEnded.Subscribe(this, &TournamentFiller::OnSearchEnded);
}

void TournamentFiller::OnDisable() {
  auto& controller = Controller();
  controller.OnTournamentReset.Unsubscribe(this, &TournamentFiller::OnTournamentResetHandler);
  controller.OnContextDataChange.Unsubscribe(this, &TournamentFiller::Fill);
  controller.OnTournamentMatchFound.Unsubscribe(this, &TournamentFiller::OnTournamentMatchFound);
  controller.OnTournamentMatchNotFound.Unsubscribe(this,
                                                   &TournamentFiller::OnTournamentMatchNotFound);
  controller.OnStartMatchmakingApproved.Unsubscribe(this, &TournamentFiller::StartTournamentMatch);
  controller.OnSearchEnded.Unsubscribe(this, &TournamentFiller::OnSearchEnded);
}

std::string TournamentFiller::EventId() const { return Controller().EventId(); }

void TournamentFiller::NoContext() {
  ServiceLocator::Log()->Error("TournamentFiller no context");
  SetFooterState(FooterStatus::Idle);
  noContextArea.SetActive(true);
  tournamentArea.SetActive(false);
  flag.SetActive(false);
  prizeArea.SetActive(false);
  if (tournamentTitle) {
    tournamentTitle->SetText(Localization::TextOr(TOURNAMENT_TITLE_DEFAULT_KEY, "Torneo di Tresk"));
  }
}

void TournamentFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  const auto tournament = context.As<TournamentContext>();
  if (!tournament || !tournament->status) return NoContext();
  try {
    // A search under way, or the table of a match found on its way, outlives a drawing: the
    // screen keeps showing it, and Play must not start a second search meanwhile.
    const bool searching = SearchRuns();
    matchmakingInProgress = searching;
    blocker.SetActive(searching);
    _currentContext = tournament;
    auto& status = *tournament->status;
    _currentPhase = status.CurrentPhase();
    flag.SetActive(true);
    prizeArea.SetActive(true);
    if (!searching) {
      // A lost or drawn run is stopped on the server: no frame offers its Play before the drawing.
      SetFooterState(status.DrawLast() || status.LostLast() ? FooterStatus::Idle
                                                            : FooterStatus::CanPlay);
    } else if (currentFooterStatus != FooterStatus::Matchmaking &&
               currentFooterStatus != FooterStatus::MatchmakingWithAbort) {
      SetFooterState(FooterStatus::Matchmaking);
      Search().Forget();
    }
    if (prizesFiller) prizesFiller->Fill(context, Controller());

    if (tournamentTitle) {
      const auto own = Localization::Find(status.Title());
      tournamentTitle->SetText(own ? *own
                                   : Localization::TextOr(TOURNAMENT_TITLE_DEFAULT_KEY, "Torneo"));
    }
    const auto table = Controller().TournamentTable();
    const bool free = status.NextFree();
    if (tableFeePanel) tableFeePanel->GetNode().SetActive(!free);
    if (tableFeeLabel) {
      tableFeeLabel->SetText(free ? Localization::TextOr("Tournament_PlayFree", "Gioca Gratis")
                                  : Localization::TextOr("Tournament_PlayNow", "Gioca:"));
    }
    if (table && !free && tableFeePanel) tableFeePanel->SetCurrency(table->bet);
    if (pointsIndicatorText && table) {
      pointsIndicatorText->SetText(
          table->pointsToWin < 1
              ? Localization::TextOr("Tournament_PointsIndicator_Rapid", "Partita:\nRapida")
              : Format(Culture::Current(),
                       Localization::TextOr("Tournament_PointsIndicator_Points",
                                            "Partita:\n{0} punti"),
                       table->pointsToWin));
    }
    auto& phases = status.PhaseContexts();
    for (int i = 0; i < phases.Count() && i < phaseFillers.Count(); ++i) {
      if (phaseFillers[i]) phaseFillers[i]->Fill(&phases[i], tournament->cupIcon);
    }
    tournamentArea.SetActive(true);
    noContextArea.SetActive(false);

    if (const auto scheduler = ServiceLocator::Scheduler()) {
      scheduler->Unschedule(END_EVENT_SCHEDULER_KEY);
      const auto event = Controller().CurrentEvent;
      if (event) {
        scheduler->At(event->ActiveWindow().End().ToUniversalTime(),
                      Action<>(this, [this] { SetFooterState(FooterStatus::Idle); }),
                      END_EVENT_SCHEDULER_KEY, true);
      }
    }
    AfterDrawing().Forget();
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    NoContext();
  }
}

Task<> TournamentFiller::AfterDrawing() {
  if (const auto navigator = ServiceLocator::Navigator()) co_await navigator->WaitUntilUnlocked();
  co_await SetTournamentStatus();
}

bool TournamentFiller::EventOver() const {
  const auto event = Controller().CurrentEvent;
  return event && ui::AppClock()->UtcNow() >= event->ActiveWindow().End().ToUniversalTime();
}

void TournamentFiller::RestingFooter(FooterStatus status) {
  // The run's sequence drawn during a search leaves that search's footer alone.
  if (!matchmakingInProgress) SetFooterState(status);
}

void TournamentFiller::SetFooterState(FooterStatus status) {
  // Once the event is over its matches can no longer be played, also after a drawing of the run.
  if (status == FooterStatus::CanPlay && EventOver()) status = FooterStatus::Idle;
  // Set on the buttons whatever the last state was: a screen built anew starts Idle, with its
  // buttons as they were built, Play live.
  currentFooterStatus = status;
  const bool calm = status == FooterStatus::Idle || status == FooterStatus::CanPlay;
  if (homeButton) homeButton->SetInteractable(calm);
  if (infoButton) infoButton->SetInteractable(calm);
  if (playButton) playButton->SetInteractable(status == FooterStatus::CanPlay);
  // Stop takes the place of Play, whose label it would cut short beside it.
  const bool abort = status == FooterStatus::MatchmakingWithAbort;
  if (playButton) playButton->GetNode().SetActive(!abort);
  abortButton.SetActive(abort);
}

bool TournamentFiller::Shown(int n, std::string_view mode) const {
  return !showAlwaysAnimations &&
         TournamentAreaController::WasShown(n, mode, navigation::CurrentUserId(), EventId());
}

Promise<> TournamentFiller::SetTournamentStatus() { return Promise<>(DrawStatus()); }

Task<> TournamentFiller::DrawStatus() {
  if (!_currentContext || !_currentContext->status || !areaController) co_return;
  const auto context = _currentContext;
  auto& status = *context->status;
  const int n = status.MatchPlayed();
  if (!status.DrawLast() && !status.LostLast() && !status.Completed() && status.Won() < 1) {
    RestingFooter(FooterStatus::CanPlay);
    co_await areaController->SetIdleMatch(n + 1);
    co_return;
  }
  RestingFooter(FooterStatus::Idle);
  co_await areaController->ResetTournamentAnimations();
  try {
    if (status.DrawLast() || status.LostLast()) {
      if (!Shown(n, "lost")) {
        co_await (status.DrawLast() ? areaController->PlayDrawAnimation(n)
                                    : areaController->PlayLostAnimation(n));
      } else {
        co_await (status.DrawLast() ? areaController->SetDrawIdleMatch(n)
                                    : areaController->SetLostIdleMatch(n));
      }
      co_await OpenOnce(kTournamentLostLastPopup);
    } else if (status.Completed()) {
      if (status.Redeemed() || Shown(n, "won")) {
        co_await areaController->SetFinalState();
      } else {
        co_await areaController->PlayWonAnimation(n);
      }
      co_await OpenOnce(kTournamentRedeemPopup);
    } else if (Shown(n, "won")) {
      if (_currentPhase) co_await SetCurrentPhaseView(_currentPhase->name, false);
      co_await areaController->SetIdleMatch(n + 1);
    } else if (status.Won() % 2 == 1) {
      co_await areaController->PlayWonAnimation(n);
      co_await areaController->SetIdleMatch(n + 1);
    } else {
      if (const auto previous = status.PreviousPhase()) {
        co_await SetCurrentPhaseView(previous->name, false);
      }
      co_await areaController->PlayWonAnimation(n);
      if (_currentPhase) co_await SetCurrentPhaseView(_currentPhase->name, true);
      co_await areaController->SetIdleMatch(n + 1);
    }
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
  // A lost or drawn run stays stopped on the server until a continue or a restart goes through,
  // and its match would be refused: Play comes back with the run drawn again after one.
  RestingFooter(status.DrawLast() || status.LostLast() ? FooterStatus::Idle
                                                       : FooterStatus::CanPlay);
}

Promise<> TournamentFiller::SetCurrentPhaseView(const std::string& phaseName, bool animated) {
  if (phaseName.empty() || !_currentContext || !_currentContext->status) {
    return Promise<>::Rejected(InvalidOperationError("No context"));
  }
  const auto& phases = _currentContext->status->PhaseContexts();
  const int index =
      phases.FindIndex([&](const events::PhaseContext& phase) { return phase.name == phaseName; });
  _currentPhaseView = phaseName;
  return areaController->SetCurrentPhaseView(index, animated);
}

void TournamentFiller::SelectPhaseButton(const std::string& phaseName) {
  for (int i = 0; i < phaseButtons.Count() && i < phaseMarks.Count(); ++i) {
    phaseMarks[i].SetActive(phaseButtons[i] && phaseButtons[i]->GetNode().Name() == phaseName);
  }
}

Promise<> TournamentFiller::DoChangePhaseView(const std::string& phaseName) {
  SelectPhaseButton(phaseName);
  return SetCurrentPhaseView(phaseName, true);
}

void TournamentFiller::SetPhaseIndicator(const events::PhaseContext* phase) {
  if (!phase) return;
  SelectPhaseButton(phase->name);
  SetCurrentPhaseView(phase->name, false).Forget();
}

Handle<TournamentPhaseFiller> TournamentFiller::GetPhaseFiller(
    const events::PhaseContext* phase) const {
  if (!phase) return {};
  for (const auto& filler : phaseFillers) {
    if (filler && filler->CurrentContext() && filler->CurrentContext()->name == phase->name) {
      return filler;
    }
  }
  return {};
}

void TournamentFiller::MatchmakingButtonOnClick() {
  const auto event = Controller().CurrentEvent;
  const auto config = TournamentController::Config();
  if (event && config) {
    const DateTime end = event->ActiveWindow().End().ToUniversalTime();
    if (ui::AppClock()->UtcNow() >= end - config->AboutToEndTimespan()) {
      ServiceLocator::Navigator()->Open(kTournamentAboutToEndPopup).Forget();
      return;
    }
  }
  StartTournamentMatch();
}

void TournamentFiller::StartTournamentMatch() { StartMatch().Forget(); }

Task<> TournamentFiller::StartMatch() {
  if (matchmakingInProgress || !_currentContext) co_return;
  if (_currentPhase && _currentPhaseView != _currentPhase->name) {
    co_await DoChangePhaseView(_currentPhase->name);
  }
  const auto table = Controller().TournamentTable();
  const auto user = data::CurrentUser();
  if (!table || !user) co_return;
  if (!_currentContext->status->NextFree()) {
    for (const data::Currency& price : {table->bet, table->fee}) {
      if (user->GetUserCurrency(price.type).value >= price.value) continue;
      if (price.type == data::CurrencyType::Coins || price.type == data::CurrencyType::Tokens) {
        user->CheckCurrency(price, true);
      } else {
        kit::ShowToast("NotEnoughCurrency", "FONDI INSUFFICIENTI");
      }
      co_return;
    }
  }
  matchmakingInProgress = true;
  matchFound = false;
  SetFooterState(FooterStatus::Matchmaking);
  blocker.SetActive(true);
  Search().Forget();
  areaController->GoToMatchLoop();
  const auto search = co_await Settled(Controller().StartMatchMaking(allowOfflineFallback));
  // The table opens once the match is found. A screen in sight has heard the search's end from
  // the controller already; one left meanwhile, or a search refused before it began, ends here. A
  // screen built anew in this one's place heard it.
  if ((search && matchFound) || !Handle<TournamentFiller>(this)) co_return;
  OnSearchEnded(search ? ErrorPtr() : search.Error());
}

// A join that ends without a match, as a developer's instant end does, leaves the screen to play
// the next match; one that the search found holds it until its table opens.
void TournamentFiller::OnSearchEnded(ErrorPtr error) {
  if (!matchmakingInProgress || SearchRuns()) return;
  GiveBack();
  // A join refused as busy leaves another search going on: no connection error.
  if (error && !error.As<CancelledError>() && !error.As<match::JoinBusyError>()) ConnectionError();
}

bool TournamentFiller::SearchRuns() const {
  if (Controller().Searching()) return true;
  const auto joins = ServiceLocator::JoinRoomController();
  return tableOnItsWay && joins && joins->IsJoining();
}

void TournamentFiller::GiveBack() {
  matchmakingInProgress = false;
  tableOnItsWay = false;
  if (areaController) areaController->GoToNoMatch();
  SetFooterState(FooterStatus::CanPlay);
  blocker.SetActive(false);
}

/// After ten seconds of search the abort button shows.
Task<> TournamentFiller::Search() {
  co_await Delay(10);
  if (matchmakingInProgress && currentFooterStatus == FooterStatus::Matchmaking) {
    SetFooterState(FooterStatus::MatchmakingWithAbort);
  }
}

// Stop calls off the join under way. Once the search is over, the start of its match is on its way
// to the server and cannot be called back: Stop goes, and the screen goes on showing the search,
// Back refused, until that start's answer opens the table or its failure gives Play back, so that
// no table opens later over a screen the player went on to. A screen that missed the end of its
// search stops showing it, so that Stop is never a button that does nothing.
void TournamentFiller::AbortMatch() {
  if (Controller().AbortMatchMaking()) return;
  if (SearchRuns()) return SetFooterState(FooterStatus::Matchmaking);
  GiveBack();
}

// Only the tournament's own join finds its matches, each confirmed and paid by then: one is taken
// even when the screen, drawn again during the search (left and entered, say), no longer shows it.
void TournamentFiller::OnTournamentMatchFound(Ref<match::JoinOperation> op,
                                              match::JoinOperationArgs args) {
  matchmakingInProgress = true;
  matchFound = true;
  tableOnItsWay = true;
  blocker.SetActive(true);
  MatchFound(std::move(op), std::move(args)).Forget();
}

Task<> TournamentFiller::MatchFound(Ref<match::JoinOperation> op, match::JoinOperationArgs args) {
  SetFooterState(FooterStatus::Matchmaking);
  try {
    const auto filler = GetPhaseFiller(_currentPhase);
    const std::string me = navigation::CurrentUserId();
    // The opponent's profile is kept, a bot's made from what the table seats it with, so that the
    // tree shows whom the run has beaten by picture and name: a bot has no profile to fetch by its
    // id alone. A person's is their own, not one made up as a bot's, which has no picture.
    if (op) {
      for (const auto& player : op->Players) {
        if (!player || player->UserId == me) continue;
        const auto kept =
            co_await Settled(ServiceLocator::UserDataManager()->GetUser(player).Timeout(
                ServiceLocator::PromiseTimer()->WaitFor(kOpponentWaitSeconds)));
        if (!kept) ServiceLocator::Log()->Warning("[Tournament] {0}", kept.Error().Message());
        break;
      }
    }
    const std::string opponent = op ? TournamentController::GetOpponentId(*op, me) : std::string();
    if (filler) co_await filler->FillNextOpponent(opponent);
    areaController->GoToMatchFound();
    co_await Delay(GetAnimationWaitTime());
  } catch (...) {
    // The table opens all the same: the match has been confirmed.
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
  const auto opened = co_await Settled(TournamentController::OpenTable(args));
  tableOnItsWay = false;
  matchmakingInProgress = false;
  if (opened) co_return;
  // The navigator has logged why: the screen is given back, and the player told.
  areaController->GoToNoMatch();
  SetFooterState(FooterStatus::CanPlay);
  blocker.SetActive(false);
  kit::ShowToast("JoinRoomError", "QUALCOSA E' ANDATO STORTO...");
}

double TournamentFiller::GetAnimationWaitTime() const {
  const int next =
      _currentContext && _currentContext->status ? _currentContext->status->NextMatchToPlay() : 1;
  return next % 2 != 0 ? firstWaitBeforeTableNavigation : secondWaitBeforeTableNavigation;
}

Task<> TournamentFiller::ResetHandler(bool restart) {
  if (!areaController || !_currentContext || !_currentContext->status) co_return;
  areaController->ResetPlayerPrefs(restart);
  auto& status = *_currentContext->status;
  if (restart) {
    auto& phases = status.PhaseContexts();
    if (!phases.IsEmpty()) co_await DoChangePhaseView(phases[0].name);
  } else {
    const auto current = status.CurrentPhase();
    // Not a fault: every continue comes this way.
    ServiceLocator::Log()->Debug("TOURNAMENT RESET HANDLER WITH CURRENT PHASE {0}",
                                 current ? current->name : std::string());
    if (current && current->name != _currentPhaseView) co_await DoChangePhaseView(current->name);
  }
  co_await areaController->SetIdleMatch(status.CurrentMatchNumber());
}

void TournamentFiller::OnReloadContextClick() { Reload().Forget(); }

Task<> TournamentFiller::Reload() {
  const LoadingCover cover;
  try {
    Controller().InvalidateCachedContext();
    const auto context = co_await Controller().GetContext({});
    Fill(context);
    SetPhaseIndicator(_currentPhase);
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

void TournamentFiller::OnBackClicked() {
  if (matchmakingInProgress && SearchRuns()) return;
  if (matchmakingInProgress) GiveBack();
  ServiceLocator::Navigator()->Back().Forget();
}

void TournamentFiller::OnFocus(bool entering) {
  if (entering) SetPhaseIndicator(_currentPhase);
}

void TournamentFiller::OnUnfocus(bool exiting) {
  if (exiting && areaController) areaController->ResetTreeState();
}

}  // namespace tresk::competitions
