#include "club_wars/team_war/team_war_panel.h"

#include "club_wars/team_war/team_war_overlays.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "navigation/tutorials/multi_scene_tutorial.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/animation/state_handler.h"
#include "ui/format/formatter.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

TeamWarController& Controller() { return Shared<TeamWarController>(); }

DateTime UtcNow() { return ui::AppClock()->UtcNow(); }

void ConnectionError() { kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE"); }

void SetText(const Handle<Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

/// Whether the balance covers the price; if not, the player is told so.
bool Affords(const data::TreskUser& user, const data::Currency& price) {
  if (user.GetUserCurrency(price).value >= price.value) return true;
  if (price.type == data::CurrencyType::Coins || price.type == data::CurrencyType::Tokens) {
    user.CheckCurrency(price, true);
  } else {
    kit::ShowToast("NotEnoughCurrency", "FONDI INSUFFICIENTI");
  }
  return false;
}

/// The war bombs that a match at the table takes, when it takes any.
Optional<data::Currency> BombsOf(const Ref<data::TableConfig>& table) {
  if (!table) return {};
  const auto bombs = table->BombTableCost();
  if (!bombs || bombs->value <= 0) return {};
  return bombs;
}

}  // namespace

// The ladder.

void TeamWarIntermediatePrizeFiller::Fill(Ref<TeamWarContext> context) {
  if (!drawer) return;
  FillWarLadder(*drawer, Controller(), context ? &context->status.intermediatePrizes : nullptr,
                paidTrackButton);
  // Nothing to buy there, as after the end of a war in which the player reached no prize: the
  // button that opens the track goes too.
  if (paidTrackButton && context && !context->status.SellsPaidTrack()) {
    paidTrackButton.SetActive(false);
  }
}

void TeamWarIntermediatePrizeFiller::RestartPrizes() {
  RestartWarLadder(Controller(), kTeamWarAwarenessPopup);
}

void TeamWarIntermediatePrizeFiller::OpenPaidTrack() {
  ServiceLocator::Navigator()->Open(kTeamWarIntermediatePrizesPopup).Forget();
  StartRoutine(
      FollowPaidTrackPopup(*this, drawer, &TeamWarIntermediatePrizesPopupFiller::OnIAPBought));
}

// The panel.

// The controller hears the pushes that tell of the war's changes, and tells the war it loads then.
void TeamWarPanelFiller::OnEnable() {
  Controller().onContextUpdated.Subscribe(this, &TeamWarPanelFiller::Updated);
}

void TeamWarPanelFiller::OnDisable() { Controller().onContextUpdated.Unsubscribe(*this); }

void TeamWarPanelFiller::Updated(const Ref<navigation::IPanelContext>& context) {
  // Also while it comes in: a newer war than the one that its entering asked.
  const auto navigator = ServiceLocator::Navigator();
  if (navigator && navigator->IsOpenOrOpening(kTeamWarPanel)) Fill(context);
}

void TeamWarPanelFiller::CountdownEnded() {
  // An end already past when drawn, with nothing after it, ends again at every drawing.
  if (readAgainAfter == countingTo) return;
  readAgainAfter = countingTo;
  Controller().ForceReloadContext().Forget();
}

int TeamWarPanelFiller::CalculateCurrentResult(int us, int them) {
  return us > them ? 1 : us < them ? -1 : 0;
}

void TeamWarPanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  Show(excludedContainer, false);
  Show(bottomInfoContainer, false);
  const auto ctx = context.As<TeamWarContext>();
  auto& controller = Controller();
  const auto log = ServiceLocator::Log();
  if (!ctx) {
    log->Error("[TeamWarPanelFiller] NO CONTEXT");
    stateHandler->SetState("NoContext");
  } else {
    const auto config = controller.Config();
    SetText(teamWarTitle, config ? config->TeamWarTitle() : std::string());
    if (!controller.CurrentEvent) {
      log->Error("[TeamWarPanelFiller] NO EVENT");
      stateHandler->SetState("NoContext");
    } else if (controller.EventIsActive()) {
      if (ctx->status.currentWar.valid) {
        FillBattleActive(ctx);
        stateHandler->SetState("BattleActive");
      } else {
        FillNoBattle(ctx, *controller.CurrentEvent);
        stateHandler->SetState("NoBattle");
      }
    } else if (controller.EventIsVisible() || controller.EventIsGone()) {
      FillNoBattle(ctx, *controller.CurrentEvent);
      stateHandler->SetState("NoBattle");
    } else {
      log->Error("[TeamWarPanelFiller] NO WINDOW");
      stateHandler->SetState("NoContext");
    }
  }
  const auto user = data::CurrentUser();
  if (user && user->HasTeam() && user->Team().Division() == "division3" &&
      !controller.WarBombInfoSeen()) {
    OpenBombsInfo().Forget();
  }
}

Task<> TeamWarPanelFiller::OpenBombsInfo() {
  co_await Delay(2.0f);
  co_await Settled(ServiceLocator::Navigator()->Open("MedievalWarBombsInfoPopup"));
}

void TeamWarPanelFiller::FillBattleActive(const Ref<TeamWarContext>& ctx) {
  auto& controller = Controller();
  const auto& status = ctx->status;
  const bool running = status.WarInProgress();
  const auto table = controller.TeamWarTable();
  const auto prizes = status.intermediatePrizes.intermediatePrizes;
  const auto bombs = BombsOf(table);
  if (running) {
    const int result = CalculateCurrentResult(status.teamUsScore, status.teamThemScore);
    shipUs->Fill(status, status.teamUs, status.teamUsScore, result, true);
    shipThem->Fill(status, status.teamThem, status.teamThemScore, result, false);
    cannonController->Fill(status);
    // Without a war table for the player's league there is no fee to show, nor a match to play.
    Show(tableFeePanel, static_cast<bool>(table));
    if (table && tableFee)
      tableFee->SetText(ui::CoreMotraFormatter::FormatNumber(table->fee.value));
    if (bombs && tableBombs)
      tableBombs->SetText(ui::CoreMotraFormatter::FormatNumber(bombs->value));
    scoreInfoFiller->Fill(status.IsBoosterTime(UtcNow()), status.currentWar.boostTime,
                          status.currentWar.boostMultiplier,
                          controller.GetPlayerScore(data::CurrentUserId()),
                          status.playerRedeemThresold);
    balloonFiller->Fill(status.Prize());
    Show(excludedContainer, status.playerExcluded);
    if (activeIntermediatePrizeFiller && !prizes.IsEmpty())
      activeIntermediatePrizeFiller->Fill(ctx);
    // The battle against the rival is the enemy ship seen today.
    TeamWarAuthority::SetShipAuthoritySeen(true);
  }
  Show(matchmakingContainer, status.Matchmaking());
  if (status.Matchmaking() && matchmakingPirate) matchmakingPirate->SearchWar();
  shipUs->Show(running);
  shipThem->Show(running);
  balloonFiller->GetNode().SetActive(running);
  Show(tableFeePanel, running && table);
  Show(tableBombsPanel, running && bombs);
  scoreInfoFiller->Show(running);
  cannonController->Show(running);
  if (activeIntermediatePrizeFiller) {
    activeIntermediatePrizeFiller->Show(running && !prizes.IsEmpty());
  }
  if (playTresk) {
    playTresk->GetNode().SetActive(running && table);
    playTresk->SetInteractable(!status.playerExcluded);
  }
  Show(bottomInfoContainer, true);
  HandleOverlaysWhenUnlocked(ctx, running).Forget();
}

void TeamWarPanelFiller::SetNoBattleButton(const char* key, void (TeamWarPanelFiller::*action)()) {
  noBattleButton->GetNode().SetActive(true);
  SetText(noBattleButtonLabel, Localization::Text(key));
  noBattleButton->onClick.Subscribe(this, action);
}

void TeamWarPanelFiller::FillNoBattle(const Ref<TeamWarContext>& ctx,
                                      const events::UnifiedSpecialEvent& event) {
  noBattleButton->onClick.Clear();
  Show(bottomInfoContainer, false);
  if (playTresk) playTresk->GetNode().SetActive(false);
  if (endIntermediatePrizeFiller) endIntermediatePrizeFiller->Show(false);
  const auto& status = ctx->status;
  // The war is running when the server says so as well as its window: a war that the server has
  // settled, its window open again by a clock set back, is ended, and nothing of it can be played.
  const bool active = Controller().EventIsActive();
  DateTime until;
  if (active) {
    SetText(noBattleTimerLabel,
            Localization::TextOr("TeamWar_NoBattle_TimerLabel", "Termina tra:"));
    until = event.ActiveWindow().End();
  } else if (status.WarStatus() == events::EventStatus::NotStarted) {
    SetText(noBattleTimerLabel,
            Localization::TextOr("TeamWar_NoBattle_TimerLabel_Start", "Inizia tra:"));
    until = event.ActiveWindow().Start();
  } else {
    SetText(noBattleTimerLabel,
            Localization::TextOr("TeamWar_NoBattle_TimerLabel_End", "Visibile per:"));
    until = event.VisibleWindow().End();
  }
  if (visibilityTimer) {
    visibilityTimer->OnEndTimer.Unsubscribe(this);
    countingTo = until.ToUniversalTime();
    visibilityTimer->Initialize(until.ToUniversalTime(), {}, true);
    visibilityTimer->StartTimer();
    visibilityTimer->OnEndTimer.Subscribe(this, &TeamWarPanelFiller::CountdownEnded);
  }
  // A war that the server no longer shows has nothing left to count down to, nor prizes to show.
  const bool gone = Controller().EventIsGone();
  if (noBattleTimerLabel) noBattleTimerLabel->GetNode().Parent().SetActive(!gone);
  const auto user = data::CurrentUser();
  if (!user || !user->HasTeam()) {
    SetText(teamWarDescription, Localization::Text("TeamWar_NoBattle_NoTeamLabel"));
    SetNoBattleButton("TeamWar_NoBattle_NoTeamButton", &TeamWarPanelFiller::NavigateToTeam);
    noBattleButton->SetInteractable(true);
    return;
  }
  // So is one that the server no longer shows at all.
  const bool ended = status.WarStatus() == events::EventStatus::Ended || gone;
  if (active) {
    SetNoBattleButton("TeamWar_NoBattle_NotValidButton", &TeamWarPanelFiller::StartMatchMaking);
    for (const auto& pirate : noBattlePirates) {
      if (pirate) pirate->SearchWar();
    }
  } else if (ended && (!status.usLeaderboard.IsEmpty() || !status.themLeaderboard.IsEmpty())) {
    SetNoBattleButton("TeamWar_Leaderboard", &TeamWarPanelFiller::OpenLeaderboard);
  } else {
    noBattleButton->GetNode().SetActive(false);
  }
  const auto config = Controller().Config();
  SetText(teamWarDescription, status.teamValid && config
                                  ? config->TeamWarDescription()
                                  : Localization::Text("TeamWar_NoBattle_NotValidLabel"));
  noBattleButton->SetInteractable(status.teamValid);
  if (ended) {
    SetText(teamWarDescription, Localization::Text("TeamWar_endEvent_Message"));
    const bool ladder = !gone && !status.intermediatePrizes.intermediatePrizes.IsEmpty();
    if (endIntermediatePrizeFiller) {
      if (ladder) endIntermediatePrizeFiller->Fill(ctx);
      endIntermediatePrizeFiller->Show(ladder);
    }
  }
  HandleOverlaysWhenUnlocked(ctx, false).Forget();
}

Task<> TeamWarPanelFiller::HandleOverlaysWhenUnlocked(Ref<TeamWarContext> ctx, bool battle) {
  const auto navigator = ServiceLocator::Navigator();
  const int asked = ++overlaysAsked_;
  co_await navigator->WaitUntilUnlocked();
  // Only the last fill opens what the war calls for, and a panel filled as it left opens nothing
  // over what came after it.
  if (asked != overlaysAsked_ || !navigator->IsOpen(kTeamWarPanel)) co_return;
  // The rival was found while the search showed: the search is over.
  if (!ctx->status.Matchmaking() && navigator->IsOpen(kTeamWarMatchmakingOverlay)) {
    co_await Settled(navigator->BackFrom(kTeamWarMatchmakingOverlay));
    co_await navigator->WaitUntilUnlocked();
  }
  // A first look at a running war is the tutorial's, and opens no overlay.
  const auto& tutorial = Controller().interactiveTutorialController;
  if (battle && tutorial && tutorial->CanShow() && !tutorial->IsRunning) {
    tutorial->StartTutorial();
    co_return;
  }
  HandleOverlays(ctx);
}

void TeamWarPanelFiller::HandleOverlays(const Ref<TeamWarContext>& ctx) {
  auto& controller = Controller();
  const auto& status = ctx->status;
  const auto navigator = ServiceLocator::Navigator();
  const auto& previous = status.previousWar;
  const auto user = data::CurrentUser();
  // A player without a club has only the way to the clubs.
  if (!user || !user->HasTeam()) return;
  if (controller.EventIsActive()) {
    if (status.Matchmaking()) {
      if (!navigator->IsOpen(kTeamWarMatchmakingOverlay)) {
        navigator->Open(kTeamWarMatchmakingOverlay, ctx).Forget();
      }
      return;
    }
    if (status.HasLastMatchInfo() && status.LastMatchId() != controller.LastMatchIdSeen()) {
      navigator->Open(kTeamWarEndMatchOverlay, ctx).Forget();
      return;
    }
    if (!previous.valid) return;
    // A lost war whose consolation has been taken has nothing left to tell or to claim, though
    // its player scored nothing in it: its card came when it was taken.
    if (!previous.excluded && previous.result < 0 && previous.notified) return;
    if (previous.excluded || previous.playerScore < 1) {
      if (previous.instanceId == controller.LastExcludedSeen()) return;
      controller.SetLastExcludedSeen(previous.instanceId);
      navigator->Open(kTeamWarEndWarOverlay, ctx).Forget();
      return;
    }
    if (status.ShouldRedeem() || status.ShouldBeNotified()) {
      navigator->Open(kTeamWarEndWarOverlay, ctx).Forget();
    }
    return;
  }
  if (controller.EventIsEnded() && previous.valid && !endWarOverlayAlreadyShown_) {
    // A lost war whose consolation has been taken has nothing left to tell or to claim.
    if (previous.result < 0 && previous.notified) return;
    // So is one that nobody scored in: its card tells it once.
    if (previous.redeemed || previous.excluded || status.WarNoResult()) {
      if (previous.instanceId == controller.LastInstanceSeen()) return;
      controller.SetLastInstanceSeen(previous.instanceId);
    }
    navigator->Open(kTeamWarEndWarOverlay, ctx).Forget();
    endWarOverlayAlreadyShown_ = true;
  }
}

void TeamWarPanelFiller::StartMatch() {
  const auto table = Controller().TeamWarTable();
  const auto user = data::CurrentUser();
  if (!table || !user) return;
  if (!Affords(*user, table->bet)) return;
  if (!Affords(*user, table->fee)) return;
  // War bombs are sold in the wars' own bomb store, which the general store does not list: the
  // player is told that the match's bombs are short, and finds them there.
  if (const auto bombs = BombsOf(table); bombs && !Affords(*user, *bombs)) {
    ServiceLocator::Navigator()->Open("MedievalWarStorePanel").Forget();
    return;
  }
  Controller().JoinRoom();
}

void TeamWarPanelFiller::StartMatchMaking() { Search().Forget(); }

Task<> TeamWarPanelFiller::Search() {
  const auto found = co_await Settled(Controller().SearchWar());
  if (!found) {
    ConnectionError();
    co_return;
  }
  if (found.Value()) Controller().ForceReloadContext().Forget();
}

void TeamWarPanelFiller::OpenLeaderboard() {
  ServiceLocator::Navigator()->Open(kTeamWarLeaderboardPanel).Forget();
}

void TeamWarPanelFiller::NavigateToTeam() {
  ServiceLocator::Navigator()->Open("TeamMainPanel").Forget();
}

void TeamWarHomeButton::OnEnable() {
  Controller().onContextUpdated.Subscribe(
      this, [this](const Ref<navigation::IPanelContext>&) { UpdateStatus(); });
}

void TeamWarHomeButton::OnDisable() { Controller().onContextUpdated.Unsubscribe(*this); }

void TeamWarHomeButton::Fill(Ref<events::UnifiedSpecialEvent> specialEvent) {
  using events::EventStatus;
  // What the server has told of the war, when it has: a war that it has settled is over, whatever
  // the window says.
  const auto& context = Controller().cachedContext;
  const bool running =
      specialEvent->GetEventStatus(ui::AppClock()->UtcNow()) == EventStatus::Active;
  // A war that the server has settled, or no longer shows, is over.
  const auto onServer = context ? context->status.WarStatus() : EventStatus::Active;
  FillFollowingServer(specialEvent,
                      onServer == EventStatus::Ended || onServer == EventStatus::NoEvent);
  // Until the server has told, the button has the window alone to go by: it asks, sharing the load
  // of the war's context that runs, and the war's screen then opens on what came.
  if (running && !context) AskServer().Forget();
}

Task<> TeamWarHomeButton::AskServer() {
  if (asking_) co_return;
  asking_ = true;
  const auto answer = co_await Settled(Controller().GetContext());
  asking_ = false;
  if (answer && Controller().cachedContext) UpdateStatus();
}

}  // namespace tresk::club_wars
