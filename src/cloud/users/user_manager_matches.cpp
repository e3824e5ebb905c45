#include "cloud/operations.h"
#include "cloud/refunds/user_table_refund_manager.h"
#include "cloud/users/match_tally.h"
#include "cloud/users/unanswered_ends.h"
#include "cloud/users/user_manager.h"
#include "cloud/users/user_manager_hooks.h"
#include "data/config/records/bot_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/table_config.h"
#include "foundation/logging/simple_logger.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/scene/registry.h"
#include "platform/net/api_errors.h"

namespace tresk::cloud {
namespace {

bool IsServerMode(const data::TableConfig& table) {
  return table.playMode == data::PlayMode::Multiplayer ||
         table.playMode == data::PlayMode::Training;
}

}  // namespace

void HoldCurrencyGains(bool hold) {
  for (const auto& gains : Registry<CurrencyGainsHold>::All()) gains.hold(hold);
}

Promise<TreskStartMatchResult> UserManager::StartMatch(cloud::StartMatch startMatch,
                                                       Ref<data::TableConfig> table,
                                                       std::string invitedUserId,
                                                       List<std::string> players,
                                                       TreskStartMatchOptions options) {
  const auto log = ServiceLocator::Log();
  LastMatchOutcome = CloudMatchResult::Unfinished;
  lastCounted_.Reset();
  log->Debug("GameUI - StartMatch - Evaluating Currencies");
  HoldCurrencyGains(true);
  ScopeGuard releaseOnFailure([] { HoldCurrencyGains(false); });
  SaveUserBeforeDeltaOperation();

  log->Debug("GameUI - StartMatch - InternalStartMatch");
  TreskStartMatchResult result;
  result.Confirm = true;
  if (IsServerMode(*table)) {
    // Kept until an answer comes, so that a start that a kill cuts short is called off at home;
    // a multiplayer match that starts is kept until its table shows and the refund remembers it.
    const auto refunds = ServiceLocator::UserTableRefundManager();
    if (refunds) refunds->KeepStart(startMatch.matchId);
    ScopeGuard letGo([refunds, id = startMatch.matchId] {
      if (refunds) refunds->LetGo(id);
    });
    const auto started = co_await Settled(Execute([&](auto& context) {
      return context.TreskStartMatch(startMatch.matchConfigKey, startMatch.matchId, players,
                                     invitedUserId, options);
    }));
    // No answer came, yet the server may have started the match, or may start it when the call
    // reaches it: it is called off, so that a match that the player is told did not start costs
    // nothing.
    if (!started && net::CausedByConnection(started.Error())) {
      log->Warning("GameUI - StartMatch - no answer, calling the start off: " +
                   started.Error().Message());
      static_cast<void>(co_await Settled(CallOffMatch(startMatch.matchId)));
    } else if (started && started.Value().Confirm &&
               table->playMode == data::PlayMode::Multiplayer) {
      letGo.Dismiss();  // until the table shows
    } else if (refunds) {
      refunds->StartSettled(startMatch.matchId);
    }
    result = started.Value();
  }
  log->Debug("GameUI - StartMatch - InternalStartMatch Result");
  if (!result.Confirm) throw MatchDeniedException();
  startedPiggies_ = result.piggys;
  releaseOnFailure.Dismiss();
  co_return result;
}

void UserManager::StartMatch_AfterDeltaOperation() {
  HoldCurrencyGains(false);
  // The server has added this match's share to the piggy banks, and told their new amounts.
  ClearCachedPiggy({});
  CachePiggies(std::exchange(startedPiggies_, Json()));
}

Promise<KorvexEndMatchResult> UserManager::EndMatch(const rules::TreskEndGame& endMatch,
                                                    const EndedMatchRoom& room, Text inviteUserId,
                                                    const Ref<SpecialEvent>& /*unsent*/,
                                                    const List<GameCaptures>& captures) {
  const auto table = room.table;
  if (!IsServerMode(*table))
    return Promise<KorvexEndMatchResult>::Fulfilled(KorvexEndMatchResult());

  SaveUserBeforeDeltaOperation();
  TreskEndMatchNonDurable request;
  request.matchResult = CountOnce(endMatch, room);
  request.matchId = room.matchId;
  request.matchConfigKey = table->id;
  request.inviteUserId = inviteUserId;
  request.captures = captures;
  return Promise<KorvexEndMatchResult>(SendEnd(std::move(request)));
}

Promise<KorvexEndMatchResult> UserManager::EndMatchAgain(TreskEndMatchNonDurable end) {
  SaveUserBeforeDeltaOperation();
  return Promise<KorvexEndMatchResult>(SendEnd(std::move(end)));
}

List<TreskEndMatchNonDurable> UserManager::EndsUnanswered() const { return UnansweredEnds::All(); }

// Kept before it goes, so that an end that never has its answer, the game closed or killed
// meanwhile, can be sent again.
Task<KorvexEndMatchResult> UserManager::SendEnd(TreskEndMatchNonDurable request) {
  UnansweredEnds::Keep(request);
  const auto answer = co_await Settled(
      Execute([&](auto& context) { return context.TreskEndMatchNonDurable(request, {}); }));
  if (answer || UnansweredEnds::Refused(answer.Error())) UnansweredEnds::Forget(request.matchId);
  co_return answer.Value();
}

CloudOpsMatchResult UserManager::CountOnce(const rules::TreskEndGame& endMatch,
                                           const EndedMatchRoom& room) {
  if (lastCounted_ && lastCounted_->matchId == room.matchId) return lastCounted_->result;

  const auto result = TallyMatch(endMatch, room.localPlayerIndex % 2, room.nextPlayerIndex % 2,
                                 CurrentUser()->Statistics().Total);
  lastCounted_ = CountedMatch{room.matchId, result};
  LastMatchOutcome = result.result;
  OnEndMatch.RaiseGuarded({endMatch, room});
  if (room.table->playMode == data::PlayMode::Multiplayer) {
    CountInMatchesRow(result.result == CloudMatchResult::Won);
  }
  return result;
}

void UserManager::CountInMatchesRow(bool won) {
  const int step = won ? 1 : -1;
  if (MatchesRow() * step < 0) {
    ResetMatchesRow();
  } else {
    UpdateMatchesRow(step);
  }
  ServiceLocator::Log()->Debug("[UserManager] Update matches to: {0} cause result {1}",
                               MatchesRow(), won ? "won" : "lost");
}

void UserManager::UpdateMatchesRow(int delta) {
  const int row = MatchesRow() + delta;
  SetMatchesRow(row);
  const auto bots = data::RemoteConfig()->SyncBotMatchmakingConfig();
  const auto hasMetEnoughBots = [](int length, int botsFrom, int resetAfter) {
    return length > 0 && resetAfter > 0 && length - botsFrom >= resetAfter;
  };
  if (hasMetEnoughBots(row, bots->winRow, bots->resetWinRowAfterBots) ||
      hasMetEnoughBots(-row, bots->loseRow, bots->resetLoseRowAfterBots)) {
    ResetMatchesRow();
  }
}

bool UserManager::ShouldForceBot() const {
  const auto bots = data::RemoteConfig()->SyncBotMatchmakingConfig();
  const int ended = CurrentUser()->EndMatches();
  if (ended <= bots->firstMatches) return true;
  return ended <= bots->matches && (MatchesRow() >= bots->winRow || MatchesRow() <= -bots->loseRow);
}

Promise<ConsumeRefundTableResult> UserManager::ConsumeRefundTable(Text matchId) {
  return Promise<ConsumeRefundTableResult>(Consume(std::string(matchId)));
}

Task<ConsumeRefundTableResult> UserManager::Consume(std::string matchId) {
  SaveUserBeforeDeltaOperation();
  const auto answer =
      co_await Settled(Execute([&](auto& context) { return context.ConsumeRefundTable(matchId); }));
  ForgetCachedPiggies(static_cast<bool>(answer));
  co_return answer.Value();
}

// The server takes back the share that the match added to the piggies, so the cached ones no
// longer hold; one whose answer was lost may have been taken back too, and is read at the next ask.
void UserManager::ForgetCachedPiggies(bool answered) {
  ClearCachedPiggy({});
  if (answered) PiggiesChanged.RaiseGuarded();
}

Promise<> UserManager::CallOffMatch(Text matchId) { return CallOff(matchId); }

// Kept before it goes, so that a call-off that the game's kill cuts short is not lost either.
Task<> UserManager::CallOff(std::string matchId) {
  const auto refunds = ServiceLocator::UserTableRefundManager();
  if (refunds) refunds->KeepStart(matchId);
  const ScopeGuard letGo([refunds, matchId] {
    if (refunds) refunds->LetGo(matchId);
  });
  const auto answer =
      co_await Settled(Execute([&](auto& context) { return context.CallOffMatch(matchId); }));
  ForgetCachedPiggies(static_cast<bool>(answer));
  // A refusal is an answer too: the server holds nothing of the start that it could give back.
  if (answer || !net::CausedByConnection(answer.Error())) {
    if (refunds) refunds->StartSettled(matchId);
  } else {
    ServiceLocator::Log()->Warning("The start could not be called off: " +
                                   answer.Error().Message());
  }
}

}  // namespace tresk::cloud
