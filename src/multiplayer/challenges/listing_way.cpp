/*
 * Runs both sides of a challenge over listed matches. The sender opens a party, creates the
 * challenge, waits on `startChallenge_` until the start notification, and only then starts the
 * match. The accepter joins the party, accepts, and waits on `challengeMatchReceived_` for the
 * match id. On each side an outer method wraps the one that does the work, and clears the shared
 * challenge state whether it succeeded or failed.
 */
#include "backend/client/i_korvex_client_v2.h"
#include "backend/socket/i_korvex_socket_v2.h"
#include "multiplayer/challenges/challenge_records.h"
#include "multiplayer/challenges/korvex_challenge.h"
#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "multiplayer/compat/listing.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"

// A challenge through the server's listed matches: the challenger finds one and hands it to the
// party, whose members join it by its id; the server seats them all.
namespace tresk::multiplayer {
namespace {

// Cancelling and running out of time are ordinary ends of a challenge: they are not logged, but
// still reach the caller.
bool IsQuiet(const ErrorPtr& error) {
  return error.Is<CancelledError>() || error.Is<TimeoutError>();
}

}  // namespace

IMultiplayerAsync::Session KorvexMultiplayerAsync::SendChallengeMatchListingVersion(
    Ref<MatchArgs> args, Players players, Json customData, double acceptingWaitingTime,
    Cancellation cancellation, ReportChallenge reportProgress) {
  // `Settled` keeps the failure as a value, because the clean-up has to be awaited and C++ allows
  // no `co_await` in a catch block.
  const auto sent = co_await Settled(
      SendChallengeListingWay(args, std::move(players), std::move(customData), acceptingWaitingTime,
                              cancellation, std::move(reportProgress)));
  if (!sent) {
    if (!IsQuiet(sent.Error())) LogException(sent.Error());
    // With `false` the clean-up leaves the match instead of touching the matchmaker. Its own
    // failure is dropped, so that the caller gets the error that ended the challenge.
    co_await Settled(CancelChallenge(PartyInProgress(), false));
  }
  SetCurrentChallenge({});
  if (!sent) sent.Error().Throw();
  co_return sent.Value();
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::SendChallengeListingWay(
    Ref<MatchArgs> args, Players players, Json customData, double acceptingWaitingTime,
    Cancellation cancellation, ReportChallenge reportProgress) {
  if (currentChallenge_) co_await CancelChallenge(currentChallenge_->PartyId, false);
  // The challenger counts as well: two invited players make a party of 3, the same size that
  // `CreateChallenge` sends.
  const auto party = co_await Socket()->CreatePartyAsync(/*open=*/true, players.Count() + 1);
  cancellation.ThrowIfCancellationRequested();
  auto search = co_await ElaborateMatchArgs(args, cancellation);
  auto [matchCode, query] = matchArgsConverter_->Convert(args);
  cancellation.ThrowIfCancellationRequested();

  const auto session = co_await Client()->CurrentSession();
  // Must be set before `CreateChallenge`, which stores the server's answer in it; update and start
  // notifications are also ignored unless their party is this one. Until that data arrives it
  // counts as live, so another player's invite does not replace it.
  SetCurrentChallenge(MakeRef<KorvexChallenge>(party.Id, session->UserId, players, customData, args,
                                               cancellation, reportProgress));
  for (const std::string& userId : players.Values()) {
    if (!search.request.userIds.Contains(userId)) search.request.userIds.Add(userId);
  }
  co_await CreateChallenge(players, party.Id, customData, matchCode, cancellation);
  // Registered only now because `CreateChallenge` replaces `startChallenge_`; a copy taken earlier
  // would be of the source it has just cancelled. The callback uses its copy alone, hence no
  // owner.
  cancellation.Canceled().Then(kNoOwner, [start = startChallenge_] { start.TrySetCancelled(); });
  // `OnChallengeStarted` completes this wait, and `CancelChallenge` cancels it. With an
  // `acceptingWaitingTime` of 30 it fails after 30 seconds.
  co_await WithTimeout(startChallenge_.GetTask(), TimeSpan::FromSeconds(acceptingWaitingTime));

  const auto teams = GetTeamPreferences(customData);
  // Reads the seats from the challenge in progress, so it comes after the wait, when updates have
  // brought their latest data, and before the final arguments are taken from the query.
  UpdateQueryWithPartyData(query, teams);
  const auto arguments = query.GetFinalArguments();
  const net::TextMap metadata{{"stringParameters", ToJson(arguments.stringParameters)},
                              {"numericParameters", ToJson(arguments.numericParameters)},
                              {"teamPreferences", ToJson(teams)}};
  if (!teams.IsEmpty()) search.request.parameters.teamPreferences = teams;

  const auto started = co_await StartListedMatch(search.request, {}, metadata, cancellation);
  const auto made = MatchListingVersionCreateSession(started, arguments, args);
  // The match is already made by now, so a failed close is logged and does not fail the challenge.
  if (!(co_await Settled(Socket()->ClosePartyAsync(party.Id)))) {
    LogWarning("[MULTIPLAYER] Party to close does not exist anymore");
  }
  co_return made;
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::AcceptChallengeMatchListingVersion(
    Ref<MatchArgs> args, std::string challengeId, Cancellation cancellation, ReportChallenge) {
  const auto accepted = co_await Settled(AcceptListingWay(args, challengeId, cancellation));
  if (!accepted) {
    // Unlike on the sending side, a timeout is logged. Whatever fails once the acceptance has gone
    // through arrives as `CancelledError`, so it is not logged here.
    if (!accepted.Error().Is<CancelledError>()) {
      LogError("[MULTIPLAYER] Unknown exception");
      LogException(accepted.Error());
    }
    co_await Settled(CancelChallenge(challengeId, false));
    // `CancelChallenge` cancels this source as well, but does not get that far if leaving the
    // match throws.
    if (challengeMatchReceived_) challengeMatchReceived_->TrySetCancelled();
  }
  SetCurrentChallenge({});
  challengeMatchReceived_ = {};
  if (!accepted) accepted.Error().Throw();
  co_return accepted.Value();
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::AcceptListingWay(Ref<MatchArgs> args,
                                                                    std::string challengeId,
                                                                    Cancellation cancellation) {
  const auto challenge = currentChallenge_;
  RequireAcceptable(challenge, challengeId);
  // Releases an earlier accepter, whose source nobody could reach through the field once it is
  // replaced. The new one exists before the party is joined, so a match id that comes during the
  // calls below is kept.
  if (challengeMatchReceived_) challengeMatchReceived_->TrySetCancelled();
  challengeMatchReceived_ = TaskCompletionSource<std::string>();
  const auto matchReceived = *challengeMatchReceived_;

  co_await Socket()->JoinPartyAsync(challengeId);
  cancellation.ThrowIfCancellationRequested();
  const auto answer = co_await Client()->RpcAsync<UpdateChallengeResponse>(
      "Multiplayer_AcceptChallenge", RequestOf(*challenge));
  // The call itself can succeed and still carry a refusal in its answer.
  if (answer.error) throw Error("Multiplayer_AcceptChallenge failed: " + *answer.error);
  cancellation.ThrowIfCancellationRequested();

  try {
    const auto search = co_await ElaborateMatchArgs(args, cancellation);
    cancellation.ThrowIfCancellationRequested();
    cancellation.Canceled().Then(this, [matchReceived] { matchReceived.TrySetCancelled(); });
    // Has no time limit of its own: it ends with the match id, with the caller's cancellation, or
    // when `CancelChallenge` ends the challenge.
    const std::string matchId = co_await matchReceived.GetTask();
    cancellation.ThrowIfCancellationRequested();
    // The accepter never searches: it joins the match that it was handed.
    const auto started = co_await StartListedMatch({}, matchId, search.metadata, cancellation);
    co_return MatchListingVersionCreateSession(started, search.arguments, args);
  } catch (...) {
    throw CancelledError("Matchmaker failed", ErrorPtr::Current());
  }
}

}  // namespace tresk::multiplayer
