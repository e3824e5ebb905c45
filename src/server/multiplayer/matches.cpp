#include "server/multiplayer/matches.h"

#include "platform/base/encoding.h"
#include "platform/base/random.h"
#include "server/core/server_builder.h"
#include "server/multiplayer/multiplayer.h"
#include "server/multiplayer/seating.h"

namespace tresk::server {
namespace {

constexpr int kMaxMatchesPerPlayer = 100;

struct Matches {
  OrderedMap<std::string, Ref<Match>> byAlias;
};

struct CreateMatchRequest {
  void Fields(Archive& field) {
    field("invitedPlayers", invitedPlayers);
    field("teamPreferences", teamPreferences);
  }

  List<std::string> invitedPlayers;
  TeamPreferences teamPreferences;
};

List<Ref<Match>> MatchesOfCaller(Call& call) {
  return call.Use<Matches>().byAlias.Values().Where(
      [&](const Ref<Match>& match) { return match->FindMember(call.UserId()); });
}

Json CreatePrivateMatch(Call& call, const CreateMatchRequest& request) {
  if (request.invitedPlayers.Count() > kMaxSeats) throw BadRequest("Too many players");
  const auto players = request.invitedPlayers.Concat({call.UserId()}).Distinct();
  if (players.Count() > kMaxSeats) throw BadRequest("Too many players");
  if (MatchesOfCaller(call).Count() >= kMaxMatchesPerPlayer) throw Conflict("Too many matches");
  auto members = players.Select([&](const std::string& id) { return MemberFor(call, id); });

  // Only the clients know the size of the table; they fill it up with bots.
  auto order = SeatPlayers(players, kMaxSeats, request.teamPreferences);
  while (order.Last().empty()) order.RemoveLast();

  const auto match = CreateMatch(call);
  match->members = std::move(members);
  match->Seat(call, std::move(order));
  return Json::Object({{"matchId", match->Id()}});
}

/// A player sees only their own matches, since a label holds the seed of the deal.
Json ListMatches(Call& call, const Json& request) {
  const auto query = Query::Parse(request["query"].StringOr("*"));
  auto found = Json::Array();
  for (const auto& match : MatchesOfCaller(call)) {
    if (found.Count() >= request["limit"].IntOr(1)) break;
    if (!query.Score({.strings = {{"alias", match->Alias()}}})) continue;
    found.Add(Json::Object({{"matchId", match->Id()},
                            {"authoritative", true},
                            {"label", match->Label()},
                            {"size", match->PresentCount()}}));
  }
  return Json::Object({{"matches", found}});
}

Json JoinMatch(Call& call, const Json& request) {
  const std::string& id = request["matchId"].AsString();
  const auto match = FindMatch(call, id);
  if (!match) throw NotFound("Match not found");
  if (match->Id() != id && match->FindMember(call.UserId())) {
    throw NotFound(Json::Object({{"matchId", match->Id()}}).ToString());
  }
  return match->Join(call, request["metadata"]);
}

void LeaveMatch(Call& call, const Json& request) {
  const std::string& id = request["matchId"].AsString();
  const auto match = FindMatch(call, id);
  // Leaving the old id is a step of a migration.
  if (match && match->Id() == id) match->Leave(call);
}

void SendMatchState(Call& call, const Json& request) {
  const auto match = FindMatch(call, request["matchId"].AsString());
  if (!match) return;
  std::string state;
  try {
    state = FromBase64(request["state"].AsString());
  } catch (const FormatError&) {
    throw BadRequest("state is not base 64");
  }
  match->Receive(call, static_cast<OpCode>(request["opCode"].AsInt64()), state);
}

void Tick(Call& call) {
  auto& matches = call.Use<Matches>().byAlias;
  for (const auto& match : matches.Values()) {
    match->Tick(call);
    if (match->IsAbandoned(call)) matches.Remove(match->Alias());
  }
}

}  // namespace

Ref<Match> CreateMatch(Call& call) {
  // Clients take a seed of zero for none.
  const int seed = 1 + Random::Shared().Next();
  const auto match = MakeRef<Match>(call.NewId(), seed, call.Now());
  return call.Use<Matches>().byAlias.Add(match->Alias(), match);
}

Ref<Match> FindMatch(Call& call, std::string_view id) {
  const auto& matches = call.Use<Matches>().byAlias;
  if (const auto* match = matches.Find(id)) return *match;
  return matches.Values().FirstOrDefault(
      [&](const Ref<Match>& match) { return match->Id() == id; });
}

void InstallMatches(ServerBuilder& server) {
  server.Rpc("multiplayer_creatematch", CreatePrivateMatch);
  server.Api("ListMatches", ListMatches);
  server.Message("JoinMatch", JoinMatch);
  server.Message("LeaveMatch", LeaveMatch);
  server.Message("SendMatchState", SendMatchState);
  server.Every(kMultiplayerTick, Tick);
  server.OnDisconnect([](Call& call) {
    for (const auto& match : MatchesOfCaller(call)) match->Leave(call);
  });
}

}  // namespace tresk::server
