/*
 * Runs the invited player's answer to a challenge. Accepting joins the challenger's party, tells
 * the server, waits for the match and joins it; refusing leaves the party and tells the server.
 * Both public calls wrap an inner coroutine, cancel the challenge if it failed, clear the current
 * challenge in either case and then pass the error on to the caller.
 */
#include "backend/socket/i_korvex_socket_v2.h"
#include "multiplayer/challenges/challenge_records.h"
#include "multiplayer/challenges/korvex_challenge.h"
#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "multiplayer/matchmaker/i_matchmaker_service.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"
#include "platform/base/log.h"

// The invited player's side: accepting, refusing.
namespace tresk::multiplayer {

IMultiplayerAsync::Session KorvexMultiplayerAsync::AcceptChallenge(std::string challengeId,
                                                                   Cancellation cancellation,
                                                                   ReportChallenge) {
  // Settled turns a failure into a value: C++ does not allow co_await inside a catch block, and
  // the cancellation below has to be awaited.
  const auto accepted = co_await Settled(AcceptTicketWay(challengeId, cancellation));
  if (!accepted) {
    LogError("[MULTIPLAYER] Unknown exception");
    LogException(accepted.Error());
    co_await Settled(CancelChallenge(challengeId, true));
  }
  SetCurrentChallenge({});
  if (!accepted) accepted.Error().Throw();
  co_return accepted.Value();
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::AcceptTicketWay(std::string challengeId,
                                                                   Cancellation cancellation) {
  // Held in a local, since the member can change during the waits and the session is created from
  // this challenge at the end.
  const auto challenge = currentChallenge_;
  RequireAcceptable(challenge, challengeId);
  CancelOnRequest(cancellation, challengeId);
  co_await Socket()->JoinPartyAsync(challengeId);
  co_await Socket()->RpcAsync("Multiplayer_AcceptChallenge", RequestOf(*challenge));

  try {
    // The challenger's party ticket, or the match it hands over (253), ends the wait.
    const auto matched = co_await Matchmaker()->WaitForMatchmakerPartyAsync(challengeId);
    // A cancellation that came in during the wait stops here, before the match is joined.
    cancellation.ThrowIfCancellationRequested();
    const auto match = co_await JoinFoundMatch(Multiplayer()->JoinMatchAsync(matched),
                                               config_->MatchMakingRetry().Delay);
    co_return CreateSession(challenge->ChallengeData->MatchArgs,
                            CreateMatchmakerMatchedFromChallenge(matched, challenge.Get()), match);
  } catch (...) {
    LogError("Exception while waiting for challenge matchmaking");
    LogException(ErrorPtr::Current());
    // A failed wait or join, a cancellation included, leaves as CancelledError with the first
    // error passed along. Errors from the two socket calls before the try keep their own type.
    throw CancelledError("Matchmaker failed", ErrorPtr::Current());
  }
}

Task<> KorvexMultiplayerAsync::RefuseChallenge(std::string challengeId, bool matchmakingVersion) {
  LogInfo("[CHALLENGE] Refuse Challenge");
  refusing_ = challengeId;
  const auto refused = co_await Settled(Refuse(challengeId, matchmakingVersion));
  // Another refusal may have stored its id during the wait; that one is left in place.
  if (refusing_ == challengeId) refusing_.clear();
  if (!refused) {
    LogException(refused.Error());
    co_await Settled(CancelChallenge(challengeId, true));
  }
  SetCurrentChallenge({});
  if (!refused) refused.Error().Throw();
}

Task<> KorvexMultiplayerAsync::Refuse(std::string challengeId, bool matchmakingVersion) {
  const auto challenge = currentChallenge_;
  if (!challenge || !challenge->ChallengeData || challenge->ChallengeData->Id != challengeId) {
    throw ArgumentError("Challenge id does not exists", "challengeId");
  }
  // A party that cannot be left does not stop the refusal: the decline is still sent to the
  // server.
  if (!(co_await Settled(Socket()->LeavePartyAsync(challengeId)))) {
    LogWarning("[MULTIPLAYER] Party to leave does not exist anymore");
  }
  if (matchmakingVersion) co_await Matchmaker()->CancelWaitForMatchmakerPartyAsync();
  co_await Socket()->RpcAsync("Multiplayer_DeclineChallenge", RequestOf(*challenge));
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::JoinChallenge(std::string, Ref<MatchArgs>,
                                                                 Cancellation, ReportChallenge) {
  // With no co_await in the body this is a plain function, so it throws at the call itself, not
  // when the session is awaited.
  throw NotImplementedError("Joining a challenge by its id is not supported");
}

}  // namespace tresk::multiplayer
