#include "server/multiplayer/matches.h"

#include <limits>
#include <unordered_map>

#include "platform/base/encoding.h"
#include "platform/base/random.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/multiplayer/challenges.h"
#include "server/multiplayer/multiplayer.h"
#include "server/multiplayer/parties.h"
#include "server/multiplayer/seating.h"
#include "server/multiplayer/settings.h"

namespace tresk::server {
namespace {

constexpr int kMaxMatchesPerPlayer = 100;
/// Matches whose new moves are saved at one tick. Each is saved whole, so a tick that saved every
/// busy match would hold up the moves of all of them.
constexpr int kSavesPerTick = 20;
constexpr int kMaxLeaving = 10000;
/// How long a match that has gone from memory is kept for its players' settlement.
constexpr TimeSpan kRecordsKept = TimeSpan::FromDays(7);
constexpr TimeSpan kRecordsSweep = TimeSpan::FromHours(1);

/// Every match, by its alias and by its present id; and for each player, the matches that have had
/// them among their members (some of which may have let them go since).
struct Matches {
  void Remove(const Ref<Match>& match) {
    byAlias.Remove(match->Alias());
    if (match->Id() != match->Alias()) byId.erase(match->Id());
    const auto players = playersOf.find(match.Get());
    if (players == playersOf.end()) return;
    for (const auto& userId : players->second) {
      auto& ofPlayer = byPlayer[userId];
      ofPlayer.Remove(match);
      if (ofPlayer.IsEmpty()) byPlayer.erase(userId);
    }
    playersOf.erase(players);
  }

  OrderedMap<std::string, Ref<Match>> byAlias;
  /// Only those whose id differs from their alias.
  std::unordered_map<std::string, Ref<Match>> byId;
  std::unordered_map<std::string, List<Ref<Match>>> byPlayer;
  std::unordered_map<const Match*, List<std::string>> playersOf;
  /// How many moves of each match the database has; absent for one that it has not.
  std::unordered_map<const Match*, int> savedMoves;
  /// Those that have gone from memory but for their last record, which is still to be saved.
  List<Ref<Match>> leaving;
  /// Where the next tick begins saving, so that every match has its turn.
  int nextToSave = 0;
};

void Save(Call& call, const Match& match) {
  call.Db().Execute(
      "INSERT OR REPLACE INTO relayed_matches(alias, id, record, saved_at) VALUES(?, ?, ?, ?)",
      match.Alias(), match.Id(), ToJson(match.Record()), call.Now().Ticks());
}

bool HasUnsavedMoves(const Matches& matches, const Match& match) {
  const auto saved = matches.savedMoves.find(&match);
  return match.IsSeated() &&
         (saved == matches.savedMoves.end() || saved->second < match.MoveCount());
}

struct CreateMatchRequest {
  void Fields(Archive& field) {
    field("invitedPlayers", invitedPlayers);
    field("teamPreferences", teamPreferences);
  }

  List<std::string> invitedPlayers;
  TeamPreferences teamPreferences;
};

List<Ref<Match>> MatchesOfCaller(Call& call) {
  auto& byPlayer = call.Use<Matches>().byPlayer;
  const auto found = byPlayer.find(call.UserId());
  if (found == byPlayer.end()) return {};
  return found->second.Where(
      [&](const Ref<Match>& match) { return match->FindMember(call.UserId()); });
}

/// The table that the guests agreed to, and a club challenge's own rules: their challenge's, or
/// those of the match they want to play again.
void AgreeTerms(Call& call, const List<std::string>& guests, Match& match) {
  for (const std::string& guest : guests) {
    auto code = ChallengedMatchCode(call, call.UserId(), guest);
    auto variant = ChallengedVariant(call, call.UserId(), guest);
    if (!code.empty() || !variant.IsNull()) {
      match.matchCode = std::move(code);
      match.variant = std::move(variant);
      return;
    }
    const auto& byPlayer = call.Use<Matches>().byPlayer;
    const auto ofGuest = byPlayer.find(guest);
    if (ofGuest == byPlayer.end()) continue;
    for (const auto& played : ofGuest->second) {
      if (played->rematchAskers.Contains(guest) && played->FindMember(call.UserId())) {
        match.matchCode = played->matchCode;
        match.variant = played->variant;
        return;
      }
    }
  }
}

Json CreatePrivateMatch(Call& call, const CreateMatchRequest& request) {
  if (request.invitedPlayers.Count() > kMaxSeats) throw BadRequest("Too many players");
  const auto players = request.invitedPlayers.Concat({call.UserId()}).Distinct();
  if (players.Count() > kMaxSeats) throw BadRequest("Too many players");
  if (MatchesOfCaller(call).Count() >= kMaxMatchesPerPlayer) throw Conflict("Too many matches");
  for (const std::string& guest : players) {
    if (guest != call.UserId() && !HasAgreedToPlay(call, call.UserId(), guest)) {
      throw Forbidden("A player has not agreed to play");
    }
  }
  auto members = players.Select([&](const std::string& id) { return MemberFor(call, id); });

  // Only the clients know the size of the table; they fill it up with bots.
  auto order = SeatPlayers(players, kMaxSeats, request.teamPreferences);
  while (order.Last().empty()) order.RemoveLast();

  const auto match = CreateMatch(call);
  AgreeTerms(call, request.invitedPlayers, *match);
  for (auto& member : members) match->AddMember(call, std::move(member));
  match->Seat(call, std::move(order));
  return Json::Object({{"matchId", match->Id()}});
}

/// A player sees only their own matches, since a label holds the seed of the deal.
Json ListMatches(Call& call, const Json& request) {
  const auto query = Query::Parse(request["query"].StringOr("*"));
  auto found = Json::Array();
  for (const auto& match : MatchesOfCaller(call)) {
    if (found.Count() >= IntOf(request["limit"], "limit", 1)) break;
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

/// Writes nothing, so that the turn clocks go on whatever the disk does.
void Tick(Call& call) {
  auto& matches = call.Use<Matches>();
  for (const auto& match : matches.byAlias.Values()) {
    match->Tick(call);
    if (!match->IsAbandoned(call)) continue;
    matches.Remove(match);
    if (HasUnsavedMoves(matches, *match)) {
      matches.leaving.Add(match);
    } else {
      matches.savedMoves.erase(match.Get());
    }
  }
  // A disk that keeps failing must not keep every match that has ended.
  while (matches.leaving.Count() > kMaxLeaving) {
    matches.savedMoves.erase(matches.leaving.First().Get());
    matches.leaving.RemoveAt(0);
  }
}

/// A match is saved as it leaves memory, and while it is played `budget` at each tick, in turn.
/// What was saved counts only once it is committed, so nothing is lost to a write that fails.
void SaveRecords(Call& call, int budget) {
  auto& matches = call.Use<Matches>();
  List<std::pair<Ref<Match>, int>> saved;
  for (const auto& match : matches.leaving) {
    Save(call, *match);
    saved.Add({match, match->MoveCount()});
  }
  const auto all = matches.byAlias.Values();
  const int count = all.Count();
  int looked = 0;
  for (int saves = 0; looked < count && saves < budget; ++looked) {
    const auto& match = all[(matches.nextToSave + looked) % count];
    if (!HasUnsavedMoves(matches, *match)) continue;
    Save(call, *match);
    saved.Add({match, match->MoveCount()});
    ++saves;
  }
  if (count > 0) matches.nextToSave = (matches.nextToSave + looked) % count;
  if (saved.IsEmpty()) return;
  call.AfterAnswer([saved = std::move(saved)](Call& later) {
    auto& matches = later.Use<Matches>();
    for (const auto& [match, moves] : saved) {
      if (matches.leaving.Remove(match)) {
        matches.savedMoves.erase(match.Get());
      } else if (matches.byAlias.Find(match->Alias())) {
        matches.savedMoves[match.Get()] = moves;
      }
    }
  });
}

void ForgetOldRecords(Call& call) {
  call.Db().Execute("DELETE FROM relayed_matches WHERE saved_at < ?",
                    (call.Now() - kRecordsKept).Ticks());
}

}  // namespace

Ref<Match> CreateMatch(Call& call) {
  // Clients take a seed of zero for none.
  const int fixed = call.Config<MultiplayerSettings>().dealSeed;
  const int seed = fixed != 0 ? fixed : 1 + Random::Shared().Next();
  const auto match = MakeRef<Match>(call.NewId(), seed, call.Elapsed());
  return call.Use<Matches>().byAlias.Add(match->Alias(), match);
}

bool HasAgreedToPlay(Call& call, std::string_view hostId, std::string_view guestId,
                     bool toHoldASeat) {
  if (IsInPartyOf(call, hostId, guestId) || IsChallengedBy(call, hostId, guestId, toHoldASeat)) {
    return true;
  }
  const auto& byPlayer = call.Use<Matches>().byPlayer;
  const auto ofGuest = byPlayer.find(std::string(guestId));
  return ofGuest != byPlayer.end() && ofGuest->second.Any([&](const Ref<Match>& match) {
    return match->rematchAskers.Contains(guestId) && match->FindMember(hostId);
  });
}

void SaveAllMatches(Call& call) { SaveRecords(call, std::numeric_limits<int>::max()); }

Optional<MatchRecord> FindMatchRecord(Call& call, std::string_view id) {
  if (const auto match = FindMatch(call, id)) return match->Record();
  for (const auto& match : call.Use<Matches>().leaving) {
    if (match->Alias() == id || match->Id() == id) return match->Record();
  }
  const auto row = call.Db().QueryRow(
      "SELECT record FROM relayed_matches WHERE alias = ? OR id = ? ORDER BY saved_at DESC",
      std::string(id), std::string(id));
  if (!row) return {};
  return FromJson<MatchRecord>((*row)[0].Text());
}

Ref<Match> FindMatch(Call& call, std::string_view id) {
  const auto& matches = call.Use<Matches>();
  if (const auto* match = matches.byAlias.Find(id)) return *match;
  const auto migrated = matches.byId.find(std::string(id));
  return migrated == matches.byId.end() ? Ref<Match>() : migrated->second;
}

void IndexMember(Call& call, const Ref<Match>& match, const std::string& userId) {
  auto& matches = call.Use<Matches>();
  auto& players = matches.playersOf[match.Get()];
  if (players.Contains(userId)) return;
  players.Add(userId);
  matches.byPlayer[userId].Add(match);
}

void IndexId(Call& call, const Ref<Match>& match, const std::string& previousId) {
  auto& byId = call.Use<Matches>().byId;
  byId.erase(previousId);
  byId.emplace(match->Id(), match);
}

void InstallMatches(ServerBuilder& server) {
  server.Schema("relay", {R"(
    CREATE TABLE relayed_matches(
      alias TEXT PRIMARY KEY,
      id TEXT NOT NULL,
      record TEXT NOT NULL,
      saved_at INTEGER NOT NULL);
    CREATE INDEX relayed_matches_by_id ON relayed_matches(id);
    CREATE INDEX relayed_matches_by_age ON relayed_matches(saved_at))"});
  server.Rpc("multiplayer_creatematch", CreatePrivateMatch);
  server.Api("ListMatches", ListMatches);
  server.Message("JoinMatch", JoinMatch);
  server.Message("LeaveMatch", LeaveMatch);
  server.Message("SendMatchState", SendMatchState);
  const auto any = [&matches = server.Use<Matches>()] {
    return !matches.byAlias.IsEmpty() || !matches.leaving.IsEmpty();
  };
  server.Every(kMultiplayerTick, Tick, any);
  server.Every(kMultiplayerTick, [](Call& call) { SaveRecords(call, kSavesPerTick); }, any);
  server.Every(kRecordsSweep, ForgetOldRecords);
  server.OnDisconnect([](Call& call) {
    for (const auto& match : MatchesOfCaller(call)) match->Leave(call);
  });
}

}  // namespace tresk::server
