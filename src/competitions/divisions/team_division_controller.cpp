/*
 * Shares the server's division data among the screens and carries a finished round from its
 * notification to its chest. A board is asked for once per key: the first caller stores a promise
 * source and starts a fetch, later callers get the same promise, and a failed fetch removes its
 * entry so that the next caller asks anew. Invalidation empties these stores and raises
 * generation_, by which a late fetch knows that the entry under its key may not be its own.
 * HaveNotificationData records the round that Redeem later names to the server. The context
 * providers check their arguments and forward to the shared controller.
 */
#include "competitions/divisions/team_division_controller.h"

#include "analytics/analytics_manager.h"
#include "analytics/contexts/feature_ctx_helper.h"
#include "cloud/i_user_manager.h"
#include "data/config/tresk_config.h"
#include "data/prizes/extended_prize.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "store/prizes/chest/chest_panel.h"
#include "store/prizes/prize_tiles.h"
#include "ui/time/app_clock.h"

namespace tresk::competitions {
namespace {

/// The chest of the division's reward, for "ChestRedeemPanel".
class DivisionChest : public RefCounted, public store::IChestRedeemable {
 public:
  // The chest holds no round itself. The controller picks the round when the chest is opened, so a
  // chest made earlier follows a notification read since.
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override {
    return Shared<TeamDivisionController>().RedeemChest();
  }
  bool Redeemed() const override { return Shared<TeamDivisionController>().Redeemed(); }
};

std::string ClubIdOfPlayer() {
  const auto user = data::CurrentUser();
  return user ? user->Team().id : "";
}

/// The round-over notification as the server last pushed it, while one waits; it throws when the
/// notification cannot be read.
Optional<DivisionHistoryEntry> RoundOverNotice(const data::TreskUser& user) {
  // The count is taken for the present moment. At zero or below the data is not parsed at all, so
  // "no notification" is an empty result and only an unreadable one throws. The callers read that
  // error differently: RoundStillOwed takes it as still owed, HaveNotificationData as nothing to
  // show.
  if (user.GetNotificationCount(kDivisionRoundOver, ui::AppClock()->UtcNow()) <= 0) return {};
  return FromJson<DivisionHistoryEntry>(user.GetNotificationData(kDivisionRoundOver),
                                        JsonMode::Plain);
}

}  // namespace

void TeamDivisionController::Inject(Container&) {
  InvalidateCachedContext();
  if (const auto users = ServiceLocator::UserManager()) {
    // Another account must not see this one's club.
    users->LoginLogout.Subscribe(this, [this] { InvalidateCachedContext(); });
  }
}

// A fetch under way is not stopped. It holds its own copy of the source, so those already waiting
// still get their answer, while later callers find no entry and ask again.
// savedLastDivisionLeaderboard_ stays, because Build and Redeem need the told round while the
// context is missing.
void TeamDivisionController::InvalidateCachedContext() {
  ++generation_;
  history_.Reset();
  historyRoundLeaderboards_.clear();
  championsRoundLeaderboards_.clear();
  divisionTeamLeaderboards_.clear();
  UpdatingCachingPanelContextProvider::InvalidateCachedContext();
}

void TeamDivisionController::InvalidateCurrentLeaderboards() {
  // The keys to erase come from the context, so they are read before the invalidation below.
  // Without a context or round info there is no key, and only the general invalidation runs.
  if (CachedContext && CachedContext->CurrentRoundLeaderboard &&
      CachedContext->CurrentRoundLeaderboard->RoundInfo) {
    const auto& info = *CachedContext->CurrentRoundLeaderboard->RoundInfo;
    divisionTeamLeaderboards_.erase(info.Round());
    historyRoundLeaderboards_.erase(info.Round());
    championsRoundLeaderboards_.erase(info.Round());
    championsRoundLeaderboards_.erase(info.Division());
  }
  InvalidateCachedContext();
}

Promise<Ref<TeamDivisionContext>> TeamDivisionController::DoGetContext(Ref<navigation::NoArgs>) {
  return Build();
}

// Both requests are made before either is awaited, so the second call does not wait for the first
// answer. Neither await goes through Settled, so a failure of the graphics or of the round fails
// the whole context.
Task<Ref<TeamDivisionContext>> TeamDivisionController::Build() {
  auto context = MakeRef<TeamDivisionContext>();
  // Puts the told round back into a rebuilt context. Without this, the popup and chest would lose
  // their round at each invalidation.
  context->LastDivisionLeaderboard = savedLastDivisionLeaderboard_;
  auto graphics = GetDivisionGraphics();
  auto round = DivisionsLoadRoundLeaderboard("");
  context->Graphics = co_await graphics;
  context->CurrentRoundLeaderboard = co_await round;
  co_return context;
}

// Runs detached from its caller, so the id and the source are taken by value and outlive the
// caller's frame. Settled turns a failure into a value, which lets both outcomes reach the source;
// an error that escaped here would leave the waiting screens without an answer.
Task<> TeamDivisionController::FetchRound(
    std::string roundId, PromiseResolutionSource<Ref<DivisionRoundLeaderboard>> source,
    int generation) {
  const auto answer = co_await Settled(DivisionsLoadRoundLeaderboard(roundId));
  if (answer) {
    source.Fulfill(answer.Value());
    co_return;
  }
  // Erases only an entry of its own generation. Say a fetch of "r7" starts at generation 3, an
  // invalidation makes it 4, and a new caller stores a second source for "r7": when the first
  // fetch fails, 3 differs from 4 and the newer entry stays. The erase comes before the rejection,
  // so a waiter that retries at once starts a new request instead of meeting the failed one.
  if (generation == generation_) historyRoundLeaderboards_.erase(roundId);
  source.Reject(answer.Error());
}

Task<> TeamDivisionController::FetchChampions(
    std::string key, PromiseResolutionSource<Ref<DivisionRoundLeaderboard>> source,
    int generation) {
  const auto answer = co_await Settled(DivisionsLoadChampionsLeaderboard(key));
  if (answer) {
    source.Fulfill(answer.Value());
    co_return;
  }
  // The same guard as in FetchRound, on the champions' own map. A success leaves the entry in
  // place, so the board is served from memory until the next invalidation.
  if (generation == generation_) championsRoundLeaderboards_.erase(key);
  source.Reject(answer.Error());
}

Task<> TeamDivisionController::FetchTeam(
    Ref<DivisionTeamLeaderboardContextProviderArgs> args,
    PromiseResolutionSource<Ref<DivisionTeamLeaderboard>> source, int generation) {
  const auto answer = co_await Settled(DivisionsLoadTeamLeaderboard(args->RoundId));
  if (answer) {
    auto board = MakeRef<DivisionTeamLeaderboard>();
    board->Leaderboard = answer.Value().leaderboard;
    board->StartingPenalty = answer.Value().startingPenalty;
    // The window and division are copied from the arguments, since only the rows and the penalty
    // are taken from the answer. The entry is keyed by round id alone, so the first caller's
    // window and division stay with the board for later callers.
    board->DateRange = args->DateRange;
    board->Division = args->Division;
    source.Fulfill(board);
    co_return;
  }
  if (generation == generation_) divisionTeamLeaderboards_.erase(args->RoundId);
  source.Reject(answer.Error());
}

Promise<Ref<DivisionRoundLeaderboard>> TeamDivisionController::GetDivisionRoundLeaderboard(
    std::string roundId) {
  // A found entry may be pending, or already fulfilled; its promise serves both cases, so callers
  // need not know which.
  if (const auto kept = historyRoundLeaderboards_.find(roundId);
      kept != historyRoundLeaderboards_.end()) {
    return kept->second.Promise();
  }
  PromiseResolutionSource<Ref<DivisionRoundLeaderboard>> source;
  // Stored before the fetch starts. If the fetch failed at once, its erase would otherwise run
  // before the entry existed, and the rejected source would then stay in the map for later
  // callers. The code relies on copies of a source settling one promise: the map, the fetch and
  // this method each use their own.
  historyRoundLeaderboards_.emplace(roundId, source);
  FetchRound(roundId, source, generation_).Forget();
  return source.Promise();
}

Promise<Ref<DivisionRoundLeaderboard>> TeamDivisionController::GetDivisionChampionsLeaderboard(
    std::string key) {
  // These keys are kept apart from the round ids of GetDivisionRoundLeaderboard, so equal texts in
  // the two maps cannot return each other's board.
  if (const auto kept = championsRoundLeaderboards_.find(key);
      kept != championsRoundLeaderboards_.end()) {
    return kept->second.Promise();
  }
  PromiseResolutionSource<Ref<DivisionRoundLeaderboard>> source;
  championsRoundLeaderboards_.emplace(key, source);
  FetchChampions(key, source, generation_).Forget();
  return source.Promise();
}

Promise<Ref<DivisionTeamLeaderboard>> TeamDivisionController::GetDivisionTeamLeaderboard(
    Ref<DivisionTeamLeaderboardContextProviderArgs> args) {
  // Only RoundId decides whether a board is shared, in line with Equals of the arguments.
  if (const auto kept = divisionTeamLeaderboards_.find(args->RoundId);
      kept != divisionTeamLeaderboards_.end()) {
    return kept->second.Promise();
  }
  PromiseResolutionSource<Ref<DivisionTeamLeaderboard>> source;
  divisionTeamLeaderboards_.emplace(args->RoundId, source);
  FetchTeam(args, source, generation_).Forget();
  return source.Promise();
}

Task<> TeamDivisionController::FetchHistory(
    PromiseResolutionSource<List<DivisionHistoryEntry>> source, int generation) {
  const auto answer = co_await Settled(DivisionsGetHistory());
  if (answer) {
    // Drops entries with a negative rank before anyone sees the list: of the ranks 3, -1 and 0,
    // the entries with 3 and 0 remain.
    source.Fulfill(answer.Value().Where(
        [](const DivisionHistoryEntry& entry) { return entry.leaderboardEntry.rank >= 0; }));
    co_return;
  }
  if (generation == generation_) history_.Reset();
  source.Reject(answer.Error());
}

Promise<List<DivisionHistoryEntry>> TeamDivisionController::GetHistory() {
  // There is one history for the club, so a single optional source does the work of the maps
  // above: set means asked for, pending or answered, and a failure resets it.
  if (history_) return history_->Promise();
  PromiseResolutionSource<List<DivisionHistoryEntry>> source;
  history_ = source;
  FetchHistory(source, generation_).Forget();
  return source.Promise();
}

// Reuses the graphics of the current context until they report themselves stale. What is loaded
// here is not stored by this method; Build puts it into the context, so calls made before a
// context exists each load again.
Promise<Ref<DivisionGraphics>> TeamDivisionController::GetDivisionGraphics() {
  if (CachedContext && CachedContext->Graphics && !CachedContext->Graphics->IsStale()) {
    return Promise<Ref<DivisionGraphics>>::Fulfilled(CachedContext->Graphics);
  }
  return LoadDivisionGraphics();
}

void TeamDivisionController::OpenDivisionTeamLeaderboard() { OpenTeamLeaderboard().Forget(); }

Task<> TeamDivisionController::OpenTeamLeaderboard() {
  const auto answer = co_await DivisionsLoadTeamLeaderboard("");
  // Checked after the await, because an invalidation may have come while the board was loading.
  // Without the current round there is no window, division or key to give the panel, and it is not
  // opened.
  if (!CachedContext || !CachedContext->CurrentRoundLeaderboard ||
      !CachedContext->CurrentRoundLeaderboard->RoundInfo) {
    co_return;
  }
  const auto& info = *CachedContext->CurrentRoundLeaderboard->RoundInfo;
  auto board = MakeRef<DivisionTeamLeaderboard>();
  board->Leaderboard = answer.leaderboard;
  board->StartingPenalty = answer.startingPenalty;
  board->DateRange = info.Active();
  board->Division = info.Division();
  PromiseResolutionSource<Ref<DivisionTeamLeaderboard>> source;
  source.Fulfill(board);
  // Hands the fresh board to GetDivisionTeamLeaderboard under the round's id, so that a request
  // for this round finds it and does not ask the server again. insert_or_assign is needed because
  // emplace would keep an older entry.
  divisionTeamLeaderboards_.insert_or_assign(info.Round(), source);
  co_await ServiceLocator::Navigator()->OpenWith(
      kDivisionsTeamLeaderboard, MakeRef<DivisionTeamLeaderboardContextProviderArgs>(
                                     info.Round(), info.Active(), info.Division()));
}

void TeamDivisionController::OpenChest() { OpenChestPanel().Forget(); }

Task<> TeamDivisionController::OpenChestPanel() {
  co_await ServiceLocator::Navigator()->Open(
      store::kChestRedeemPanel, MakeRef<store::ChestPanelContext>(Template(store::BuildPrizeChest),
                                                                  MakeRef<DivisionChest>()));
}

Promise<List<Ref<data::IExtendedPrize>>> TeamDivisionController::RedeemChest() { return Redeem(); }

Task<List<Ref<data::IExtendedPrize>>> TeamDivisionController::Redeem() {
  // The chest redeems the round that the popup told of; while the context is being built again
  // (after the popup's close, a login, an event) that round is the notification's own.
  const bool cached = CachedContext && CachedContext->LastDivisionLeaderboard;
  if (!cached && !savedLastDivisionLeaderboard_) throw InvalidOperationError("No round to redeem");
  // The id is copied out before the await: the context or the saved round may be replaced while
  // the server answers, and the rest of the method must go on with the round it asked for.
  const std::string roundId = cached ? CachedContext->LastDivisionLeaderboard->RoundId()
                                     : savedLastDivisionLeaderboard_->RoundId();
  const auto answer = co_await Settled(DivisionsRedeem(roundId));
  // Two things must hold: an answer came, and it says the chest was redeemed. An answer without
  // Redeemed takes the same path below as a failed call.
  if (answer && answer.Value().Redeemed) {
    const auto& paid = answer.Value();
    SetHasReward(roundId, false);
    // The context is checked again, as it may have gone during the await. Then only the event is
    // left out, and the prizes are still returned. With RankDivision() 3 and Rank() 2 the event is
    // named "division_3_2".
    if (const auto analytics = ServiceLocator::Analytics();
        analytics && CachedContext && CachedContext->LastDivisionLeaderboard) {
      const auto& last = *CachedContext->LastDivisionLeaderboard;
      analytics->SendEvent_PrizeRedeem(Format("division_{0}_{1}", last.RankDivision(), last.Rank()),
                                       "division", paid.userTransaction,
                                       analytics::FeatureCtxType::division);
    }
    co_return data::ReadPrizes(paid.Data);
  }
  // Refused, or paid with an answer that did not come: the server's redeem clears the round's
  // notification, and pushes the notifications, so it says whether the round still owes its
  // chest. Paid all the same, the chest shows the prizes of the player's row in the club's round,
  // which are what the server paid, as one opened now.
  const bool owed = RoundStillOwed(roundId);
  // Both copies of the round follow the notification, so Redeemed agrees with it. If the call
  // failed and the notification still names this round with a reward, HasReward is true and the
  // chest can be tried again.
  SetHasReward(roundId, owed);
  if (!owed) {
    // Settled again, so that a failed board does not replace the chest's own error: with no board,
    // no user, or no prizes in the player's row, the method ends in ChestNotRedeemedError below.
    const auto board = co_await Settled(DivisionsLoadTeamLeaderboard(roundId));
    const auto user = data::CurrentUser();
    if (board && user) {
      for (const auto& row : board.Value().leaderboard) {
        if (row.userId != user->UserId) continue;
        if (auto prizes = row.Prizes(); !prizes.IsEmpty()) co_return prizes;
      }
    }
  }
  if (!answer) {
    ServiceLocator::Log()->Warning(
        Format("[Divisions] The chest was not redeemed: {0}", answer.Error().Message()));
  } else {
    ServiceLocator::Log()->Warning("[Divisions] The chest was not redeemed");
  }
  throw store::ChestNotRedeemedError();
}

void TeamDivisionController::SetHasReward(const std::string& roundId, bool hasReward) {
  // Each copy is compared by round id, because a newer notification may have replaced either one
  // while the redeem was awaited. A reward flag for round "r7" must not land on "r8".
  if (CachedContext && CachedContext->LastDivisionLeaderboard &&
      CachedContext->LastDivisionLeaderboard->RoundId() == roundId) {
    CachedContext->LastDivisionLeaderboard->HasReward = hasReward;
  }
  if (savedLastDivisionLeaderboard_ && savedLastDivisionLeaderboard_->RoundId() == roundId) {
    savedLastDivisionLeaderboard_->HasReward = hasReward;
  }
}

bool TeamDivisionController::RoundStillOwed(const std::string& roundId) const {
  const auto user = data::CurrentUser();
  if (!user) return false;
  try {
    const auto entry = RoundOverNotice(*user);
    // Owed needs all three: a waiting notification, the same round, and a reward for this player.
    // A notification about another round therefore counts this one as settled.
    return entry && entry->Round() == roundId && entry->HasReward(user->UserId);
  } catch (const Error&) {
    // Unreadable, it cannot say that the round was paid: the chest is offered again.
    return true;
  }
}

// The context's round goes before the saved one, the same order as in Redeem. With no round in
// either place the answer is false, so an unknown round does not pass for a redeemed one.
bool TeamDivisionController::Redeemed() const {
  if (CachedContext && CachedContext->LastDivisionLeaderboard)
    return !CachedContext->LastDivisionLeaderboard->HasReward;
  return savedLastDivisionLeaderboard_ && !savedLastDivisionLeaderboard_->HasReward;
}

// The redeem is started and not awaited, so the popup leaves without waiting for the server.
// Unlike Redeem, this path shows no prizes and leaves HasReward as it was; a failure is only
// logged.
void TeamDivisionController::ClosePopup() {
  if (CachedContext && CachedContext->LastDivisionLeaderboard) {
    RedeemQuietly(CachedContext->LastDivisionLeaderboard->RoundId()).Forget();
  }
  ServiceLocator::Navigator()->Back().Forget();
}

Task<> TeamDivisionController::RedeemQuietly(std::string roundId) {
  const auto answer = co_await Settled(DivisionsRedeem(roundId));
  if (!answer) ServiceLocator::Log()->LogException(answer.Error());
}

// More than a question: on success it also stores the round, which Build, Redeem and Redeemed then
// use. When it returns false, a round stored earlier stays.
bool TeamDivisionController::HaveNotificationData() {
  const auto user = data::CurrentUser();
  if (!user) return false;
  try {
    const auto entry = RoundOverNotice(*user);
    // A notification about a club other than the player's present one is passed over, as after a
    // change of club.
    if (!entry || entry->leaderboardEntry.team.id != user->Team().id) return false;
    LastDivisionLeaderboard last(entry->HasReward(user->UserId), entry->Round(),
                                 entry->leaderboardEntry.rank, entry->Division(), *entry);
    savedLastDivisionLeaderboard_ = last;
    // Redeem prefers the context's round over the saved one, so a context already built has to be
    // updated too; otherwise the chest would redeem the round it held before.
    if (CachedContext) CachedContext->LastDivisionLeaderboard = last;
    return true;
  } catch (const Error&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    return false;
  }
}

// Prefers the club's row in the loaded board, and falls back on the hint notification when there
// is no board or the club is not in it.
Optional<TeamDivision_HintData> TeamDivisionController::GetHomeData() const {
  const std::string clubId = ClubIdOfPlayer();
  if (CachedContext && CachedContext->CurrentRoundLeaderboard) {
    const auto& board = *CachedContext->CurrentRoundLeaderboard;
    const bool championship =
        board.RoundInfo &&
        board.RoundInfo->Division() == clubs::TeamDivisionGenericConfig::CHAMPIONSHIP_DIVISION;
    Optional<TeamDivision_HintData> hint;
    for (const auto& row : board.Leaderboard) {
      if (row.team.id != clubId) continue;
      // In the championship division the promotion status is reported as 0 whatever the row says.
      // The prison flag needs a penalty of at least 1 that the score has not yet reached: with a
      // penalty of 50, a score of 30 sets it and a score of 50 does not.
      hint = TeamDivision_HintData{
          .rank = row.rank,
          .promotionStatus = championship ? 0 : row.promotionStatus,
          .isInPrison = row.team.startingPenalty >= 1 && row.score < row.team.startingPenalty};
    }
    if (hint) return hint;
  }
  return GetNotificationData();
}

// Missing and unreadable hints both come back empty, the latter with a log entry, so callers need
// no error handling of their own.
Optional<TeamDivision_HintData> TeamDivisionController::GetNotificationData() {
  const auto user = data::CurrentUser();
  if (!user || user->GetNotificationCount(kTeamDivisionsHint, ui::AppClock()->UtcNow()) <= 0) {
    return {};
  }
  try {
    return TeamDivision_HintData::GetData(user->GetNotificationData(kTeamDivisionsHint));
  } catch (const Error&) {
    ServiceLocator::Log()->Error(ErrorPtr::Current().Message());
    return {};
  }
}

bool TeamDivisionController::HintOfCurrentRound() const {
  const auto user = data::CurrentUser();
  if (!user || !CurrentEvent || !GetNotificationData()) return false;
  const ui::DateRange& round = CurrentEvent->ActiveWindow();
  if (!round.IsValid()) return false;
  const DateTime now = ui::AppClock()->UtcNow();
  // The end is exclusive: at exactly round.End() the round counts as over. Both sides are
  // converted to universal time before they are compared.
  if (now.ToUniversalTime() >= round.End().ToUniversalTime()) return false;
  // Asks whether the hint was already due one second before the start. For a round from 12:00:00
  // the count is taken at 11:59:59: a hint due at 11:00:00 is counted there and belongs to an
  // earlier round, while one due at 12:05:00 is not, and the result is true.
  const DateTime before = round.Start().ToUniversalTime() - TimeSpan::FromSeconds(1);
  return user->GetNotificationCount(kTeamDivisionsHint, before) <= 0;
}

Ref<clubs::TeamDivisionGenericConfig> TeamDivisionController::DivisionConfig() {
  return data::RemoteConfig()->SyncDivisionGenericConfig();
}

Promise<Template> TeamDivisionController::LoadButtonPrefab() {
  // A rejected promise rather than a throw, so a caller meets this like a failed load.
  return Promise<Template>::Rejected(NotImplementedError("The divisions have no home button"));
}

// This provider caches its own context, which the controller's invalidation does not touch, so it
// needs its own subscription to sign-in and sign-out.
void DivisionHistoryContextProvider::Inject(Container&) {
  if (const auto users = ServiceLocator::UserManager()) {
    users->LoginLogout.Subscribe(this, [this] { InvalidateCachedContext(); });
  }
}

Promise<Ref<DivisionHistory>> DivisionHistoryContextProvider::DoGetContext(
    Ref<navigation::NoArgs>) {
  // The list comes from the controller's shared request. The callback captures nothing, so it can
  // run without an owner.
  return Shared<TeamDivisionController>().GetHistory().Then(
      kNoOwner, [](const List<DivisionHistoryEntry>& history) {
        auto context = MakeRef<DivisionHistory>();
        context->History = history;
        return context;
      });
}

namespace {

std::string TextOfArgs(const Ref<navigation::IPanelContextProviderArgs>& args) {
  // Arguments of another type give an empty result here and become a clear error, instead of a
  // null access at Data.
  const auto text = args.As<navigation::GenericPanelContextProviderArgs<std::string>>();
  if (!text) {
    throw InvalidCastError(
        "Unable to convert IPanelContextProviderArgs as IGenericPanelContextProviderArgs<string>");
  }
  return text->Data;
}

}  // namespace

// Takes the same text arguments as the round provider below, so the type check cannot tell a
// division key from a round id; the opener has to send the right one.
navigation::ContextPromise DivisionChampionsContextProvider::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  return navigation::detail::Untyped(
      Shared<TeamDivisionController>().GetDivisionChampionsLeaderboard(TextOfArgs(args)));
}

navigation::ContextPromise DivisionRoundLeaderboardContextProvider::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  return navigation::detail::Untyped(
      Shared<TeamDivisionController>().GetDivisionRoundLeaderboard(TextOfArgs(args)));
}

navigation::ContextPromise DivisionTeamLeaderboardContextProvider::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  // Plain text would not do here: FetchTeam also needs the window and division that this type
  // carries. The error is thrown before any request starts.
  const auto typed = args.As<DivisionTeamLeaderboardContextProviderArgs>();
  if (!typed) {
    throw InvalidCastError(
        "Unable to convert IPanelContextProviderArgs as "
        "DivisionTeamLeaderboardContextProviderArgs");
  }
  return navigation::detail::Untyped(
      Shared<TeamDivisionController>().GetDivisionTeamLeaderboard(typed));
}

}  // namespace tresk::competitions
