/*
 * Gathers waiting tickets into matches. A request queues a ticket for one player or a whole party,
 * and the queue is searched from its oldest ticket after the answer to that request and again at
 * the ticks. A search collects tickets that suit one another, checks whether the group is full or
 * has waited long enough, then creates and seats the match and tells its players. A party stores
 * the id of its ticket, and a ticket that no longer matches it drops out.
 */
#include "server/multiplayer/matchmaker.h"

#include <algorithm>

#include "server/core/server_builder.h"
#include "server/multiplayer/matches.h"
#include "server/multiplayer/multiplayer.h"
#include "server/multiplayer/parties.h"
#include "server/multiplayer/seating.h"
#include "server/multiplayer/settings.h"

namespace tresk::server {
namespace {

struct TicketRequest {
  void Fields(Archive& field) {
    field("partyId", partyId);
    field("query", query);
    field("minCount", minCount);
    field("maxCount", maxCount);
    field("stringProperties", properties.strings);
    field("numericProperties", properties.numbers);
  }

  std::string partyId;
  std::string query;
  int minCount = 0;
  int maxCount = 0;
  Properties properties;
};

struct Ticket : RefCounted {
  /// A party is counted as it is now: its members may still be arriving.
  List<Connection> Players() const { return party ? party->members : List<Connection>{owner}; }
  List<std::string> PlayerIds() const { return Players().Select(&Connection::userId); }
  // Closing the party clears its ticket and a newer request replaces it; either shows here at the
  // next search. A ticket without a party is never withdrawn this way.
  bool IsWithdrawn() const { return party && party->ticket != id; }

  // Table sizes must be equal, while `minCount` may differ. A player found in both tickets, say
  // waiting alone and within a party, rules the pair out, or they would be seated twice. This also
  // keeps a ticket from being paired with itself.
  bool CanPlayWith(const Ticket& other) const {
    const auto ids = PlayerIds();
    return maxCount == other.maxCount && search.Suits(other.search) &&
           !other.PlayerIds().Any([&](const std::string& player) { return ids.Contains(player); });
  }

  std::string id;
  Connection owner;
  Ref<Party> party;
  Search search;
  int minCount = 0;
  int maxCount = 0;
  /// On `Call::Elapsed`.
  TimeSpan since;
};

using Tickets = List<Ref<Ticket>>;

struct Queue {
  Tickets oldestFirst;
};

int CountPlayers(const Tickets& group) {
  return group.Sum([](const Ref<Ticket>& ticket) { return ticket->Players().Count(); });
}

/// `first`, and those who fit it best and also fit each other.
Tickets GatherAround(const Ref<Ticket>& first, const Tickets& waiting) {
  const auto candidates =
      waiting.Where([&](const Ref<Ticket>& other) { return first->CanPlayWith(*other); })
          .OrderByDescending([&](const Ref<Ticket>& other) {
            return *first->search.query.Score(other->search.properties);
          });
  Tickets group = {first};
  for (const auto& candidate : candidates) {
    // Too large a party is passed over without ending the search. With `maxCount` 4 and a `first`
    // of 2 players, a party of 3 is skipped (5 > 4), and two single players after it still fill
    // the table.
    if (CountPlayers(group) + candidate->Players().Count() > first->maxCount) continue;
    if (group.All([&](const Ref<Ticket>& in) { return in->CanPlayWith(*candidate); })) {
      group.Add(candidate);
    }
  }
  return group;
}

bool IsReady(const Call& call, const Tickets& group) {
  const int players = CountPlayers(group);
  // `GatherAround` adds nobody beyond the limit, so a group is over it only when the party of
  // `first` is itself too large. Such a group is not ready.
  if (players >= group.First()->maxCount) return players == group.First()->maxCount;
  if (players < group.Max(&Ticket::minCount)) return false;
  const auto& settings = call.Config<MultiplayerSettings>();
  // The latest `since` gives the shortest wait, the earliest the longest. With `fullTableWait` at
  // 10 and `longestTableWait` at 30, waits of 12 and 25 seconds suffice because both have reached
  // 10, and waits of 2 and 31 because one has reached 30.
  const auto Waited = [&](TimeSpan since) { return (call.Elapsed() - since).TotalSeconds(); };
  return Waited(group.Max(&Ticket::since)) >= settings.fullTableWait ||
         Waited(group.Min(&Ticket::since)) >=
             std::max(settings.fullTableWait, settings.longestTableWait);
}

void MakeMatch(Call& call, const Tickets& group) {
  const auto match = CreateMatch(call);
  // Every ticket of the group accepts the others, whose own "matchCode" they ask for.
  match->matchCode = group.First()->search.properties.strings.GetOr(kMatchCode);
  TeamPreferences preferences;
  for (const auto& ticket : group) {
    const Properties& properties = ticket->search.properties;
    for (const Connection& player : ticket->Players()) {
      const bool isOwner = player.userId == ticket->owner.userId;
      match->AddMember(call, MemberFor(call, player, isOwner ? properties : Properties()));
    }
    const auto wished = properties.strings.GetOr("teamPreferences");
    for (const auto& [player, team] : ReadTeamPreferences(wished, ticket->PlayerIds())) {
      preferences.Set(player, team);
    }
  }
  // The seating is worked out from the match's members, so all of them must be added first.
  match->Seat(call, SeatPlayers(match->Members().Select(&Match::Member::Id),
                                group.First()->maxCount, preferences));
  for (const auto& ticket : group) {
    for (const Connection& player : ticket->Players()) {
      call.PushToSession(player.sessionId, "MatchmakerMatched",
                         match->MatchedFor(player, ticket->id));
    }
    // Players who join the party from now on are not told a ticket that is already spent.
    if (ticket->party) ticket->party->ticket.clear();
  }
}

void MatchPlayers(Call& call) {
  Tickets& waiting = call.Use<Queue>().oldestFirst;
  waiting.RemoveAll(&Ticket::IsWithdrawn);
  // Matched groups leave `waiting` during the loop, so it runs over a copy and skips tickets that
  // an earlier group has taken.
  for (const auto& ticket : Tickets(waiting)) {
    if (!waiting.Contains(ticket)) continue;
    const Tickets group = GatherAround(ticket, waiting);
    if (!IsReady(call, group)) continue;
    for (const auto& matched : group) waiting.Remove(matched);
    MakeMatch(call, group);
  }
}

Json AddTicket(Call& call, const TicketRequest& request) {
  if (request.minCount < 2 || request.minCount > request.maxCount || request.maxCount > kMaxSeats) {
    throw BadRequest("The player counts are not valid");
  }
  const auto ticket = MakeRef<Ticket>();
  ticket->id = call.NewId();
  ticket->owner = call.Socket();
  ticket->search = {Query::Parse(request.query), request.properties};
  ticket->minCount = request.minCount;
  ticket->maxCount = request.maxCount;
  ticket->since = call.Elapsed();
  // `GetOwnParty` throws for anyone but the leader, before the queue or the party has changed.
  if (!request.partyId.empty()) {
    ticket->party = GetOwnParty(call, request.partyId);
    ticket->party->SetTicket(call, ticket->id);
  }

  Tickets& waiting = call.Use<Queue>().oldestFirst;
  // An owner has one ticket at a time: a new request replaces the old one.
  waiting.RemoveAll([&](const Ref<Ticket>& old) { return old->owner.userId == call.UserId(); });
  waiting.Add(ticket);
  // A client ignores a match for a ticket that it has not been told yet.
  call.AfterAnswer(MatchPlayers);
  return Json::Object({{"partyId", request.partyId}, {"ticket", ticket->id}});
}

void RemoveTicket(Call& call, const Json& request) {
  call.Use<Queue>().oldestFirst.RemoveAll([&](const Ref<Ticket>& ticket) {
    if (ticket->id != request["ticket"].AsString()) return false;
    if (ticket->owner.userId != call.UserId()) {
      // A member who gives up leaves the party; the others go on waiting.
      if (ticket->party) ticket->party->Remove(call.UserId());
      return false;
    }
    if (ticket->party) ticket->party->ticket.clear();
    return true;
  });
}

}  // namespace

void InstallMatchmaker(ServerBuilder& server) {
  server.Message("AddMatchmaker", AddTicket);
  server.Message("AddMatchmakerParty", AddTicket);
  server.Message("RemoveMatchmaker", RemoveTicket);
  server.Message("RemoveMatchmakerParty", RemoveTicket);
  server.Every(kMultiplayerTick, MatchPlayers,
               [&queue = server.Use<Queue>()] { return !queue.oldestFirst.IsEmpty(); });
  server.OnDisconnect([](Call& call) {
    // Compared by session, so a ticket that the same player sent over another connection stays.
    call.Use<Queue>().oldestFirst.RemoveAll([&](const Ref<Ticket>& ticket) {
      return ticket->owner.sessionId == call.Socket().sessionId;
    });
  });
}

}  // namespace tresk::server
