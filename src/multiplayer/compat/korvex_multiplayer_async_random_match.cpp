/*
 * Finds a random opponent in one of two ways and ends both in CreateSession. The ticket way waits
 * for the matchmaker, joins what it found, and falls back to a single-player match when the time
 * runs out and one player is enough. The listing way asks the server for a match by RPC, joins it,
 * waits for the start message and reads the seating from it. Both join through JoinFoundMatch,
 * which bounds the wait and arranges to leave a match that is joined too late. Cancellation is
 * checked again after the awaits, because a step under way may still finish after the player has
 * called it off.
 */
#include "backend/client/i_korvex_client_v2.h"
#include "backend/socket/i_korvex_socket_v2.h"
#include "multiplayer/challenges/korvex_challenge.h"
#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "multiplayer/compat/listing.h"
#include "multiplayer/matchmaker/i_matchmaker_service.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"
#include "multiplayer/realtime/op_code.h"
#include "platform/base/archive.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/base/run_ended.h"
#include "platform/net/api_errors.h"

// A random opponent, found through the matchmaker's tickets or through the server's listed matches.
namespace tresk::multiplayer {
namespace {

/// Whether an operation still runs, for what its cancellation would undo.
struct Running : RefCounted {
  // Shared between RandomMatch and its cancellation callback, which may run after the search has
  // ended.
  bool value = true;
};

Task<net::MatchmakerMatched> AwaitMatched(Handle<IMatchmakerService> matchmaker,
                                          std::string matchCode, TimeSpan timeout,
                                          MatchmakerQuery query,
                                          PromiseCancellationToken cancellation) {
  auto matched = co_await matchmaker->AddMatchmakerAsync(matchCode, timeout, query);
  // A match that arrives after the cancellation is dropped here, so RandomMatch sees a cancelled
  // search and not a success.
  cancellation.ThrowIfCancellationRequested();
  co_return matched;
}

/// A verdict of the server on a listed match that the player joins.
struct StartWait : RefCounted {
  // Completed by the first verdict or by cancellation; the Try calls let whichever comes later
  // pass without effect.
  TaskCompletionSource<net::MatchState> verdict;
  // The ids under which the awaited match may appear: the one asked for and, after the join, the
  // one the match itself reports.
  List<std::string> matchIds;
};

}  // namespace

struct CreateMatchListingRpcResult {
  void Fields(Archive& field) { field("matchId", matchId); }

  std::string matchId;
};

/// The server's seating, in the start message of a listed match.
struct PlayerMatchInfoParameters {
  void Fields(Archive& field) {
    field("parameters", parameters);
    field("playerId", playerId);
  }

  // Each value is itself JSON text, so it is parsed a second time in GetMatchInfoParameters.
  net::TextMap parameters;
  std::string playerId;
};

struct StartedMatchState {
  void Fields(Archive& field) { field("playerOrder", playerOrder); }

  // The position in the list is the seat, and a null entry is an empty seat.
  List<Optional<PlayerMatchInfoParameters>> playerOrder;
};

/// The server's seating in a listed match's start message, with the places of empty seats.
MatchOrder GetMatchInfoParameters(const std::string& content) {
  MatchOrder order;
  const auto listed = FromJson<StartedMatchState>(content);
  for (const auto& seat : listed.playerOrder) {
    if (!seat) {
      // The empty place is kept so that later players do not move up: A, null, B gives three
      // entries with B still at index 2.
      order.Add({});
      continue;
    }
    const auto properties = [&](const char* key) {
      // A missing key yields an empty object, so a player without parameters gets empty maps
      // instead of an error.
      const auto* text = seat->parameters.Find(key);
      return text ? Json::Parse(*text) : Json::Object();
    };
    // The seat names its player by one id only, so that id fills both of the presence's last
    // arguments.
    order.Add(KorvexMatchmakerUser(
        KorvexMatchmakerPresence(false, "", "", seat->playerId, seat->playerId),
        FromJsonValue<net::TextMap>(properties("stringParameters")),
        FromJsonValue<net::NumberMap>(properties("numericParameters"))));
  }
  return order;
}

// The ticket way.

IMultiplayerAsync::Session KorvexMultiplayerAsync::RandomMatch(Ref<MatchArgs> args,
                                                               Cancellation cancellation,
                                                               ReportParticipants) {
  auto [matchCode, query] = matchArgsConverter_->Convert(args);
  const auto matchmaker = Matchmaker();
  const auto running = MakeRef<Running>();
  // Withdraws the ticket as soon as the player cancels, without waiting for the search to notice.
  // Once running is false the callback does nothing, so a cancellation during the join is left to
  // the check after it.
  cancellation.Canceled().Then(this, [matchmaker, running] {
    if (running->value && matchmaker) matchmaker->RemoveMatchmakerAsync().Forget();
  });
  // Settled turns a failure into a value, so the ticket can be withdrawn with an await before the
  // error is sorted; C++ does not allow co_await inside a catch handler.
  const auto search = co_await Settled(
      AwaitMatched(matchmaker, matchCode, SearchTimeLimit(*config_), query, cancellation));
  running->value = false;
  if (!search) {
    // Runs for every failure, timeout included, before any throw, so no error path skips the
    // withdrawal. After a cancellation the callback may already have asked for the same.
    co_await matchmaker->RemoveMatchmakerAsync();
    if (search.Error().Is<RunEndedError>()) {
      // The game ended, or started again in place, under the search.
      LogDebug("[MULTIPLAYER] Matchmaking ended with the run: {0}", search.Error());
      search.Error().Throw();
    }
    if (search.Error().Is<CancelledError>() && cancellation.IsCancellationRequested()) {
      // The player called the search off: that is its end, not a failure.
      LogInfo("[MULTIPLAYER] Matchmaking called off: {0}", search.Error());
      search.Error().Throw();
    }
    // Past this check only a timeout remains, the one failure that may still lead to a match.
    if (!search.Error().Is<TimeoutError>()) {
      LogError("[MULTIPLAYER] Unknown error during matchmaking {0}", search.Error());
      search.Error().Throw();
    }
    // With minPlayers 2 a timeout is an error; with 1 the player starts alone.
    if (query.GetFinalArguments().minPlayers >= 2) {
      throw MatchNotFoundException("Cannot find a match in the time limit", search.Error());
    }
    co_return co_await StartSinglePlayerMatch(args);
  }
  const auto matched = search.Value();
  const auto match =
      co_await JoinFoundMatch(Multiplayer()->JoinMatchAsync(matched), SearchTimeLimit(*config_));
  if (cancellation.IsCancellationRequested()) {
    // The others were matched with a player who has gone, so the server must hear of it.
    LogInfo("[MULTIPLAYER] Leaving the match that a cancelled search found");
    // Leaving must come before the throw below, which ends the coroutine.
    co_await Multiplayer()->LeaveMatchAsync();
    cancellation.ThrowIfCancellationRequested();
  }
  co_return CreateSession(args, matched, match);
}

Task<Ref<KorvexMatch>> KorvexMultiplayerAsync::JoinFoundMatch(Task<Ref<KorvexMatch>> join,
                                                              TimeSpan timeLimit) {
  // The timeout ends only this wait. The join itself may still complete, which is why it is handed
  // to LeaveOnceJoined below.
  const auto joined = co_await Settled(WithTimeout(join, timeLimit));
  if (joined) co_return joined.Value();
  if (!joined.Error().Is<TimeoutError>()) joined.Error().Throw();
  // A socket that dropped between the find and the join waits for its connection without end.
  LogWarning("[MULTIPLAYER] The match found could not be joined in the time limit");
  // Not awaited, since the late join may never answer and the caller should get its error now.
  LeaveOnceJoined(join).Forget();
  throw MatchNotFoundException(
      "The match found could not be joined in the time limit",
      net::ConnectionError("The join's answer did not come", joined.Error()));
}

// The others of that match must not wait for a player who has gone.
Task<> KorvexMultiplayerAsync::LeaveOnceJoined(Task<Ref<KorvexMatch>> join) {
  const auto joined = co_await Settled(join);
  // LeaveMatchAsync takes no match and so acts on the current one. If the player has since joined
  // another match, the late one is no longer current, and leaving here would take the player out
  // of the new match.
  if (!joined || Multiplayer()->CurrentMatch() != joined.Value()) co_return;
  LogInfo("[MULTIPLAYER] Leaving the match joined after its search had ended");
  co_await Multiplayer()->LeaveMatchAsync();
}

// The listing way.

IMultiplayerAsync::Session KorvexMultiplayerAsync::RandomMatchListingVersion(
    Ref<MatchArgs> args, Cancellation cancellation, ReportParticipants) {
  // Settled lets the leave below be awaited after a failure at any stage, even one before a match
  // was joined; the original error is then thrown on.
  const auto session = co_await Settled(JoinListedMatch(args, cancellation));
  if (session) co_return session.Value();
  co_await Multiplayer()->LeaveMatchAsync();
  session.Error().Throw();
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::JoinListedMatch(Ref<MatchArgs> args,
                                                                   Cancellation cancellation) {
  const auto search = co_await ElaborateMatchArgs(args, cancellation);
  // No match id is passed, so StartListedMatch has to find the match from the request.
  const auto started = co_await StartListedMatch(search.request, {}, search.metadata, cancellation);
  co_return MatchListingVersionCreateSession(started, search.arguments, args);
}

// Needs a request or a match id, as the id is dereferenced for the join. Only a failed-matchmaking
// verdict leads to another try; an exception leaves at once. After the last try the failed verdict
// is returned, and MatchListingVersionCreateSession turns it into an exception.
Task<KorvexMultiplayerAsync::StartedMatch> KorvexMultiplayerAsync::StartListedMatch(
    Optional<CreateMatchListingRpcPayload> request, Optional<std::string> matchId,
    net::TextMap metadata, Cancellation cancellation) {
  Optional<StartedMatch> started;
  for (int tries = 0; tries < kListingTries; ++tries) {
    if (started && started->start.OpCode != OPCODE_MATCHMAKING_FAILED) break;
    // A challenge's party was handed this match, so its second try joins the same one again.
    if (request && (!matchId || !currentChallenge_)) {
      // Without a challenge each try asks for a match anew. With one, the first try finds the
      // match and later tries keep its id.
      matchId = co_await FindAndShareMatch(*request, cancellation);
    }
    started = co_await JoinAndAwaitStartMatch(*matchId, metadata, cancellation,
                                              SearchTimeLimit(*config_));
    cancellation.ThrowIfCancellationRequested();
  }
  // Relies on kListingTries being at least one, else started would still be empty.
  co_return *started;
}

Task<KorvexMultiplayerAsync::ListingSearch> KorvexMultiplayerAsync::ElaborateMatchArgs(
    Ref<MatchArgs> args, Cancellation cancellation) {
  auto [matchCode, query] = matchArgsConverter_->Convert(args);
  // The ticket way hands the code to the matchmaker separately; the listing payload has no field
  // for it, so it becomes one of the matching strings.
  query.WithMatchingString("matchCode", matchCode);
  const auto listing = query.GetFinalArguments(/*formatForMatchListing=*/true);

  auto properties = Json::Object();
  for (const auto& [name, value] : listing.stringParameters) properties.Set(name, value);
  for (const auto& [name, value] : listing.numericParameters) {
    // Strings and numbers share one object in the payload. A name such as "level" in both maps
    // would be ambiguous, so it is refused.
    if (properties.Contains(name)) {
      throw Error("searchMatchToJoinRPCs' payload properties already contains key " + name);
    }
    properties.Set(name, value);
  }

  const auto session = co_await Client()->CurrentSession();
  ListingSearch search;
  search.request.userIds = {session->UserId};
  search.request.parameters.maxPlayers = listing.maxPlayers;
  search.request.parameters.query = listing.query;
  search.request.parameters.properties = std::move(properties);
  cancellation.ThrowIfCancellationRequested();

  // The plain format, unlike the listing format used for the request, describes the player in the
  // join's metadata and later in the session.
  search.arguments = query.GetFinalArguments();
  // Metadata values are text, so each map is written as JSON. GetMatchInfoParameters looks for the
  // same two keys in every seat.
  search.metadata = {{"stringParameters", ToJson(search.arguments.stringParameters)},
                     {"numericParameters", ToJson(search.arguments.numericParameters)}};
  co_return search;
}

Task<std::string> KorvexMultiplayerAsync::FindAndShareMatch(CreateMatchListingRpcPayload request,
                                                            Cancellation cancellation) {
  const auto found =
      co_await Client()->RpcAsync<CreateMatchListingRpcResult>(searchMatchToJoinRpc_, request);
  cancellation.ThrowIfCancellationRequested();
  // The party is told before the id is returned, so a failure to tell it also prevents the join.
  if (currentChallenge_) co_await SendMatchmakerMatched(currentChallenge_->PartyId, found.matchId);
  co_return found.matchId;
}

Task<KorvexMultiplayerAsync::StartedMatch> KorvexMultiplayerAsync::JoinAndAwaitStartMatch(
    std::string matchId, net::TextMap metadata, Cancellation cancellation, TimeSpan timeLimit) {
  // The verdict may come while the join is still under way, so the wait starts first; only that
  // of this match counts.
  const auto wait = MakeRef<StartWait>();
  wait->matchIds.Add(matchId);
  const auto socket = Socket();
  // The handler holds a bare pointer, so wait must outlive the subscription; the reference in this
  // coroutine sees to that.
  socket->ReceivedMatchState.Subscribe(*wait, [wait = wait.Get()](const net::MatchState& message) {
    const bool verdict =
        message.OpCode == OPCODE_MATCH_STARTED || message.OpCode == OPCODE_MATCHMAKING_FAILED;
    // A message that carries a user's presence is ignored, so another player's message with the
    // same op code cannot settle the wait.
    if (verdict && !message.UserPresence && wait->matchIds.Contains(message.MatchId)) {
      wait->verdict.TrySetResult(message);
    }
  });
  // Settled makes sure that the handler is removed after a failure too, before the outcome is
  // passed on.
  const auto started =
      co_await Settled(JoinAndAwaitVerdict(wait, matchId, metadata, cancellation, timeLimit));
  socket->ReceivedMatchState.Unsubscribe(*wait);
  co_return started.Value();
}

Task<KorvexMultiplayerAsync::StartedMatch> KorvexMultiplayerAsync::JoinAndAwaitVerdict(
    Ref<RefCounted> waitObject, std::string matchId, net::TextMap metadata,
    Cancellation cancellation, TimeSpan timeLimit) {
  const auto wait = waitObject.Cast<StartWait>();
  const auto match =
      co_await JoinFoundMatch(Multiplayer()->JoinMatchAsync(matchId, metadata), timeLimit);
  // From here a verdict under the joined match's own id counts as well.
  wait->matchIds.Add(match->UnderlyingMatchId());
  cancellation.ThrowIfCancellationRequested();
  cancellation.Canceled().Then(*wait, [wait = wait.Get()] { wait->verdict.TrySetCancelled(); });
  // The limit applies anew after the join: with 30 seconds, one try may spend nearly 60 on the
  // join and the verdict together.
  const auto verdict = co_await Settled(WithTimeout(wait->verdict.GetTask(), timeLimit));
  if (!verdict && verdict.Error().Is<TimeoutError>()) {
    throw MatchNotFoundException("The match did not start in the time limit", verdict.Error());
  }
  co_return StartedMatch{match, verdict.Value()};
}

Ref<IGameSession> KorvexMultiplayerAsync::MatchListingVersionCreateSession(
    const StartedMatch& started, const MatchmakerQueryArguments& arguments,
    const Ref<MatchArgs>& args) {
  if (started.start.OpCode == OPCODE_MATCHMAKING_FAILED) throw MatchmakingException();

  const auto order = GetMatchInfoParameters(started.start.State);
  const auto present =
      order.Where([](const auto& seat) { return seat.HasValue(); }).Select([](const auto& seat) {
        return *seat;
      });
  // Only taken seats count: A, null, B is enough for minPlayers 2 but not for 3.
  if (present.Count() < arguments.minPlayers) {
    throw MatchNotFoundException("Cannot find a match with enough players in the time limit");
  }
  const KorvexMatchmakerUser self(started.match->Self(), arguments.stringParameters,
                                  arguments.numericParameters);
  const KorvexMatchmakerMatched matched(started.match->UnderlyingMatchId(), "", "", self, present);
  // Passes the order with its empty places as well, since present has lost the seat positions.
  return CreateSession(args, matched, started.match, order);
}

}  // namespace tresk::multiplayer
