/*
 * Gathers players into open matches and starts each once its table is full or its wait runs out. A
 * search checks the party, drops the caller's stale reservations, puts the party into the oldest
 * listing with room or a new one, and answers with the match id. Players count as present only
 * after joining that match themselves. A periodic tick then leaves a listing waiting, grants a
 * split party a second wait, or seats the players and forgets the listing.
 */
#include "server/multiplayer/listings.h"

#include "server/core/server_builder.h"
#include "server/multiplayer/matches.h"
#include "server/multiplayer/multiplayer.h"
#include "server/multiplayer/seating.h"
#include "server/multiplayer/settings.h"

namespace tresk::server {
namespace {

/// The seats that one search holds: the player's own, and those of their party.
struct Reservation {
  List<std::string> userIds;
  Search search;
  /// On `Call::Elapsed`.
  TimeSpan since;
};

/// A match that is still gathering its players.
struct Listing : RefCounted {
  // Members count from their reservation on, present or not: with 3 of 4 seats reserved, a party
  // of 2 does not fit even if nobody has joined yet.
  bool HasRoomFor(const Reservation& wanted) const {
    return match->Members().Count() + wanted.userIds.Count() <= seats &&
           reservations.All(
               [&](const Reservation& held) { return held.search.Suits(wanted.search); });
  }
  // Needs every reserved id to be a member of the match too, which Release preserves by removing a
  // player from both.
  int PresentOf(const Reservation& reservation) const {
    return reservation.userIds.Count(
        [&](const std::string& id) { return match->FindMember(id)->present; });
  }
  void Release(std::string_view userId) {
    match->RemoveMembers([&](const Match::Member& member) { return member.Id() == userId; });
    for (Reservation& reservation : reservations) reservation.userIds.Remove(userId);
    // An emptied reservation must go: its search would still turn newcomers away, and Start reads
    // the first id of each.
    reservations.RemoveAll([](const Reservation& held) { return held.userIds.IsEmpty(); });
  }

  Ref<Match> match;
  int seats = 0;
  List<Reservation> reservations;
  /// On `Call::Elapsed`: a while after the last who came...
  TimeSpan closesAt;
  bool wasExtended = false;
};

/// ...but no later than the longest wait from the first who is still there, as a ticket's, so that
/// those who come and go never hold the others past their devices' own search. A split party's
/// second wait is its own.
TimeSpan ClosesAt(const Call& call, const Listing& listing) {
  const auto there = listing.reservations.Where(
      [&](const Reservation& reservation) { return listing.PresentOf(reservation) > 0; });
  if (listing.wasExtended || there.IsEmpty()) return listing.closesAt;
  const auto& settings = call.Config<MultiplayerSettings>();
  const TimeSpan first = there.Min(&Reservation::since);
  // Taking the longer setting keeps this cap from cutting short a lone player's ordinary wait.
  // With a fullTableWait of 10 and a longestTableWait of 25, present players who came at 100 and
  // 120 have a closesAt of 130, but the table closes at 125.
  return std::min(
      listing.closesAt,
      first + TimeSpan::FromSeconds(std::max(settings.fullTableWait, settings.longestTableWait)));
}

struct Listings {
  List<Ref<Listing>> oldestFirst;
};

TimeSpan AfterWaiting(const Call& call) {
  return call.Elapsed() + TimeSpan::FromSeconds(call.Config<MultiplayerSettings>().fullTableWait);
}

Ref<Listing> ListingWithRoom(Call& call, int seats, const Reservation& wanted) {
  auto& listings = call.Use<Listings>().oldestFirst;
  auto listing = listings.FirstOrDefault([&](const Ref<Listing>& open) {
    return open->seats == seats && open->HasRoomFor(wanted) &&
           !wanted.userIds.Any([&](const std::string& id) { return open->match->FindMember(id); });
  });
  if (!listing) {
    listing = MakeRef<Listing>();
    listing->match = CreateMatch(call);
    listing->match->matchCode = wanted.search.properties.strings.GetOr(kMatchCode);
    listing->seats = seats;
    listings.Add(listing);
  }
  return listing;
}

Json SearchMatchToJoin(Call& call, const Json& request) {
  const Json& parameters = request["parameters"];
  const int seats = parameters["maxPlayers"].AsInt();
  if (seats < 2 || seats > kMaxSeats || request["userIds"].Count() > seats) {
    throw BadRequest("The player counts are not valid");
  }
  const Reservation wanted = {
      FromJsonValue<List<std::string>>(request["userIds"]).Distinct(),
      {Query::Parse(parameters["query"].AsString()), Properties::Of(parameters["properties"])},
      call.Elapsed()};
  if (!wanted.userIds.Contains(call.UserId())) throw Forbidden("The caller must be in userIds");
  for (const std::string& guest : wanted.userIds) {
    if (guest != call.UserId() && !HasAgreedToPlay(call, call.UserId(), guest, true)) {
      throw Forbidden("A player has not agreed to play");
    }
  }
  // Looked up before any listing changes, so that a NotFound for one player leaves the earlier
  // reservations as they were.
  auto members = wanted.userIds.Select([&](const std::string& id) { return MemberFor(call, id); });

  for (const auto& earlier : call.Use<Listings>().oldestFirst) {
    const auto* self = earlier->match->FindMember(call.UserId());
    // A player already present gets the same match back, so a second try after MatchmakingFailed
    // stays at its table. The new request's party and query are then not used.
    if (self && self->present) return Json::Object({{"matchId", earlier->match->Id()}});
    earlier->Release(call.UserId());
  }

  const auto listing = ListingWithRoom(call, seats, wanted);
  listing->reservations.Add(wanted);
  for (auto& member : members) listing->match->AddMember(call, std::move(member));
  listing->closesAt = AfterWaiting(call);
  return Json::Object({{"matchId", listing->match->Id()}});
}

void Start(Call& call, const Listing& listing) {
  Match& match = *listing.match;
  TeamPreferences preferences;
  for (const Reservation& reservation : listing.reservations) {
    // The first id speaks for its whole party. It may be an absent member, so this must come
    // before the absent are removed.
    const Json& metadata = match.FindMember(reservation.userIds.First())->joinMetadata;
    const auto wished = metadata["teamPreferences"].StringOr("");
    for (const auto& [player, team] : ReadTeamPreferences(wished, reservation.userIds)) {
      preferences.Set(player, team);
    }
  }
  match.RemoveMembers([](const Match::Member& member) { return !member.present; });
  const auto order =
      SeatPlayers(match.Members().Select(&Match::Member::Id), listing.seats, preferences);

  const auto describe = [&](const std::string& id) -> Json {
    if (id.empty()) return nullptr;
    const Json& metadata = match.FindMember(id)->joinMetadata;
    return Json::Object(
        {{"playerId", id}, {"parameters", metadata.IsObject() ? metadata : Json::Object()}});
  };
  // Must precede Seat: all who are left are present, so Seat starts play at once and relays any
  // moves held until then.
  match.Announce(call, OpCode::MatchStarted,
                 Json::Object({{"playerOrder", ToJsonValue(order.Select(describe))}}));
  match.Seat(call, order);
}

/// Returns whether the listing is over. Clients wait for the verdict within their own search's
/// limit, so every wait ends in one first; after a failure they try once more, in the same match.
bool Decide(Call& call, Listing& listing) {
  if (listing.match->PresentCount() < listing.seats && call.Elapsed() < ClosesAt(call, listing))
    return false;

  const bool partyIsSplit = listing.reservations.Any([&](const Reservation& reservation) {
    const int present = listing.PresentOf(reservation);
    return present > 0 && present < reservation.userIds.Count();
  });
  // The flag is set only for a split party. If one of two friends is still absent at the close,
  // the table waits one more fullTableWait; at the next close it starts without the absent one.
  if (partyIsSplit && !std::exchange(listing.wasExtended, true)) {
    listing.match->Announce(call, OpCode::MatchmakingFailed, Json::Array());
    listing.closesAt = AfterWaiting(call);
    return false;
  }
  Start(call, listing);
  return true;
}

}  // namespace

void InstallListings(ServerBuilder& server) {
  server.Rpc("SearchMatchToJoin", SearchMatchToJoin);
  server.Every(
      kMultiplayerTick,
      [](Call& call) {
        // A started listing leaves the list, so that no later search can add members to a match
        // whose seats are fixed.
        call.Use<Listings>().oldestFirst.RemoveAll(
            [&](const Ref<Listing>& listing) { return Decide(call, *listing); });
      },
      [&listings = server.Use<Listings>()] { return !listings.oldestFirst.IsEmpty(); });
}

}  // namespace tresk::server
