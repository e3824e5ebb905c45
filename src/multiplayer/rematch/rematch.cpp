/*
 * Starts a rematch from the map of user ids to party ids that the old session's handler holds.
 * Rematch sends each player down one of two paths. The leader either starts a private match at
 * once or searches with the party first, and falls back to a private match when time runs out. A
 * follower moves into the leader's party and waits for the match that comes through it. Both
 * searches tie their cancellation to a shared Waiting flag, which is cleared as soon as the wait
 * is over.
 */
#include "backend/client/i_korvex_client_v2.h"
#include "backend/socket/i_korvex_socket_v2.h"
#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "multiplayer/handlers/korvex_match_state_handler.h"
#include "multiplayer/matchmaker/i_matchmaker_service.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"

// Another match with the players who asked for one. They all agree on the leader, the one whose
// user id comes first: it makes the match, and the others join its party and wait for it.
namespace tresk::multiplayer {
namespace {

/// Beyond the leader's own search, for its private match to be made and handed over.
constexpr TimeSpan kFollowerGrace = TimeSpan::FromSeconds(15);

/// Whether a rematch still waits, so that a late cancellation ends no later search.
struct Waiting : RefCounted {
  // Shared with the cancellation callback, which may run after the rematch has finished.
  bool value = true;
};

// The callback owns a reference to the flag, so it can still read it then. It calls off the
// matchmaker's wait only while the flag is set.
void StopWaitingOnRequest(const PromiseCancellationToken& cancellation, const Ref<Waiting>& waiting,
                          Handle<IMatchmakerService> matchmaker) {
  cancellation.Canceled().Then(kNoOwner, [waiting, matchmaker] {
    if (waiting->value && matchmaker) matchmaker->CancelWaitForMatchmakerPartyAsync().Forget();
  });
}

// Returns a reference into the handler's own map; Rematch copies it, so later changes do not
// affect the choice of leader.
const OrderedMap<std::string, std::string>& RematchPartiesOf(const IGameSession& session) {
  const auto handler = session.MatchStateHandler();
  if (const auto* async = dynamic_cast<const IMatchStateHandlerAsync*>(handler.Get())) {
    return async->RematchParties();
  }
  throw InvalidCastError("The session's match cannot be rematched");
}

}  // namespace

IMultiplayerAsync::Session KorvexMultiplayerAsync::Rematch(Ref<IGameSession> currentSession,
                                                           Cancellation cancellation,
                                                           ReportParticipants reportProgress) {
  const auto parties = RematchPartiesOf(*Required(currentSession, "currentSession"));
  const auto args = currentSession->MatchArgs();
  // With no parties there is nobody to play again with, so this becomes an ordinary random match.
  if (parties.IsEmpty()) co_return co_await RandomMatch(args, cancellation, reportProgress);

  List<std::string> players = parties.Keys();
  List<std::string> byId = players;
  // Sorts a copy, so `players` keeps the map's order. Each client must sort the same ids in the
  // same way, or they would choose different leaders.
  byId.Sort();
  const std::string& leader = byId.First();
  const std::string leaderParty = parties.At(leader);
  const auto session = co_await Client()->CurrentSession();
  if (session->UserId == leader) {
    co_return co_await RematchAsLeader(args, leaderParty, players, cancellation);
  }
  // Time ran out before this player asked: the others play again without them.
  if (!parties.Contains(session->UserId)) {
    throw MatchNotFoundException("Not among the players who asked for the rematch");
  }
  co_return co_await RematchAsFollower(args, parties.At(session->UserId), leaderParty,
                                       cancellation);
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::RematchAsLeader(Ref<MatchArgs> args,
                                                                   std::string partyId,
                                                                   List<std::string> players,
                                                                   Cancellation cancellation) {
  // Everybody needed has asked, so no search is made.
  if (args->NumberOfPlayers == players.Count()) {
    co_return co_await StartPrivateMatch(partyId, args, players, {});
  }
  auto [matchCode, query] = matchArgsConverter_->Convert(args);
  const auto waiting = MakeRef<Waiting>();
  StopWaitingOnRequest(cancellation, waiting, Matchmaker());
  const auto found =
      co_await Settled(FindRematchMatch(args, partyId, matchCode, query, cancellation));
  // Cleared on success and on failure alike, before anything else is awaited.
  waiting->value = false;

  if (found) {
    // The match is already joined, so a party that cannot be closed only earns a warning.
    if (!(co_await Settled(Socket()->ClosePartyAsync(partyId)))) {
      LogWarning("[MULTIPLAYER] Party to close does not exist anymore");
    }
    co_return found.Value();
  }
  // Only a timeout leads to the private match; other errors go to the caller.
  if (!found.Error().Is<TimeoutError>()) found.Error().Throw();
  // With three players who asked for a match of four, a minimum of two lets the three play, while
  // a minimum of four ends in MatchNotFoundException.
  if (players.Count() < query.GetFinalArguments().minPlayers) {
    throw MatchNotFoundException("Cannot find match in the time limit", found.Error());
  }
  // Too few others came: those who asked play among themselves.
  co_return co_await StartPrivateMatch(partyId, args, players, {});
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::FindRematchMatch(Ref<MatchArgs> args,
                                                                    std::string partyId,
                                                                    std::string matchCode,
                                                                    MatchmakerQuery query,
                                                                    Cancellation cancellation) {
  const auto matched = co_await Matchmaker()->AddMatchmakerPartyAsync(
      partyId, matchCode, config_->MatchMakingRetry().Delay, query);
  // A cancellation may arrive together with the match, so it is checked before joining.
  cancellation.ThrowIfCancellationRequested();
  if (matched.MatchId.empty()) throw MatchNotFoundException();
  const auto match = co_await JoinFoundMatch(Multiplayer()->JoinMatchAsync(matched),
                                             config_->MatchMakingRetry().Delay);
  co_return CreateSession(args, matched, match);
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::RematchAsFollower(Ref<MatchArgs> args,
                                                                     std::string ownPartyId,
                                                                     std::string leaderPartyId,
                                                                     Cancellation cancellation) {
  // The follower gives up the party of its own before it enters the leader's.
  co_await Socket()->ClosePartyAsync(ownPartyId);
  co_await Socket()->JoinPartyAsync(leaderPartyId);
  // The wait begins before anything else runs, since the leader's match may already be handed over.
  const auto wait = Matchmaker()->WaitForMatchmakerPartyAsync(leaderPartyId);
  const auto waiting = MakeRef<Waiting>();
  StopWaitingOnRequest(cancellation, waiting, Matchmaker());
  // The leader may search for the full Delay and only then make a private match, so the follower
  // has to outlast it: a Delay of 30 seconds gives a limit of 45.
  const TimeSpan limit = config_->MatchMakingRetry().Delay + kFollowerGrace;
  const auto matched = co_await Settled(WithTimeout(wait, limit));
  waiting->value = false;
  if (!matched) {
    // Calls off the matchmaker's wait whatever the error was, since a timeout here ends only this
    // method's waiting.
    Matchmaker()->CancelWaitForMatchmakerPartyAsync().Forget();
    if (matched.Error().Is<TimeoutError>()) {
      throw MatchNotFoundException("Cannot find match in the time limit", matched.Error());
    }
    matched.Error().Throw();
  }
  // A request cancelled just as the match was handed over must not join it.
  cancellation.ThrowIfCancellationRequested();
  const auto match = co_await JoinFoundMatch(Multiplayer()->JoinMatchAsync(matched.Value()),
                                             config_->MatchMakingRetry().Delay);
  co_return CreateSession(args, matched.Value(), match);
}

}  // namespace tresk::multiplayer
