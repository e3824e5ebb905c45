#include "competitions/tournament/tournament_controller.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "competitions/championship/club_division_championship_controller.h"
#include "competitions/club_chest/team_chest_controller.h"
#include "competitions/club_chest/team_chest_points.h"
#include "competitions/cups/cups.h"
#include "competitions/leagues/league_operations.h"
#include "competitions/leagues/league_points.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/end_game/end_on_its_way.h"
#include "match/join/join_operation.h"
#include "match/join/join_room_controller.h"
#include "multiplayer/compat/korvex_records.h"
#include "navigation/navigator.h"
#include "platform/net/api_errors.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/prizes/prize_tiles.h"

namespace tresk::competitions {
namespace {

constexpr char kPrizeType[] = "tournament";

Ref<TournamentStatus> ReadStatus(const Json& json) {
  auto status = MakeRef<TournamentStatus>();
  FromJsonValueInto(json, *status, JsonMode::Graph);
  return status;
}

/// Buys by short code, unless the player already holds the item that the purchase gives: a call
/// that failed after a purchase is tried again with what was bought.
Task<> BuyUnlessHeld(std::string shortCode, std::string item) {
  const auto user = data::CurrentUser();
  if (user && user->GetItemCount(item) > 0) co_return;
  co_await Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(shortCode, true);
}

/// A call that the server refused, as a restart or a reset once the tournament is over, is its
/// answer, which the popup's toast tells: a warning. Anything else is a fault.
void LogFailure(const ErrorPtr& error, bool purchase) {
  if (error.Is<net::ApiResponseException>()) {
    ServiceLocator::Log()->Warning("[TOURNAMENT] The server refused: {0}", error.Message());
  } else if (purchase) {
    store::LogPurchaseFailure(error);
  } else {
    LogException(error);
  }
}

/// Lends the controller to the chest panel.
class TournamentChest : public RefCounted, public store::IChestRedeemable {
 public:
  Promise<TournamentPrizes> RedeemChest() override {
    return ServiceLocator::TournamentController()->RedeemChest();
  }
  bool Redeemed() const override { return ServiceLocator::TournamentController()->Redeemed(); }
};

}  // namespace

void TournamentController::Inject(Container&) {
  ForgetForANewStart();
  if (!chestPrefab) chestPrefab = Template(store::BuildPrizeChest);
  if (const auto users = ServiceLocator::UserManager()) {
    users->LoginLogout.Subscribe(this, [this] { InvalidateCachedContext(); });
  }
}

void TournamentController::SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) {
  CurrentEvent = std::move(evt);
}

bool TournamentController::IsVisibleForUser() {
  return !events::IsFeatureLocked("specialEvents_tournament");
}

Promise<Template> TournamentController::LoadButtonPrefab() {
  return Promise<Template>::Fulfilled(tournamentHomeButtonPrefab);
}

navigation::ContextPromise TournamentController::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  return SeasonalityCachingPanelContextProvider::GetContext(std::move(args))
      .Then(kNoOwner, [](const Ref<navigation::IPanelContext>& context) {
        if (!context.Is<TournamentContext>()) throw InvalidOperationError("GetContext Error");
        return context;
      });
}

Promise<Ref<TournamentContext>> TournamentController::DoGetContext(Ref<navigation::NoArgs>) {
  return Promise<Ref<TournamentContext>>(FetchStatus());
}

Task<Ref<TournamentContext>> TournamentController::FetchStatus() {
  auto context = MakeRef<TournamentContext>();
  // A match still open counts as left, and lost: the run is asked for once the end of the last
  // match has reached the server, as after a table left before that end's answer came.
  co_await match::EndOnItsWay();
  try {
    const auto answer = co_await TournamentGetStatus();
    context->status = ReadStatus(answer.status);
    context->status->UpdateEncounteredInfo();
  } catch (...) {
    LogException(ErrorPtr::Current());
    throw;
  }
  context->cupIcon = "ui/things/trophy";
  const auto cup = co_await Settled(CupPrizeElement::GetCupGraphics(context->status->CupName()));
  if (cup && cup.Value()) context->cupIcon = cup.Value()->Name();
  co_return context;
}

void TournamentController::RefreshContext() { Refresh().Forget(); }

Task<> TournamentController::RefreshQuietly() { co_await Settled(Refresh()); }

Task<> TournamentController::Refresh() {
  InvalidateCachedContext();
  const auto context = co_await GetContext({});
  OnContextDataChange.RaiseGuarded(context);
}

bool TournamentController::Redeemed() const {
  return cachedContext && cachedContext->status && cachedContext->status->Redeemed();
}

Ref<data::TableConfig> TournamentController::TournamentTable() const {
  std::string id;
  if (cachedContext && cachedContext->status) {
    const auto& status = *cachedContext->status;
    id = status.NextFree() ? status.FreeTableId() : status.TableId();
  }
  const auto tables = Services::GetIfRegistered<data::ITreskKorvexTablesService>();
  const auto user = data::CurrentUser();
  return tables ? tables->GetFromId(user ? user->League().CurrentLeague() : 0, id) : nullptr;
}

bool TournamentController::IsTournamentTable(const std::string& tableId) const {
  if (tableId.empty()) return false;
  if (cachedContext && cachedContext->status) {
    return tableId == cachedContext->status->TableId() ||
           tableId == cachedContext->status->FreeTableId();
  }
  return tableId.starts_with("Table_Tournament");
}

// The match.

Promise<> TournamentController::StartMatchMaking(bool allowOfflineFallback) {
  return Promise<>(Matchmaking(allowOfflineFallback));
}

Task<> TournamentController::Matchmaking(bool allowOfflineFallback) {
  const auto table = TournamentTable();
  if (!table) throw InvalidOperationError("No tournament table");
  navigation::NavigationArgs navigationArgs;
  navigationArgs.saveBaseCheckpoint = "EnterGame";
  match::JoinOperationArgs args;
  args.table = table;
  const auto championship = ServiceLocator::ClubDivisionChampionshipController();
  args.matchMultiplier = championship ? championship->MatchMultiplier(table->id, false) : 1;
  args.currentUser = data::CurrentUser();
  args.forceSinglePlayer = false;
  args.openGamePanelNavigationArgs = navigationArgs;
  // One search at a time: a second is refused as busy, the first going on.
  if (searching) throw match::JoinBusyError();
  searching = true;
  ErrorPtr failure;
  try {
    co_await ServiceLocator::JoinRoomController()->Join(
        args, allowOfflineFallback, {this, &TournamentController::OnOperationDone});
  } catch (...) {
    failure = ErrorPtr::Current();
  }
  searching = false;
  OnSearchEnded.RaiseGuarded(failure);
  if (!failure) co_return;
  // A start refused, or one whose answer did not come, may have reached the server, which then
  // counts the match that was never played as left: the screen is drawn again from its run.
  if (!failure.As<CancelledError>() && !failure.As<match::JoinBusyError>() &&
      !failure.As<multiplayer::MatchNotFoundException>()) {
    RefreshQuietly().Forget();
  }
  try {
    failure.Throw();
  } catch (const CancelledError&) {
    throw;
  } catch (const multiplayer::MatchNotFoundException&) {
    LogException(ErrorPtr::Current());
    OnTournamentMatchNotFound.RaiseGuarded();
    throw;
  } catch (const cloud::MatchDeniedException&) {
    // A start that the server refused (a price raised since the screen was drawn, the round over)
    // is no fault of the game: the screen's toast tells the player.
    ServiceLocator::Log()->Warning("[TOURNAMENT] The server refused the start at {0}", table->id);
    throw;
  } catch (...) {
    LogException(ErrorPtr::Current());
    throw;
  }
}

bool TournamentController::AbortMatchMaking() {
  const auto joins = ServiceLocator::JoinRoomController();
  if (!joins || !joins->CurrentJoinOperation()) return false;
  joins->AbortCurrent();
  return true;
}

// The match found is confirmed, its start paid: its table opens, after the screen has shown the
// opponent, or at once when that screen has been left meanwhile.
void TournamentController::OnOperationDone(Ref<match::JoinOperation> op,
                                           match::JoinOperationArgs args) {
  if (OnTournamentMatchFound.HasSubscribers()) return OnTournamentMatchFound.RaiseGuarded(op, args);
  OpenTable(args).Forget();
}

Promise<> TournamentController::OpenTable(const match::JoinOperationArgs& args) {
  navigation::NavigationArgs navigationArgs =
      args.openGamePanelNavigationArgs.ValueOr(navigation::NavigationArgs());
  navigationArgs.unloadCachedScenes = true;
  // Another screen on its way opens first: refused, the match would be left with no table.
  navigationArgs.chainNavigation = true;
  return ServiceLocator::Navigator()->Open(match::kGameTablePanel, navigationArgs);
}

std::string TournamentController::GetOpponentId(const match::JoinOperation& op,
                                                const std::string& userId) {
  for (const auto& player : op.Players) {
    if (player && player->UserId != userId) return player->UserId;
  }
  return {};
}

// Continue and restart.

bool TournamentController::TakeOver(const Json& status) {
  if (status.IsNull() || !cachedContext || !cachedContext->status) return false;
  cachedContext->status->UpdateContext(*ReadStatus(status));
  return true;
}

Promise<> TournamentController::ContinueTournament(bool isPaid) {
  return Promise<>(Continue(isPaid));
}

Task<> TournamentController::Continue(bool isPaid) {
  const LoadingCover cover;
  try {
    const auto config = Config();
    if (!config) throw InvalidOperationError("No tournament configuration");
    co_await BuyUnlessHeld(isPaid ? config->hardCostToContinue : config->softCostToContinue,
                           kContinueItem);
    const auto answer = co_await TournamentContinue();
    if (TakeOver(answer.status)) OnContextDataChange.RaiseGuarded(cachedContext);
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_SpecialeventContinue(EventId(), answer.status["won"].IntOr(0),
                                                kTournamentEventType, isPaid ? "iap" : "currency",
                                                answer.userTransaction);
    }
    OnTournamentReset.RaiseGuarded(false);
  } catch (...) {
    LogFailure(ErrorPtr::Current(), true);
    throw;
  }
}

Promise<> TournamentController::RestartTournament() { return Promise<>(Restart()); }

Task<> TournamentController::Restart() {
  const LoadingCover cover;
  try {
    const auto answer = co_await TournamentRestart();
    if (TakeOver(answer.status)) {
      OnTournamentReset.RaiseGuarded(true);
      OnContextDataChange.RaiseGuarded(cachedContext);
    }
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_SpecialeventLeave(EventId(), kTournamentEventType);
    }
  } catch (...) {
    LogFailure(ErrorPtr::Current(), false);
    throw;
  }
}

// The intermediate prizes.

Promise<TournamentPrizes> TournamentController::RedeemIntermediatePrizeFree(int minVictories) {
  return Promise<TournamentPrizes>(RedeemIntermediate(minVictories, false));
}

Promise<TournamentPrizes> TournamentController::RedeemIntermediatePrizeIAP(int minVictories) {
  return Promise<TournamentPrizes>(RedeemIntermediate(minVictories, true));
}

Task<TournamentPrizes> TournamentController::RedeemIntermediate(int minVictories, bool paid) {
  // Until the answer, and the road read again after a failure: a second tap of the prize would
  // redeem it again.
  const LoadingCover cover;
  ErrorPtr failure;
  try {
    const auto context = co_await GetContext({});
    if (!context.Is<TournamentContext>()) throw InvalidOperationError("no context");
    const auto answer = paid ? co_await TournamentRewardRedeem_IntermediatePrizeIAP(minVictories)
                             : co_await TournamentRewardRedeem_IntermediatePrizeFree(minVictories);
    if (!answer.Redeemed) throw InvalidOperationError("not redeemed");
    const TournamentPrizes prizes = data::ReadPrizes(answer.Data);
    if (const auto points = ServiceLocator::LeaguePointsAnimationController()) {
      points->RaiseLeaguePointsGainedEvent(prizes);
    }
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_PrizeRedeem(
          Format(paid ? "tournament_prize_iap_{0}" : "tournament_prize_free_{0}", minVictories),
          kPrizeType, answer.userTransaction, analytics::FeatureCtxType::tournament);
    }
    OnIntermediatePrizeRedeem.RaiseGuarded();
    RefreshContext();
    co_return prizes;
  } catch (...) {
    failure = ErrorPtr::Current();
  }
  LogException(failure);
  // Refused, or paid with an answer that did not come: the road shows the prize as the server has
  // it, rather than offer it again.
  co_await Settled(Refresh());
  failure.Throw();
}

Promise<> TournamentController::PurchaseIntermediatePrizeIap() { return Promise<>(BuyPass()); }

Task<> TournamentController::BuyPass() {
  // From the first step: the run may have to be asked for before the pass is bought.
  const LoadingCover cover;
  try {
    const auto context = (co_await GetContext({})).As<TournamentContext>();
    if (!context || !context->status) throw InvalidOperationError("no context");
    const auto config = Config();
    if (!context->status->IntermediatePrizesIAPPurchased() && config) {
      co_await Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(
          config->intermediatePrizeIAP, true);
    }
    co_await TournamentGetStatus();
    co_await Refresh();
  } catch (...) {
    // A purchase that the store declines is the player's own end of it: a warning.
    store::LogPurchaseFailure(ErrorPtr::Current());
    throw;
  }
}

Promise<> TournamentController::ResetIntemerdiatePrizesTournament() {
  return Promise<>(ResetPrizes());
}

Task<> TournamentController::ResetPrizes() {
  const LoadingCover cover;
  try {
    const auto config = Config();
    if (!config) throw InvalidOperationError("No tournament configuration");
    co_await BuyUnlessHeld(config->intermediatePrizeReset, kResetItem);
    co_await TournamentIntermediatePrizesReset();
    co_await Refresh();
  } catch (...) {
    LogFailure(ErrorPtr::Current(), true);
    throw;
  }
}

// The final chest.

Promise<TournamentPrizes> TournamentController::RedeemChest() {
  return Promise<TournamentPrizes>(RedeemFinal());
}

Task<TournamentPrizes> TournamentController::RedeemFinal() {
  ErrorPtr failure;
  try {
    const auto context = co_await GetContext({});
    if (!context.Is<TournamentContext>()) throw InvalidOperationError("no context");
    const auto answer = co_await TournamentRewardRedeem();
    if (!answer.Redeemed) throw InvalidOperationError("not redeemed");
    if (const auto points = ServiceLocator::TeamChestV2PointsAnimationController()) {
      points->RaiseTeamChestPointsGainedEvent(answer.Data.teamEventV2Points);
    }
    Shared<TeamChestController>().InvalidateCachedContext();
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_PrizeRedeem("tournament_final_chest", kPrizeType, answer.userTransaction,
                                       analytics::FeatureCtxType::tournament);
    }
    RefreshContext();
    co_return data::ReadPrizes(answer.Data.prizes);
  } catch (...) {
    failure = ErrorPtr::Current();
  }
  LogException(failure);
  // Refused, or paid with an answer that did not come: the status is asked again before the chest
  // hears of the failure, so that it knows whether it stands opened, and the run under it too.
  co_await Settled(Refresh());
  // Paid all the same: the chest shows the run's final prizes, which the server paid, as one opened
  // now; the club's chest has had its points too.
  if (Redeemed() && !cachedContext->status->Prizes().IsEmpty()) {
    Shared<TeamChestController>().InvalidateCachedContext();
    co_return cachedContext->status->Prizes();
  }
  failure.Throw();
}

void TournamentController::RedeemPrize() {
  if (chestPrefab &&
      (!cachedContext || !cachedContext->status || !cachedContext->status->Redeemed())) {
    ServiceLocator::Navigator()
        ->Open("ChestRedeemPanel",
               MakeRef<store::ChestPanelContext>(chestPrefab, MakeRef<TournamentChest>()))
        .Forget();
    return;
  }
  ServiceLocator::Log()->Error("NOT CONTEXT OR NO ");
}

bool TournamentController::CheckCurrency(const data::SerializationCurrency& c) const {
  const auto user = data::CurrentUser();
  return user && user->CheckCurrency(data::Currency(c), true);
}

}  // namespace tresk::competitions
