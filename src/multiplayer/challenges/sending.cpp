/*
 * Runs a challenge from the sender's side, from opening a party to returning the session of the
 * match. The outer method settles the inner one, so that success, refusal and failure pass through
 * the same clean-up before the result or the error reaches the caller. The inner one records the
 * challenge in `currentChallenge_`, sends it, then sleeps on `startChallenge_` until the answers
 * are in. It then starts a private match, or asks the matchmaker to fill the table and falls back
 * on a private match when that runs out of time.
 */
#include "backend/client/i_korvex_client_v2.h"
#include "backend/socket/i_korvex_socket_v2.h"
#include "multiplayer/challenges/korvex_challenge.h"
#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "multiplayer/matchmaker/i_matchmaker_service.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"
#include "platform/base/log.h"
#include "platform/base/scope_guard.h"

// The challenger's side: the invitation, the wait for the answers, and the match of those who
// accepted.
namespace tresk::multiplayer {
namespace {

List<std::string> IdsOf(const List<Ref<Participant>>& participants) {
  return participants.Select([](const Ref<Participant>& p) { return p->PlayerId; });
}

}  // namespace

IMultiplayerAsync::Session KorvexMultiplayerAsync::SendChallenge(Ref<MatchArgs> args,
                                                                 Players players, Json customData,
                                                                 Cancellation cancellation,
                                                                 ReportChallenge reportProgress) {
  // Settled turns a throw into a value, because the clean-up below has to await and C++ allows no
  // `co_await` in a catch block.
  const auto sent = co_await Settled(SendChallengeTicketWay(
      args, std::move(players), std::move(customData), cancellation, std::move(reportProgress)));
  if (!sent) {
    // A challenge that is refused, runs out or is called off ends like this, and is no fault.
    if (sent.Error().Is<CancelledError>()) {
      LogInfo("[MULTIPLAYER] The challenge ended: {0}", sent.Error().Message());
    } else {
      LogException(sent.Error());
    }
    // Comes before the challenge is cleared, while there is still a party in progress to name.
    co_await Settled(CancelChallenge(PartyInProgress(), true));
  }
  SetCurrentChallenge({});
  if (!sent) sent.Error().Throw();
  co_return sent.Value();
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::SendChallengeTicketWay(
    Ref<MatchArgs> args, Players players, Json customData, Cancellation cancellation,
    ReportChallenge reportProgress) {
  if (currentChallenge_) co_await CancelChallenge(currentChallenge_->PartyId, true);
  // One seat more than the invited players, for the sender: three friends make a party of four.
  const auto party = co_await Socket()->CreatePartyAsync(/*open=*/true, players.Count() + 1);
  // Called off while the party waited for the socket: the friend is not invited at all.
  cancellation.ThrowIfCancellationRequested();
  auto [matchCode, query] = matchArgsConverter_->Convert(args);
  const auto session = co_await Client()->CurrentSession();
  SetCurrentChallenge(MakeRef<KorvexChallenge>(party.Id, session->UserId, players, customData, args,
                                               cancellation, reportProgress));
  co_await CreateChallenge(players, party.Id, customData, matchCode, cancellation);
  CancelOnRequest(cancellation, party.Id);

  co_await startChallenge_.GetTask();
  // Kept in a local, since the field may change while the steps below are suspended.
  const auto challenge = currentChallenge_;
  if (!challenge || !challenge->ChallengeData) throw CancelledError("The challenge has ended");
  const auto teams = GetTeamPreferences(customData);
  const auto accepted = challenge->ChallengeData->Accepted();
  if (accepted.Count() == args->NumberOfPlayers) {
    co_return co_await StartPrivateMatch(party.Id, args, IdsOf(accepted), teams);
  }

  UpdateQueryWithPartyData(query, teams);
  const auto search = co_await Settled(Matchmaker()->AddMatchmakerPartyAsync(
      party.Id, matchCode, config_->MatchMakingRetry().Delay, query));
  if (!search) {
    // Only a timeout leads to the fallback; any other error goes to the caller at once.
    if (!search.Error().Is<TimeoutError>()) search.Error().Throw();
    const int minimum = query.GetFinalArguments().minPlayers;
    // With a minimum of 2, two who accepted still play, and one alone gets the
    // MatchNotFoundException.
    if (accepted.Count() >= minimum) {
      co_return co_await StartPrivateMatch(party.Id, args, IdsOf(accepted), teams);
    }
    co_await CancelChallenge(party.Id, true);
    throw MatchNotFoundException("Cannot find match in the time limit", search.Error());
  }
  const auto& matched = search.Value();
  if (matched.MatchId.empty()) throw MatchNotFoundException();
  const auto match = co_await JoinFoundMatch(Multiplayer()->JoinMatchAsync(matched),
                                             config_->MatchMakingRetry().Delay);
  const auto made =
      CreateSession(args, CreateMatchmakerMatchedFromChallenge(matched, challenge.Get()), match);
  // The session exists by now, so a party that fails to close costs a warning and not the match.
  if (!(co_await Settled(Socket()->ClosePartyAsync(party.Id)))) {
    LogWarning("[MULTIPLAYER] Party to close does not exist anymore");
  }
  co_return made;
}

}  // namespace tresk::multiplayer
