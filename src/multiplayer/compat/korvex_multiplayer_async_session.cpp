/*
 * Builds the game session for a match already joined, and takes the player out of it again.
 * CreateSession gives party members their own properties, generates the players, wires the
 * handlers and replaces currentSession_, disposing of the session before it.
 * StartSinglePlayerMatch creates a match first and then takes the same path. Leave tells the other
 * players, then the server, each within a time limit, and disposes of the session even if neither
 * could be told.
 */
#include "backend/client/redact.h"
#include "backend/socket/korvex_socket_extensions.h"
#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "multiplayer/handlers/korvex_connected_players_handler.h"
#include "multiplayer/handlers/korvex_match_state_handler.h"
#include "multiplayer/handlers/korvex_move_handlers.h"
#include "multiplayer/handlers/korvex_turn_timer_handler.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"
#include "platform/base/archive.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"

// The session of a joined match: its seats, its seed and its handlers; and leaving it.
namespace tresk::multiplayer {
namespace {

/// Leaving tells the others if it can; a socket that is down must not keep the player at the table.
constexpr TimeSpan kLeaveLimit = TimeSpan::FromSeconds(3);

/// A party member's properties, as its leader's ticket carries them.
struct PartyMembersData {
  void Fields(Archive& field) {
    field("stringProperties", stringProperties);
    field("numericProperties", numericProperties);
  }

  net::TextMap stringProperties;
  net::NumberMap numericProperties;
};

using PartyData = OrderedMap<std::string, PartyMembersData>;

// Keeps the whole match data loggable by passing its JSON through the redaction first.
std::string Redacted(const net::MatchmakerMatched& matched) {
  return backend::Redact(ToJson(matched));
}

/// The party's properties of the user, if the party lists it, else its own.
KorvexMatchmakerUser GetProperties(const net::MatchmakerUser& user, const PartyData& party) {
  // The party data is keyed by user id. A user it does not list, such as an opponent from outside
  // the party, keeps the properties of its own ticket.
  const auto* data = party.Find(user.Presence.UserId);
  return data ? KorvexMatchmakerUser(user.Presence, data->stringProperties, data->numericProperties)
              : KorvexMatchmakerUser(user);
}

/// A party's leader carries its members' properties; each member gets its own.
net::MatchmakerMatched NormalizeMatchedPlayersProperties(const net::MatchmakerMatched& matched) {
  // A leader is recognised only by carrying the partyMembersData key.
  const auto leader = matched.Users.Where(
      [](const auto& user) { return user.StringProperties.Find("partyMembersData") != nullptr; });
  // Without a party there is nothing to spread, and the data goes back as it came.
  if (leader.IsEmpty()) return matched;
  const auto party = FromJson<PartyData>(leader.First().StringProperties.At("partyMembersData"));
  auto normalized = matched;
  // Self is held apart from Users, so both must be replaced or the local player would differ
  // between them.
  normalized.Self = GetProperties(matched.Self, party);
  for (auto& user : normalized.Users) user = GetProperties(user, party);
  return normalized;
}

}  // namespace

// The order of construction matters: the state handler takes the connected-players handler, and
// the turn timer takes the state handler. One instance of each is shared, so the handlers work on
// the same state.
SessionHandlers KorvexMultiplayerAsync::BuildHandlers(const net::MatchmakerMatched& matched,
                                                      const Ref<KorvexMatch>& match,
                                                      List<Ref<Player>> players) {
  const auto service = Multiplayer();
  const auto connected = MakeRef<KorvexConnectedPlayersHandler>(match, matched, std::move(players),
                                                                appLifecycleManager_, service);
  const auto state = MakeRef<KorvexMatchStateHandlerAsync>(connected, service, Client(), Socket());
  return {
      .gameActions = MakeRef<DisposingGameActionHandler>(
          MakeRef<KorvexGameActionMoveHandler>(MakeRef<KorvexGameActionMoveHandlerAsync>(service))),
      .chat = MakeRef<KorvexChatMoveHandler>(MakeRef<KorvexChatMoveHandlerAsync>(service)),
      .turnTimer =
          MakeRef<KorvexTurnTimerHandler>(MakeRef<KorvexTurnTimerHandlerAsync>(state, service)),
      .matchState = MakeRef<KorvexMatchStateHandler>(state, state),
      .connectedPlayers = connected,
  };
}

Ref<IGameSession> KorvexMultiplayerAsync::CreateSession(const Ref<MatchArgs>& args,
                                                        const net::MatchmakerMatched& matched,
                                                        const Ref<KorvexMatch>& match,
                                                        const Optional<MatchOrder>& order) {
  LogInfo("[Multiplayer] Participants: {0}",
          Join(", ", matched.Users.Select([](const auto& user) { return ToJson(user); })));
  LogInfo("[Multiplayer] Match Data: {0}", Redacted(matched));
  // Must precede the player generation, which would otherwise see a member without the properties
  // that its leader carries.
  const auto normalized = NormalizeMatchedPlayersProperties(matched);
  const auto players = playerGenerator_->GetPlayers(args, normalized, *match, order);
  LogInfo("[Multiplayer] Humans: {0}, Bots: {1}",
          players.Count([](const auto& player) { return player.template Is<KorvexPlayer>(); }),
          players.Count([](const auto& player) { return player.template Is<KorvexBot>(); }));
  // Shows only whether a token is present, never its value.
  LogInfo("[Multiplayer] Match Info; Id:{0} Ticket:{1}, Token:{2}", normalized.MatchId,
          normalized.Ticket, normalized.Token.empty() ? "" : "<redacted>");

  const auto handlers = BuildHandlers(normalized, match, players);
  // The old session goes only once the new players and handlers exist, so an exception above
  // leaves it in place as the current one.
  if (currentSession_.Is<GameSession>()) currentSession_.Cast<GameSession>()->Dispose();
  const auto session =
      MakeRef<GameSession>(match->Id(), handlers, List<int>{seedGenerator_->GetSeed(*match)},
                           Promise<std::string>::Fulfilled(std::string()), args);
  currentSession_ = session;
  LogInfo("Session created: {0}", session->SessionId());
  return session;
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::StartSinglePlayerMatch(Ref<MatchArgs> args) {
  const auto [matchCode, query] = matchArgsConverter_->Convert(args);
  // Authoritative and invite-only, as the match is meant for this player alone.
  const auto match = co_await Multiplayer()->CreateMatchAsync(
      backend::CreateMatchRequest{.authoritative = true, .inviteOnly = true});
  const auto arguments = query.GetFinalArguments();
  const KorvexMatchmakerUser self(match->Self(), arguments.stringParameters,
                                  arguments.numericParameters);
  co_return CreateSession(args, KorvexMatchmakerMatched(match->UnderlyingMatchId(), "", "", self),
                          match);
}

Task<bool> KorvexMultiplayerAsync::Leave(Ref<IGameSession> session) {
  // A null session means the current one. Some other session gives false and changes nothing, even
  // when there is no current session; the error below is then for a null argument or a current
  // session no longer alive.
  if (session && session != currentSession_) co_return false;
  if (!currentSession_ || !currentSession_->Alive()) {
    throw InvalidOperationError("No session to leave (null or already disposed)");
  }
  // Held across the awaits, during which currentSession_ may be replaced.
  const auto leaving = currentSession_;
  if (const auto players = leaving->ConnectedPlayersHandler().As<KorvexConnectedPlayersHandler>()) {
    // The others are told while the match is still joined. A failure or timeout is only logged, so
    // the two steps together hold the player for about 6 seconds at most.
    const auto told = co_await Settled(WithTimeout(players->Leave(), kLeaveLimit));
    if (!told) LogWarning("[MULTIPLAYER] Could not tell the others of leaving: {0}", told.Error());
  }
  const auto left = co_await Settled(WithTimeout(Multiplayer()->LeaveMatchAsync(), kLeaveLimit));
  if (!left)
    LogWarning("[MULTIPLAYER] Left the match without telling the server: {0}", left.Error());
  // DisposeSession names no session, so this check keeps it from ending one that was created
  // during the waits.
  if (currentSession_ == leaving) DisposeSession();
  co_return true;
}

}  // namespace tresk::multiplayer
