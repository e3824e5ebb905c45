/*
 * Fills the leagues' screens (the week's group, its rules, the crest strip, home's button and the
 * points badge) from two shared objects. LeaguesManager holds the ladder and tells when a load of
 * it ends; LeaguesPanelController holds the player's group and answers for its age. Panels get
 * their group as the context of Fill, while the strip and home's button read the shared objects
 * again whenever an event tells them to. A context that is null or of another type counts as no
 * group: the group panel then stays as it was and the rules offer a reload. Subscriptions made in
 * OnEnable are cancelled in OnDisable.
 */
#include "competitions/leagues/leagues_panel.h"

#include "cloud/i_user_manager.h"
#include "competitions/leagues/elite_league_continue_popup.h"
#include "competitions/leagues/league_conditions.h"
#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/league_leaderboard.h"
#include "competitions/leagues/league_points.h"
#include "competitions/leagues/leagues_manager.h"
#include "competitions/leagues/leagues_panel_controller.h"
#include "competitions/round_tournament/round_tournament.h"
#include "data/config/records/league_config.h"
#include "data/config/tresk_config.h"
#include "data/services/notification_hooks.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/format/formatter.h"
#include "ui/time/date_range.h"
#include "ui/time/scheduler.h"

namespace tresk::competitions {
namespace {

// Longest wait for the group in Reload; past it the load counts as failed and the rules return
// with their reload button.
constexpr float kReloadSeconds = 30;

LeaguesPanelController& Controller() { return Shared<LeaguesPanelController>(); }

// The end goes through LastDayOf here as in the rules' date line, so both screens name the same
// last day.
std::string Dates(const LeagueRoundInfo& info) {
  return Format("{0:dd/MM} - {1:dd/MM}", info.active.Start(), ui::LastDayOf(info.active.End()));
}

/// The tutorial, from the join version that the league configuration names: whether it was still
/// to come as the group opened. Its showing marks it seen at once, so this is asked before.
bool ShowTutorial(const Handle<LeagueTutorial>& tutorial) {
  // Without a tutorial nothing is to come, so the elite popup is not held back.
  if (!tutorial) return false;
  const auto config = data::RemoteConfig()->SyncLeagueConfig();
  // A missing configuration or an empty version leaves the component's own minimalVersion in
  // force. It is set before Offered and Show, so that both go by the same version.
  if (config && !config->tutorialMinimalVersion.empty()) {
    tutorial->minimalVersion = config->tutorialMinimalVersion;
  }
  const bool toCome = tutorial->Offered();
  tutorial->Show();
  return toCome;
}

/// The top league's round, told once a calendar week over its group, when no tutorial stands there.
void OfferTheEliteRound(const LeaguesPanelContext& leagues, bool tutorialToCome) {
  auto& ladder = Shared<LeaguesManager>();
  // Leagues() throws while no ladder has been read, so HasLeagues must be asked before the next
  // line.
  if (!leagues.RoundInfo || !ladder.HasLeagues()) return;
  // Index -1 asks for the top of the ladder; a round in a lower league ends here.
  if (leagues.RoundInfo->league != ladder.Leagues().GetByIndex(-1, {}, false)) return;
  if (tutorialToCome || !EliteLeagueContinuePopup::Due()) return;
  // A refresh can re-enter the leagues' screen beneath open popups, so this one may already be
  // standing above the group.
  if (ServiceLocator::Navigator()->IsOpen(kEliteLeagueContinuePopup)) return;
  auto parameters = MakeRef<EliteLeagueContinuePopup::Parameters>();
  parameters->roundInfo = leagues.RoundInfo;
  parameters->leaderboard = leagues.OwnRow();
  navigation::OpenOnceIn(kEliteLeagueContinuePopup,
                         MakeRef<navigation::NavigationParametersWrapper>(std::move(parameters)))
      .Forget();
}

// Takes finished text, already localized and formatted, and skips a label that the panel does not
// have.
void SetRule(const Handle<Text>& text, const std::string& value) {
  if (text) text->SetText(Text::Literal(value));
}

}  // namespace

// The group.

void LeaguesPanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto leagues = context.As<LeaguesPanelContext>();
  if (!leagues) return;
  // The controller leaves RoundInfo empty when the leaderboard is empty; the date label then keeps
  // the text it had.
  roundInfo = leagues->RoundInfo;
  if (dates && roundInfo) dates->SetText(Text::Literal(Dates(*roundInfo)));
  SetupBoosters(leagues->BoosterPopupEnabled);
  if (leaderboard) {
    // Set ahead of Fill, so that the reload it brings about finds the flag.
    leaderboard->centerAfterReload = true;
    leaderboard->Fill(context);
  }
  if (roundTournament) roundTournament->EnterLeaguePanel(context);
  // The argument is evaluated first: the tutorial is shown, and its earlier state returned, before
  // the elite round is considered.
  OfferTheEliteRound(*leagues, ShowTutorial(tutorial));
}

// The two lists are opposites: what belongs to the popup is active exactly when what replaces it
// is not.
void LeaguesPanelFiller::SetupBoosters(bool popupEnabled) {
  for (const Node& node : boosterPopupEnabled) node.SetActive(popupEnabled);
  for (const Node& node : boosterPopupDisabled) node.SetActive(!popupEnabled);
}

// Any snap empties the label, whichever index it lands on.
void LeaguesPanelFiller::OnChampionButtonSnap(int) {
  if (roundsPlayedInLeague) roundsPlayedInLeague->SetText({});
}

// Only names the booster. The controller opens the booster popup when the configuration enables
// it, and otherwise goes on to the purchase, which it refuses to a player who already has a
// booster.
void LeaguesPanelFiller::OnGuaranteeClicked() {
  Controller().OnBoosterClicked(Shared<LeagueBoosterShortCodes>().GuaranteePurchasing());
}

void LeaguesPanelFiller::OnPromotionClicked() {
  Controller().OnBoosterClicked(Shared<LeagueBoosterShortCodes>().PromotionPurchasing());
}

// Hands over the cached group, so the rules speak of the round just seen without another load. The
// multi panel is already open at this point, hence the forced re-entry.
void LeaguesPanelFiller::OpenRules() {
  ServiceLocator::Navigator()
      ->Open(kLeaguesMultiPanel,
             MakeRef<navigation::MultiPanelContext>(kLeaguesInfoPanel,
                                                    Controller().cachedLeguesPanelContext),
             {.forceReenterPanel = true})
      .Forget();
}

// The rules.

void LeaguesInfoPanelFiller::OnEnable() {
  // Runs at once when the ladder is ready, otherwise at the end of a load. That end may be a
  // failure, which FillLeaguesInfoElements meets with its own IsReady check.
  loaded_ =
      Shared<LeaguesManager>().FollowLeaguesDataLoaded(this, [this] { FillLeaguesInfoElements(); });
}

void LeaguesInfoPanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto leagues = context.As<LeaguesPanelContext>();
  const auto own = leagues ? leagues->OwnRow() : Optional<TreskLeagueLeaderboardEntry>();
  const auto user = data::CurrentUser();
  // One text serves both layouts: tablesRule in the full rules, tablesRule2 in the ladder view.
  const std::string tables =
      user && user->IsCurrenciesUser ? "Leagues_RuleTablesN" : "Leagues_RuleTables";
  const std::string tablesText = Localization::TextOr(
      tables,
      "LE MONETE VINTE NELLA SEZIONE\nALLENAMENTO E NELLE PARTITE SU INVITO NON VERRANNO "
      "CONSIDERATE.");
  // The same bar as in the controller's DoGetContext: a score of 12 gives the full rules, while a
  // score of 0, no own row or no round gives the ladder.
  if (leagues && leagues->RoundInfo && own && own->score > 0) {
    const auto& round = *leagues->RoundInfo;
    if (info) info.SetActive(true);
    if (noMatches) noMatches.SetActive(false);
    SetRule(dateRule, Format(Localization::TextOr("Leagues_RuleDates",
                                                  "OGNI GIRONE HA DURATA SETTIMANALE.\nGIRONE "
                                                  "ATTUALE: {0:dd/MM} - {1:dd/MM}"),
                             round.active.Start(), ui::LastDayOf(round.active.End())));
    SetRule(infoRule, Localization::TextOr(
                          "Leagues_RuleInfo",
                          "SALI DI LEGA PER OTTENERE PREMI PIU' RICCHI!\nLE PRIME POSIZIONI SONO "
                          "PROMOSSE ALLA LEGA SUCCESSIVA,\nLE ULTIME POSIZIONI SONO RETROCESSE "
                          "ALLA LEGA PRECEDENTE."));
    SetRule(playersRule,
            Localization::TextOr("Leagues_RuleRounds",
                                 "I GIOCATORI SONO DIVISI IN PIÙ GIRONI.\nOGNI SETTIMANA I GIRONI "
                                 "VENGONO\nRIMESCOLATI E DIVISI IN MODO CASUALE."));
    SetRule(scoreRule,
            Localization::TextOr(
                "Leagues_RuleScore",
                "I punti vengono calcolati sommando tutte le monete vinte in partita, quelle "
                "ottenute cucinando ricette dello street food, o tramite le streak di premi dei "
                "tornei e della battaglia dei pirati."));
    SetRule(prizesRule, Format(Localization::TextOr("Leagues_RulePrizes",
                                                    "I PRIMI {0} GIOCATORI DI OGNI GIRONE\nVINCONO "
                                                    "UN PREMIO IN GETTONI."),
                               round.prizesCount));
    SetRule(tablesRule, tablesText);
    SetRule(boosterRule, Localization::TextOr("Leagues_RuleBooster",
                                              "GARANZIA PROMOZIONE:\nTI PERMETTE DI AVANZARE DI "
                                              "LEGA CON QUALSIASI PUNTEGGIO. LO SAPRAI SOLO TU."));
    SetRule(grantedRule,
            Localization::TextOr("Leagues_RuleGranted",
                                 "GARANZIA LEGA:\n TI GARANTISCE DI NON RETROCEDERE ALLA LEGA "
                                 "PRECEDENTE. POTRAI COMUNQUE AVANZARE.\nLO SAPRAI SOLO TU."));
    return;
  }
  if (noMatches) noMatches.SetActive(true);
  if (info) info.SetActive(false);
  SetRule(tablesRule2, tablesText);
  FillLeaguesInfoElements();
  // The overlay is for a group that could not be loaded. A player who merely has no points has a
  // context, and so nothing to reload.
  SetReloadOverlayEnabled(!leagues);
  if (leagues) ShowTutorial(tutorial);
}

// Reached from Fill and from the ladder's load event, in either order. The flag is set only after
// the rows are built, so a call that comes too early leaves the work to the next one, and a later
// call adds no second set of rows.
void LeaguesInfoPanelFiller::FillLeaguesInfoElements() {
  auto& manager = Shared<LeaguesManager>();
  if (leaguesFilled || !manager.IsReady() || !leagueElementContainer || !leagueInfoPrefab) return;
  int index = 0;
  for (const auto& league : manager.Leagues().AllLeagues()) {
    const Node row = Instantiate(leagueInfoPrefab, leagueElementContainer);
    if (const auto element = row.Get<LeagueInfoElement>()) element->Fill(league.league, index);
    ++index;
  }
  leaguesFilled = true;
}

// Puts the button and spinner back to rest as well, since Reload swaps them and returns here
// through Fill when it fails.
void LeaguesInfoPanelFiller::SetReloadOverlayEnabled(bool enabled) {
  if (reloadButton) reloadButton.SetActive(true);
  if (reloadSpinner) reloadSpinner.SetActive(false);
  if (reloadOverlay) reloadOverlay.SetActive(enabled);
}

void LeaguesInfoPanelFiller::ReloadContext() { Reload().Forget(); }

// Waits for the first of three: the group, the time limit, or ExitPane. Success reopens the multi
// panel; the other two end in Fill with no context.
Task<> LeaguesInfoPanelFiller::Reload() {
  if (reloadButton) reloadButton.SetActive(false);
  if (reloadSpinner) reloadSpinner.SetActive(true);
  cancelReload_ = PromiseResolutionSource<>();
  // Taken before the wait, because ExitPane empties cancelReload_ while the load is still in
  // flight.
  const auto cancel = cancelReload_->Promise();
  auto& controller = Controller();
  // Without this LoadLeaderboard would answer from its cache. It also keeps an older load still in
  // flight from storing its group.
  controller.InvalidateCachedContext();
  // Settled turns a failure into an empty answer, so the lines below run in either case.
  const auto answer =
      co_await Settled(controller.LoadLeaderboard()
                           .Timeout(ServiceLocator::PromiseTimer()->WaitFor(kReloadSeconds))
                           .Timeout(cancel));
  cancelReload_ = {};
  if (answer) {
    // Opened without a context, so that the controller chooses between group and rules by the
    // player's score.
    co_await ServiceLocator::Navigator()->Open(kLeaguesMultiPanel, {.forceReenterPanel = true});
    co_return;
  }
  Fill({});
}

void LeaguesInfoPanelFiller::ExitPane() {
  // The Back button's: a reload in flight ends, and the player goes back all the same.
  if (cancelReload_) cancelReload_->Fulfill();
  // Emptied so that a second tap finds no source to fulfil again.
  cancelReload_ = {};
  navigation::GoesBack()();
}

void LeaguesInfoPanelFiller::PlayNow() { navigation::OpenOnceIn("ChooseTablePanel").Forget(); }

// The crests.

void LeagueChampionsCrestsScroller::Awake() {
  // A list set on the component wins; otherwise the one on the same node is used. The source is
  // attached here so that it is in place before OnEnable asks for a reload.
  if (!scroller) scroller = GetNode().Get<ListView>();
  if (scroller) scroller->SetSource(this);
}

void LeagueChampionsCrestsScroller::OnEnable() {
  loaded_ = Shared<LeaguesManager>().FollowLeaguesDataLoaded(this, [this] {
    if (!scroller) return;
    // The reload comes first, since centring needs the cells of the ladder just loaded.
    scroller->ReloadData(0);
    CenterOnCurrentLeague();
  });
}

int LeagueChampionsCrestsScroller::GetNumberOfCells(ListView&) {
  auto& manager = Shared<LeaguesManager>();
  // Zero cells until the ladder is ready, so that the list has no reason to call GetCellView,
  // where Leagues() could throw.
  return manager.IsReady() ? manager.Leagues().GetLength({}, false) : 0;
}

Handle<ListCell> LeagueChampionsCrestsScroller::GetCellView(ListView& list, int dataIndex) {
  const auto view = list.GetCellView<LeagueChampionElement>(cell);
  if (!view) return view;
  // Turns a position in the strip into a league; CenterOnCurrentLeague goes the other way with
  // FindIndex. Both, and the cell count, pass the same filter arguments and must keep doing so, or
  // positions would no longer match.
  const int league = Shared<LeaguesManager>().Leagues().GetByIndex(dataIndex, {}, false);
  const auto user = data::CurrentUser();
  view->Fill(league, user && user->League().CurrentLeague() == league);
  // A reused cell keeps one opener.
  view->opener.Cancel();
  view->opener = view->onLeagueCrestClicked.Subscribe(
      this, [](int shown) { Controller().OpenChampionsPopup(shown); });
  return view;
}

void LeagueChampionsCrestsScroller::CenterOnCurrentLeague() {
  auto& manager = Shared<LeaguesManager>();
  const auto user = data::CurrentUser();
  if (!scroller || !manager.IsReady() || !user) return;
  const int index = manager.Leagues().FindIndex(user->League().CurrentLeague(), {}, false);
  // A player in a league that is not shown stays at the start of the strip.
  if (index < 0) return;
  // Half of the strip meets half of the cell: in a strip 600 wide, a cell of 150 comes to rest
  // with its near edge at 225. The snap waits for the animation to finish.
  scroller->JumpToDataIndex(index, {.scrollerOffset = 0.5f,
                                    .cellOffset = 0.5f,
                                    .seconds = animationTime,
                                    .onComplete = {this, [this] { scroller->Snap(); }}});
}

void LeagueChampionElement::Fill(int league, bool isCurrent) {
  // Kept for the tap, so a reused cell reports the league it shows now.
  currentLeague = league;
  if (const auto name = leagueName.As<LeagueNameText>()) name->SetLeague(league);
  if (const auto image = crest.As<LeagueCrestInstantiator>()) {
    image->SetLeague(league);
    // Named by its league, as the cells of the strip are reused for others.
    image->GetNode().SetName(Format("Crest{0}", league));
  }
  if (current) current.SetActive(isCurrent);
}

void LeagueChampionElement::LeagueCrestClicked() { onLeagueCrestClicked.Raise(currentLeague); }

// Home.

void Home_LeagueButtonFiller::OnEnable() {
  if (const auto users = ServiceLocator::UserManager()) {
    userChanged_ = users->OnUserChanged.Subscribe(this, [this](const auto&) { Fill(); });
    gsDone_ = users->OnGSDone.Subscribe(this, [this] { Fill(); });
  }
  if (const auto hooks = Services::GetIfRegistered<data::ITreskNotificationHook>()) {
    hooks_ = hooks->OnNotificationHookUpdated.Subscribe(this, [this] { Fill(); });
  }
  loaded_ = Shared<LeaguesManager>().FollowLeaguesDataLoaded(this, [this] { Fill(); });
  // Needed even after the subscription above, which calls back at once only if the ladder is
  // ready; until then this sets the button's visibility.
  Fill();
  AskAgain().Forget();
}

// The scheduled wake is dropped along with the subscriptions, or it would still ask for a group
// while the button is off.
void Home_LeagueButtonFiller::OnDisable() {
  loaded_.Cancel();
  userChanged_.Cancel();
  gsDone_.Cancel();
  hooks_.Cancel();
  if (const auto scheduler = ServiceLocator::Scheduler()) {
    scheduler->Unschedule(this, &Home_LeagueButtonFiller::OnRoundEnded);
  }
}

// Enabling and a round's end can overlap; the second caller leaves, and the first fills for both.
// A failed request is settled, so asking_ is cleared all the same. The controller loads only when
// the kept figure is out of date.
Task<> Home_LeagueButtonFiller::AskAgain() {
  if (asking_) co_return;
  asking_ = true;
  co_await Settled(Controller().FreshHomeData());
  asking_ = false;
  Fill();
}

void Home_LeagueButtonFiller::ScheduleRoundEnd() {
  const auto scheduler = ServiceLocator::Scheduler();
  if (!scheduler) return;
  // Each Fill comes through here, so the earlier wake is removed first and at most one stays
  // scheduled.
  scheduler->Unschedule(this, &Home_LeagueButtonFiller::OnRoundEnded);
  // The earlier of the round's end and the moment the kept place grows old: with 20 seconds left
  // in the round and 60 until the place is old, the wake comes in 20. No figure means no wake.
  if (const auto end = Controller().HomeDataEnd()) {
    scheduler->At(*end, Action<>(this, &Home_LeagueButtonFiller::OnRoundEnded));
  }
}

// Sets everything anew from the current data, so its many triggers may call it in any order and
// repeatedly. It closes a cycle: the wake scheduled at its end asks again, and that fills once
// more.
void Home_LeagueButtonFiller::Fill() {
  const auto& manager = Shared<LeaguesManager>();
  // Asks HasLeagues and not IsReady, so a ladder already held keeps the button up during a new
  // load; a failed one hides it.
  if (button) button.SetActive(manager.HasLeagues() && !manager.LoadFailed());
  const auto data = Controller().GetHomeData();
  // Ranks count from 1; a rank of 0 or less is shown as no rank.
  const bool ranked = data && data->rank >= 1;
  // Switches the tag that carries the label, or the label's own node where there is no tag.
  const auto show = [](const Node& tag, const Handle<Text>& label, bool shown) {
    if (tag) {
      tag.SetActive(shown);
    } else if (label) {
      label->GetNode().SetActive(shown);
    }
  };
  show(noRankTag, noRankLabel, !ranked);
  show(rankTag, rankLabel, ranked);
  if (rankLabel && ranked) rankLabel->SetText(Text::Literal(Format("{0}°", data->rank)));
  // Only the sign matters: above zero lights the upward arrow, below zero the downward one, and
  // zero or no data neither.
  if (promotionUp) promotionUp.SetActive(data && data->promotionStatus > 0);
  if (promotionDown) promotionDown.SetActive(data && data->promotionStatus < 0);
  ScheduleRoundEnd();
}

// League points.

void LeaguePointsAnimationFiller::OnEnable() {
  gained_ = Shared<LeaguePointsAnimationController>().onLeaguePointsGained.Subscribe(
      this, &LeaguePointsAnimationFiller::OnLeaguePointsGained);
}

// The text is set and the badge shown before the trigger, so that the animation starts on the new
// value.
void LeaguePointsAnimationFiller::OnLeaguePointsGained(int64_t value) {
  if (valueField) {
    valueField->SetText(Text::Literal("+" + ui::CoreMotraFormatter::FormatNumber(value)));
  }
  if (badge) badge.SetActive(true);
  if (animator) animator->SetTrigger("Pop");
}

}  // namespace tresk::competitions
