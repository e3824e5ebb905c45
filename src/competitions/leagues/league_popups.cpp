/*
 * Fills the league popups from the contexts they are given and turns the player's taps into calls
 * on the shared LeaguePopupController. A closed round's popup takes its result, draws itself and
 * then follows a redeem through the controller's events, while the derived popups alter it by
 * overriding the hooks it calls. On exit it drops those subscriptions and reports a result that
 * the player did not leave by a button. The champions' board comes through a cache with a time
 * limit, and its list only marks itself dirty until the late update. An element handle that is not
 * set is skipped, so a popup may lack some of them.
 */
#include "competitions/leagues/league_popups.h"

#include "app/lifecycle/suspension_manager.h"
#include "competitions/divisions/division_screens.h"
#include "competitions/leagues/league_boosters.h"
#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/league_graphics.h"
#include "competitions/leagues/league_leaderboard.h"
#include "competitions/leagues/league_operations.h"
#include "competitions/leagues/leagues_manager.h"
#include "competitions/leagues/leagues_panel_controller.h"
#include "data/prizes/extended_prize.h"
#include "data/services/i_asset_bundle_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/currency/currency_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/format/formatter.h"
#include "ui/kit/labels.h"
#include "ui/time/date_range.h"

namespace tresk::competitions {
namespace {

LeaguePopupController& Popups() { return Shared<LeaguePopupController>(); }

std::string Number(int64_t value) { return ui::CoreMotraFormatter::FormatNumber(value); }

// Gives an empty string when there is no round, so the label is cleared rather than left with old
// dates. The end goes through LastDayOf, because the text names days and not the moment the round
// closes.
std::string Dates(const Optional<LeagueRoundInfo>& info) {
  if (!info) return {};
  return Format("{0:dd/MM} - {1:dd/MM}", info->active.Start(), ui::LastDayOf(info->active.End()));
}

// Only the first prize is shown, whatever else the result holds. Without prizes the panel keeps
// what it had, and the emptiness test has to come before First() is read.
void ShowFirstPrize(const Handle<store::CurrencyPanel>& panel,
                    const LeaguePlayerDataResult& result) {
  if (!panel) return;
  const auto prizes = result.result.Prizes();
  if (prizes.IsEmpty()) return;
  panel->SetCurrency(data::Currency(prizes.First()->Type(), prizes.First()->Quantity()));
}

/// Buys the booster once its popup has gone: the store tells what is lacking only where no
/// navigation is under way.
Task<> BuyOnceClosed(std::string booster) {
  // Settled hands back a failure as a value instead of throwing, so the purchase still follows
  // when closing the popup fails. The booster is taken by value because this task outlives the
  // popup whose member it came from.
  co_await Settled(ServiceLocator::Navigator()->BackFrom(kBoosterPopup));
  Shared<LeaguesPanelController>().PurchaseBooster(booster);
}

}  // namespace

// A closed round.

int LeagueRoundOverPopupFiller::LeagueDelta() const {
  // The player's league now, less the league the round was played in: a round in league 3 with the
  // player now in league 4 gives 1, and a drop to league 2 gives -1. A missing user or result
  // counts as league 0.
  const auto user = data::CurrentUser();
  return (user ? user->League().CurrentLeague() : 0) - (result ? result->league : 0);
}

// The order matters: the result and the redeemed flag are set before FillUI, which reads both, and
// the events are subscribed to last, once there is a filled popup for them to change. Without a
// context there is nothing to show, so the popup leaves at once.
void LeagueRoundOverPopupFiller::Fill(Ref<LeagueRoundOverContext> context) {
  if (!context) {
    Popups().Exit();
    return;
  }
  result = context->result;
  // Entered again from the round's group, after a redeem, the popup must not offer it twice.
  redeemed = result->result.redeemed;
  FillUI();
  auto& controller = Popups();
  ask_ = controller.askRedeem.Subscribe(this, [this] { AskRedeem(); });
  done_ = controller.redeemed.Subscribe(this, [this] { Redeemed(); });
  failed_ = controller.failed.Subscribe(this, [this] { Failed(); });
}

void LeagueChampionsScroller::Awake() {
  if (!scroller) scroller = GetNode().Get<ListView>();
  if (scroller) scroller->SetSource(this);
}

// Only stores the rows and marks them. The list is touched in LateUpdate, so several fills in one
// frame cost one reload and the last one wins.
void LeagueChampionsScroller::Fill(Ref<LeaguesChampionsContext> context) {
  if (!context) return;
  data = context->ChampionsData.leaderboard;
  dirty = true;
}

void LeagueChampionsScroller::LateUpdate() {
  // While there is no scroller the flag stays set, so the rows wait for one instead of being lost.
  if (!dirty || !scroller) return;
  dirty = false;
  // The reload comes before the centring, since the jump goes to an index that the list must
  // already know.
  scroller->ReloadData(0);
  CenterOnSelf();
}

Handle<ListCell> LeagueChampionsScroller::GetCellView(ListView& list, int dataIndex) {
  const auto cell = list.GetCellView(leaderboardElementPrefab);
  if (const auto row = cell.As<LeagueLeaderboardElement>()) {
    const auto& entry = data[dataIndex];
    // Even indexes get one look and odd ones the other, so neighbouring rows differ. The last
    // argument marks the player's own row.
    row->SimpleFill(entry, dataIndex % 2 == 0, entry.userId == navigation::CurrentUserId());
  }
  return cell;
}

// FindIndex gives a negative index when the player is not among the rows, and the list then stays
// where it is. Both offsets of 0.5 put the middle of the row at the middle of the view.
void LeagueChampionsScroller::CenterOnSelf() {
  const std::string me = navigation::CurrentUserId();
  const int index = data.FindIndex([&](const auto& entry) { return entry.userId == me; });
  if (!scroller || index < 0) return;
  scroller->JumpToDataIndex(index,
                            {.scrollerOffset = 0.5f, .cellOffset = 0.5f, .seconds = animationTime});
}

// An empty sprite name leaves the image as it was. The motif is tinted only together with a new
// sprite, while the prize background always takes the category's colour.
void LeaguePopupCategoryUI::Fill(const LeagueCategoryBaseUI& ui) {
  for (const auto& ribbon : ribbons) {
    if (ribbon && !ui.ribbon.empty()) ribbon->SetSprite(ui.ribbon);
  }
  for (const auto& laurel : laurels) {
    if (laurel && !ui.laurel.empty()) laurel->SetSprite(ui.laurel);
  }
  if (backgroundMotif && !ui.popupBackgroundMotif.empty()) {
    backgroundMotif->SetSprite(ui.popupBackgroundMotif);
    backgroundMotif->color = LeagueCategoryBaseUI::ColorOf(ui.motifColor);
  }
  if (prizeBackground) prizeBackground->color = LeagueCategoryBaseUI::ColorOf(ui.prizeBackground);
}

// Runs for every way out. A button sets left_ beforehand; if it is still false, the popup went
// without a choice and the controller is told so. The flag is then cleared, so that a later
// showing of the same component starts afresh.
void LeagueRoundOverPopupFiller::OnExit() {
  ask_.Cancel();
  done_.Cancel();
  failed_.Cancel();
  if (!left_) Popups().ResultLeftUnseen();
  left_ = false;
}

void LeagueRoundOverPopupFiller::FillUI() {
  if (currentCrest) {
    // The delta has to be set before DoInstantiate, which builds the crest.
    currentCrest->delta = LeagueDelta();
    currentCrest->DoInstantiate();
  }
  if (leaderboardCrest && result) {
    leaderboardCrest->useCurrentLeague = false;
    leaderboardCrest->SetLeague(result->league);
  }
  if (leagueFrame && result && !leagueFrame->useCurrentLeague)
    leagueFrame->SetLeague(result->league);
  if (categoryUI && result) {
    if (const auto* looks = Shared<LeaguesManager>().BaseUIOf(result->league)) {
      categoryUI->Fill(looks->categoryBaseUI);
    }
  }
  Show(redeemSpinner, false);
  // A rank below 1 means no place, and is written as "-" instead of a number.
  const int rank = result ? result->result.rank : 0;
  if (positionValue) {
    positionValue->SetText(
        Text::Literal(Format(Localization::TextOr("Leagues_RoundPositionFormat", "{0}° Posizione"),
                             rank < 1 ? std::string("-") : Number(rank))));
  }
  if (scoreValue) scoreValue->SetText(Text::Literal(Number(result ? result->result.score : 0)));
  if (noPrizeText) {
    // Only a positive promotion gets the words for moving up; staying and going down share the
    // plain ones.
    const bool promoted = result && result->result.promotion > 0;
    kit::SetWords(*noPrizeText, promoted ? "Leagues_NoPrizePromoted" : "Leagues_NoPrize");
  }
  // Virtual, so a prize popup decides its own buttons here even though the base class does the
  // filling.
  SetButtons();
}

// The two sets exclude each other: a result that moves the player offers only the way to the
// change of league, and one that does not offers play and close.
void LeagueRoundOverPopupFiller::SetButtons() {
  Show(continueButton, ChangeLeague());
  Show(playNowButton, !ChangeLeague());
  Show(closeButton, !ChangeLeague());
}

void LeagueRoundOverPopupFiller::AskRedeem() { Show(redeemSpinner, true); }

void LeagueRoundOverPopupFiller::Redeemed() {
  Show(redeemSpinner, false);
  redeemed = true;
}

void LeagueRoundOverPopupFiller::Failed() { Show(redeemSpinner, false); }

void LeagueRoundOverPopupFiller::ContinueToChange() {
  Leave();
  if (ChangeLeague()) {
    Popups().NavigateTo(LeaguePopupController::Type::LeagueChange);
  } else {
    Popups().Exit();
  }
}

// Must run before any navigation, because OnExit reads left_ to tell a tap from a popup that was
// covered by another screen.
void LeagueRoundOverPopupFiller::Leave() {
  left_ = true;
  Popups().MarkResultSeen();
}

void LeagueRoundOverPopupFiller::PlayNow() {
  Leave();
  Popups().PlayNow();
}

// The group is a look aside: its Back comes to the popup again.
void LeagueRoundOverPopupFiller::OpenLeaderboard() {
  // Sets the flag without MarkResultSeen: the exit is the player's own, yet the result does not
  // count as seen, since she is coming back to it.
  left_ = true;
  Popups().OpenLeaderboard();
}

void LeagueRoundOverPopupFiller::Close() {
  Leave();
  Popups().Exit();
}

// The prize.

void LeaguePrizePopupFiller::Redeem() { Popups().RedeemLeague(); }

void LeaguePrizePopupFiller::FillUI() {
  LeagueRoundOverPopupFiller::FillUI();
  if (result) ShowFirstPrize(currencyPanel, *result);
}

// Until the redeem, the redeem button is the only way on. After it, a pending winner popup takes
// precedence, and the usual buttons return once that has been opened and its flag cleared.
void LeaguePrizePopupFiller::SetButtons() {
  if (!redeemed) {
    Show(redeemButton, true);
    Show(continueButton, false);
    Show(playNowButton, false);
    Show(closeButton, false);
    Show(continueToPopup, false);
    return;
  }
  Show(redeemButton, false);
  if (Popups().HeroicLeagueWinnerShouldShow()) {
    Show(continueToPopup, true);
    return;
  }
  Show(continueToPopup, false);
  LeagueRoundOverPopupFiller::SetButtons();
}

// The button goes while the redeem is under way, so it cannot be tapped a second time.
void LeaguePrizePopupFiller::AskRedeem() {
  LeagueRoundOverPopupFiller::AskRedeem();
  Show(redeemButton, false);
}

void LeaguePrizePopupFiller::Redeemed() {
  // The base sets redeemed, which SetButtons reads, so it has to run first.
  LeagueRoundOverPopupFiller::Redeemed();
  SetButtons();
}

// A failed redeem does not hold the player here: she goes on just as the continue button would
// take her, to the change of league or out.
void LeaguePrizePopupFiller::Failed() {
  LeagueRoundOverPopupFiller::Failed();
  ContinueToChange();
}

void LeaguePrizePopupFiller::OpenBadgesPopup() {
  auto& controller = Popups();
  if (!controller.HeroicLeagueWinnerShouldShow()) return;
  // Cleared before opening, so a second tap stops at the test above and a later fill of this popup
  // shows the usual buttons.
  controller.SetHeroicLeagueWinnerShouldShow(false);
  ServiceLocator::Navigator()->Open(kHeroicLeagueWinner).Forget();
}

// The base fill sets the continue button by the change of league. These lines come after it so
// that the redeem decides instead: one of the two buttons shows, never both.
void LeaguePromoted::FillUI() {
  LeagueRoundOverPopupFiller::FillUI();
  Show(redeemButton, !redeemed);
  Show(continueButton, redeemed);
  if (result) ShowFirstPrize(currencyPanel, *result);
}

void LeaguePromoted::AskRedeem() { Show(redeemButton, false); }

void LeaguePromoted::Redeemed() { Show(continueButton, true); }

void LeaguePromoted::Failed() { Popups().NavigateTo(LeaguePopupController::Type::LeagueChange); }

// The change of league.

void LeagueChangePopupFiller::Fill(Ref<LeagueChangeContext> context) {
  if (!context) return;
  // The frames would otherwise be free to follow the player's present league, so this is switched
  // off before each is given its own.
  for (auto* frame : {&currentLeagueFrame, &previousLeagueFrame}) {
    if (*frame) (*frame)->useCurrentLeague = false;
  }
  if (currentLeagueFrame) currentLeagueFrame->SetLeague(context->currentLeague);
  if (previousLeagueFrame) previousLeagueFrame->SetLeague(context->lastLeague);
  if (currentCrest) currentCrest->SetLeague(context->currentLeague);
  if (previousCrest) previousCrest->SetLeague(context->lastLeague);
  if (currentLeagueName) currentLeagueName->SetLeague(context->currentLeague);
  if (previousLeagueName) previousLeagueName->SetLeague(context->lastLeague);
  if (currentLeaguePopup) currentLeaguePopup->SetLeague(context->currentLeague);
  if (previousLeaguePopup) previousLeaguePopup->SetLeague(context->lastLeague);
  if (rankUpdateDescription) {
    rankUpdateDescription->SetText(Text::Literal(Localization::Text(
        context->promoted ? "Leagues_PromotedDescription" : "Leagues_RelegatedDescription")));
  }
  if (userPanel) {
    if (const auto user = data::CurrentUser()) userPanel->Fill(user);
  }
  if (promotedMark) promotedMark.SetActive(context->promoted);
  if (relegatedMark) relegatedMark.SetActive(!context->promoted);
  if (animator) animator->SetTrigger("Pop");
}

void LeagueChangePopupFiller::Continue() { Popups().Exit(); }

// The finished round's group.

void LeagueLeaderboardPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  // A context of another kind gives null here, and the popup is then left untouched.
  const auto* board = dynamic_cast<const ITreskLeagueLeaderboardContext*>(context.Get());
  if (!board) return;
  if (dateValues) dateValues->SetText(Text::Literal(Dates(board->GetRoundInfo())));
  if (leaderboard) {
    leaderboard->Fill(context);
    leaderboard->CenterOnSelf();
  }
}

void LeagueLeaderboardPopupFiller::Back() { Popups().BackFromLeaderboard(); }

// A booster.

void BoosterPopupFiller::Fill(Ref<LeagueBoosterContext> context) {
  if (!context) return;
  SetBooster(context->BoosterType);
  if (leaderboardRow) leaderboardRow.SetActive(static_cast<bool>(context->LeaderboardEntry));
  if (context->LeaderboardEntry && leaderboardElement) {
    leaderboardElement->SimpleFill(*context->LeaderboardEntry, false, true);
  }
}

// Also readies the popup for a new purchase by clearing buying_. A code that matches neither
// booster hides both groups of nodes.
void BoosterPopupFiller::SetBooster(const std::string& booster) {
  booster_ = booster;
  buying_ = false;
  const auto& codes = Shared<LeagueBoosterShortCodes>();
  for (const Node& node : enableForPromotion)
    node.SetActive(booster == codes.PromotionPurchasing());
  for (const Node& node : enableForGuarantee)
    node.SetActive(booster == codes.GuaranteePurchasing());
}

void BoosterPopupFiller::Buy() {
  // The taps that follow the first as the popup goes would each buy the booster once it has gone.
  if (buying_) return;
  buying_ = true;
  BuyOnceClosed(booster_).Forget();
}

// The champions.

navigation::ContextPromise LeaguesChampionsContextProvider::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  return navigation::ContextPromise(Get(std::move(args)));
}

Task<Ref<navigation::IPanelContext>> LeaguesChampionsContextProvider::Get(
    Ref<navigation::IPanelContextProviderArgs> args) {
  // The base class answers from its cache or through DoGetContext. The args are held by value,
  // since they are needed again after the wait to drop the right entry.
  const Ref<navigation::IPanelContext> context =
      co_await ArgsAwareCachingPanelContextProvider::GetContext(args);
  // A late answer is shown as an empty board, and not kept for the rest of the run.
  if (const auto champions = context.As<LeaguesChampionsContext>();
      champions && champions->TimedOut) {
    InvalidateCachedContext(args);
  }
  co_return context;
}

Promise<Ref<LeaguesChampionsContext>> LeaguesChampionsContextProvider::DoGetContext(
    Ref<LeagueChampionsPanelContextProviderArgs> args) {
  auto context = MakeRef<LeaguesChampionsContext>();
  context->League = args->League;
  context->RoundInfo = args->RoundInfo;
  // The call races a timer of kSeconds, 4 seconds. Only the timeout becomes an answer, with
  // TimedOut set and no rows; other errors are thrown on to the caller.
  const auto answer = co_await Settled(
      LR_ChampionsData(args->League).Timeout(ServiceLocator::PromiseTimer()->WaitFor(kSeconds)));
  if (!answer) {
    if (!answer.Error().Is<CancelledByTimeoutError>()) answer.Error().Throw();
    context->TimedOut = true;
    co_return context;
  }
  context->ChampionsData = answer.Value();
  co_return context;
}

void LeaguesChampionsFiller::Fill(Ref<LeaguesChampionsContext> context) {
  if (!context) return;
  const int league = context->League;
  // An element with useCurrentLeague set is not given the league of this context.
  if (frame && !frame->useCurrentLeague) frame->SetLeague(league);
  if (crest && !crest->useCurrentLeague) crest->SetLeague(league);
  if (leagueName && !leagueName->useCurrentLeague) leagueName->SetLeague(league);
  Show(currentLeagueBand, context->RoundInfo && league == context->RoundInfo->league);
  if (dates) dates->SetText(Text::Literal(Dates(context->RoundInfo)));
  if (participantText) participantText->SetText({});
  Show(noScores, context->ChampionsData.leaderboard.IsEmpty());
  // The two tests are complements: league 6 still gets the standard close, and league 7 is the
  // first with the heroic decorations.
  Show(heroicDecorations, league > 6);
  Show(closePopupStandard, league < 7);
  if (list) list->Fill(context);
}

// The top league's winner.

void HeroicLeagueWinnerFiller::Fill() {
  const auto user = data::CurrentUser();
  // The user's count already includes the new badge, so the old value is one less: 3 badges show
  // as 2 and then 3. The floor of 0 keeps a count of 0, or a missing user, from showing -1.
  const int badges = user ? user->Badges() : 0;
  if (oldValue) oldValue->SetText(Text::Literal(Number(std::max(badges - 1, 0))));
  if (newValue) newValue->SetText(Text::Literal(Number(badges)));
  if (userInfoPanel && user) userInfoPanel->Fill(user);
  // Hidden before Appear starts, which brings it in with ShowNewBadge.
  Show(newBadge, false);
  Appear().Forget();
}

Task<> HeroicLeagueWinnerFiller::Appear() {
  // The entrance waits for the asset bundles to be ready. The condition also ends the wait if the
  // manager goes away meanwhile, as it could then never become ready.
  if (const auto bundles = ServiceLocator::AssetBundleManager(); bundles && !bundles->IsReady()) {
    co_await ServiceLocator::PromiseTimer()->WaitUntil(
        kNoOwner, [bundles](const auto&) { return !bundles || bundles->IsReady(); });
  }
  if (animator) animator->SetBool("Visible", true);
  ShowNewBadge();
  // The bursts follow the new count in, as its entrance's beats would start them.
  PlayPS1();
  // With these two waits the bursts start at about 0, 0.25 and 0.5 seconds after the new count.
  co_await ServiceLocator::PromiseTimer()->WaitFor(0.25f);
  PlayPS2();
  co_await ServiceLocator::PromiseTimer()->WaitFor(0.25f);
  PlayPS3();
}

void HeroicLeagueWinnerFiller::PlayPS1() {
  if (ps1) ps1->Play();
}

void HeroicLeagueWinnerFiller::PlayPS2() {
  if (ps2) ps2->Play();
}

void HeroicLeagueWinnerFiller::PlayPS3() {
  if (ps3) ps3->Play();
}

void HeroicLeagueWinnerFiller::ShowNewBadge() {
  if (animator) animator->SetBool("ShowNew", true);
  if (newBadge) newBadge.SetActive(true);
}

void HeroicLeagueWinnerFiller::OnExit() {
  if (animator) animator->SetBool("Visible", false);
}

void LeagueEndPopupFiller::OnClick_Continue() {
  // Both authorities are reset before the application restarts, so the restart comes last. Without
  // a suspension manager only these resets happen.
  DivisionEndAuthority::ClearInitialized();
  Shared<LeaguePopupController>().ResetAuthority();
  if (const auto suspension = ServiceLocator::SuspensionManager()) {
    suspension->HardResetApplication();
  }
}

}  // namespace tresk::competitions
