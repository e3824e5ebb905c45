/*
 * Keeps the parties in memory and passes their news to the members: the ticket they wait on, the
 * match their leader hands over, and the closing. Requests find a party by its id, while
 * disconnects and the check for agreement to play go through the index by player. That index keeps
 * players who have left, so its users also look at the party's present members or leader. A closed
 * party stays registered for a while before a sweep removes it.
 */
#include "server/multiplayer/parties.h"

#include <unordered_map>

#include "server/core/server_builder.h"
#include "server/multiplayer/matches.h"
#include "server/multiplayer/seating.h"
#include "server/multiplayer/settings.h"
#include "server/notifications/notifications.h"

namespace tresk::server {
namespace {

constexpr int kMatchHandedOverCode = 253;
/// The ticket that a client accepts whatever its own is.
constexpr std::string_view kForcedTicket = "ForcedTicket";

/// Every party by its id, and for each player the parties that have had them among their members
/// (some of which may have let them go since), so that no call looks through all the parties.
struct Parties {
  void Add(const Ref<Party>& party) {
    byId.Add(party->id, party);
    for (const Connection& member : party->members) Index(party, member.userId);
  }
  void AddMember(const Ref<Party>& party, const Connection& member) {
    party->members.Add(member);
    Index(party, member.userId);
  }
  // Goes by `membersOf` and not by the party's present members, so that the entries of players who
  // have left are cleared too. Otherwise `byMember` would keep the party alive.
  void Remove(const Ref<Party>& party) {
    byId.Remove(party->id);
    const auto members = membersOf.find(party.Get());
    if (members == membersOf.end()) return;
    for (const auto& userId : members->second) {
      auto& ofMember = byMember[userId];
      ofMember.Remove(party);
      if (ofMember.IsEmpty()) byMember.erase(userId);
    }
    membersOf.erase(members);
  }
  /// The parties that have had `userId` among their members.
  const List<Ref<Party>>& Of(std::string_view userId) const {
    // A player without parties gets this shared empty list, since the result is a reference and
    // must outlive the call.
    static const List<Ref<Party>> kNone;
    const auto found = byMember.find(std::string(userId));
    return found == byMember.end() ? kNone : found->second;
  }

  OrderedMap<std::string, Ref<Party>> byId;

 private:
  void Index(const Ref<Party>& party, const std::string& userId) {
    auto& members = membersOf[party.Get()];
    // A player who leaves and joins again is still indexed, and must not get the party twice.
    if (members.Contains(userId)) return;
    members.Add(userId);
    byMember[userId].Add(party);
  }

  std::unordered_map<std::string, List<Ref<Party>>> byMember;
  std::unordered_map<const Party*, List<std::string>> membersOf;
};

Ref<Party> GetParty(Call& call, std::string_view id) {
  if (auto party = FindParty(call, id)) return party;
  throw NotFound("Party not found");
}

void TellTicket(Call& call, const Party& party, const Connection& member) {
  if (party.ticket.empty()) return;
  call.PushToSession(member.sessionId, "PartyMatchmakerTicket",
                     Json::Object({{"partyId", party.id}, {"ticket", party.ticket}}));
}

/// Only a player who has joined the party is told, so nobody is pulled into a stranger's match.
void TellMatch(Call& call, const Party& party, const Connection& member) {
  const auto match = FindMatch(call, party.handedOverMatch);
  if (!match || !match->FindMember(member.userId) || party.IsLedBy(member.userId)) return;
  Notify(call, member.userId,
         {.code = kMatchHandedOverCode,
          .content = match->MatchedFor(member, kForcedTicket),
          .senderId = party.leaderId});
}

// Closing again does nothing, so the members are told once and the first closing time stands.
// Clearing the ticket is what makes the matchmaker drop it. The members stay in the list.
void Close(Call& call, Party& party) {
  if (party.closedAt) return;
  party.closedAt = call.Now();
  party.ticket.clear();
  for (const Connection& member : party.members) {
    call.PushToSession(member.sessionId, "PartyClose", Json::Object({{"partyId", party.id}}));
  }
}

Json CreateParty(Call& call, const Json& request) {
  const int maxSize = request["maxSize"].AsInt();
  if (maxSize < 1 || maxSize > kMaxSeats) throw BadRequest("maxSize is not valid");
  const Connection& leader = call.Socket();

  auto& parties = call.Use<Parties>();
  // A player leads one registered party at a time; those they merely belong to are left alone. The
  // list is copied because `Remove` edits, and may erase, the one that `Of` refers to.
  for (const auto& earlier : List<Ref<Party>>(parties.Of(leader.userId))) {
    if (!earlier->IsLedBy(leader.userId)) continue;
    Close(call, *earlier);
    parties.Remove(earlier);
  }

  const auto party = MakeRef<Party>();
  party->id = call.NewId();
  party->leaderId = leader.userId;
  party->open = request["open"].BoolOr(false);
  party->maxSize = maxSize;
  // The leader must be in the list before `Add`, which indexes the members it finds there.
  party->members.Add(leader);
  parties.Add(party);
  return Json::Object({{"id", party->id},
                       {"open", party->open},
                       {"maxSize", maxSize},
                       {"self", leader.Presence()},
                       {"leader", leader.Presence()},
                       {"presences", Json::Array({leader.Presence()})}});
}

void JoinParty(Call& call, const Json& request) {
  const auto party = GetParty(call, request["partyId"].AsString());
  if (!party->open) throw Forbidden("The party is not open");
  if (party->IsLedBy(call.UserId())) return;
  // Someone joining again is taken out first, so that they don't count against the limit and their
  // connection becomes the present one. In a full party of 4 they leave 3, which is below 4, and
  // are added back.
  party->Remove(call.UserId());
  if (party->members.Count() >= party->maxSize) throw Conflict("The party is full");
  call.Use<Parties>().AddMember(party, call.Socket());
  // The newcomer missed what was sent to the members earlier, so the current ticket and the match
  // handed over are told again, once the join has been answered.
  call.AfterAnswer([party](Call& later) {
    TellTicket(later, *party, later.Socket());
    TellMatch(later, *party, later.Socket());
  });
}

void Leave(Call& call, Party& party) {
  party.IsLedBy(call.UserId()) ? Close(call, party) : party.Remove(call.UserId());
}

void LeaveParty(Call& call, const Json& request) {
  Leave(call, *GetParty(call, request["partyId"].AsString()));
}

void CloseParty(Call& call, const Json& request) {
  Close(call, *GetOwnParty(call, request["partyId"].AsString()));
}

Json HandOverMatch(Call& call, const Json& request) {
  const auto party = GetOwnParty(call, request["partyId"].AsString());
  const auto match = FindMatch(call, request["matchId"].AsString());
  if (!match || !match->FindMember(call.UserId())) throw NotFound("Match not found");
  // The request may name the match by its alias; its present id is kept, for `JoinParty` to tell
  // those who come later.
  party->handedOverMatch = match->Id();
  for (const Connection& member : party->members) TellMatch(call, *party, member);
  return match->MatchedFor(call.Socket(), kForcedTicket);
}

void LeaveAllParties(Call& call) {
  // Only the parties joined over this connection are left; one that the player joined over another
  // session goes on.
  const auto isThisSocket = [&](const Connection& member) {
    return member.sessionId == call.Socket().sessionId;
  };
  for (const auto& party : List<Ref<Party>>(call.Use<Parties>().Of(call.Socket().userId))) {
    if (party->members.Any(isThisSocket)) Leave(call, *party);
  }
}

// Until it is forgotten, a closed party is still found by its id and still counts in
// `IsInPartyOf`. With `abandonedAfter` at 60, one closed at 12:00:00 goes at the first sweep after
// 12:01:00.
void ForgetClosedParties(Call& call) {
  const auto kept = TimeSpan::FromSeconds(call.Config<MultiplayerSettings>().abandonedAfter);
  auto& parties = call.Use<Parties>();
  for (const auto& party : parties.byId.Values()) {
    if (party->closedAt && *party->closedAt + kept < call.Now()) parties.Remove(party);
  }
}

}  // namespace

// The index in `Parties` is left as it is, which is why a lookup through it has to check `members`
// as well.
void Party::Remove(std::string_view userId) {
  members.RemoveAll([&](const Connection& member) { return member.userId == userId; });
}

void Party::SetTicket(Call& call, std::string newTicket) {
  // Set before the loop, since `TellTicket` reads it from the party. Replacing an earlier id
  // withdraws that ticket from the matchmaker.
  ticket = std::move(newTicket);
  for (const Connection& member : members) TellTicket(call, *this, member);
}

Ref<Party> FindParty(Call& call, std::string_view id) { return call.Use<Parties>().byId.GetOr(id); }

Ref<Party> GetOwnParty(Call& call, std::string_view id) {
  auto party = GetParty(call, id);
  if (!party->IsLedBy(call.UserId())) throw Forbidden("Not the leader of the party");
  return party;
}

bool IsInPartyOf(Call& call, std::string_view leaderId, std::string_view memberId) {
  return call.Use<Parties>().Of(memberId).Any([&](const Ref<Party>& party) {
    return party->IsLedBy(leaderId) &&
           party->members.Any([&](const Connection& member) { return member.userId == memberId; });
  });
}

void InstallParties(ServerBuilder& server) {
  server.Message("CreateParty", CreateParty);
  server.Message("JoinParty", JoinParty);
  server.Message("LeaveParty", LeaveParty);
  server.Message("CloseParty", CloseParty);
  server.Rpc("Multiplayer_SendMatchmakerMatched", HandOverMatch);
  server.OnDisconnect(LeaveAllParties);
  server.Every(TimeSpan::FromSeconds(10), ForgetClosedParties);
}

}  // namespace tresk::server
