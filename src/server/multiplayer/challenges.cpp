/*
 * Keeps the challenges that a party's leader sends to other players, at most one per party, from
 * invitation to start or end. Guests' answers arrive by RPC; once none is pending, the challenge
 * starts if any guest accepted and is refused otherwise. A periodic tick settles those that expire
 * or lose their party, and a disconnect hook calls off started ones whose challenger leaves before
 * the match is handed over. The lookups at the end let other code ask who was challenged and with
 * which match code and rules.
 */
#include "server/multiplayer/challenges.h"

#include "server/core/server_builder.h"
#include "server/multiplayer/match.h"
#include "server/multiplayer/multiplayer.h"
#include "server/multiplayer/parties.h"
#include "server/multiplayer/seating.h"
#include "server/multiplayer/settings.h"
#include "server/notifications/notifications.h"

namespace tresk::server {
namespace {

constexpr int kIssuedCode = 250;
constexpr int kUpdatedCode = 251;
constexpr int kStartedCode = 252;
/// No club challenge plays to more.
constexpr int kMostPoints = 31;

enum class Answer { Pending, Accepted, Declined };
TRESK_ENUM_NAMES(Answer, Pending, Accepted, Declined);

// Only Active and Started challenges stay in the map; the other values are seen in the notices
// sent to players.
enum class Status { Active, Started, Refused, Cancelled, Expired };
TRESK_ENUM_NAMES(Status, Active, Started, Refused, Cancelled, Expired);

struct Seat {
  void Fields(Archive& field) {
    field("userId", userId);
    field("index", index);
    field("displayName", displayName);
    field.ByName("status", answer);
    field("stringProperties", properties.strings);
    field("numericProperties", properties.numbers);
  }

  std::string userId;
  // Unique within a challenge. The challenger's seat is made with 0, so a guest who asks for 0 is
  // turned down.
  int index = 0;
  std::string displayName;
  Answer answer = Answer::Pending;
  /// What the player's ticket would carry (the name, the celebration): a party's leader hands them
  /// on for each member, whose own properties its ticket does not hold.
  Properties properties;
};

/// The first seat is the challenger's.
struct Challenge {
  // expiresAt is left out: it is neither read from a request nor sent to clients.
  void Fields(Archive& field) {
    field("partyId", partyId);
    field("challengeSize", challengeSize);
    field("playerData", seats);
    field("customData", customData);
    field("matchCode", matchCode);
    field("challengerId", challengerId);
    field.ByName("challengeStatus", status);
  }

  int Count(Answer answer) const {
    return seats.Count([&](const Seat& seat) { return seat.answer == answer; });
  }
  // More than one, because the challenger's own seat counts as accepted from the start.
  bool AnyGuestAccepted() const { return Count(Answer::Accepted) > 1; }

  std::string partyId;
  int challengeSize = 0;
  List<Seat> seats;
  Json customData;
  std::string matchCode;
  std::string challengerId;
  Status status = Status::Active;
  /// On `Call::Elapsed`.
  TimeSpan expiresAt;
};

/// Those that are active or started; one that ends otherwise is forgotten at once.
struct Challenges {
  OrderedMap<std::string, Challenge> byParty;
};

/// Tells the players who have given that answer.
void Tell(Call& call, const Challenge& challenge, int code, Answer audience,
          std::string_view except = {}) {
  for (const Seat& seat : challenge.seats) {
    if (seat.answer != audience || seat.userId == except) continue;
    Notify(call, seat.userId,
           {.code = code, .content = ToJsonValue(challenge), .senderId = challenge.challengerId});
  }
}

// Takes the challenge by value, since callers pass the map's own entry and the last line removes
// it. A caller must not use its reference or pointer to the entry afterwards. Guests who declined
// are told nothing.
void End(Call& call, Challenge challenge, Status status, std::string_view except = {}) {
  challenge.status = status;
  Tell(call, challenge, kUpdatedCode, Answer::Accepted, except);
  Tell(call, challenge, kUpdatedCode, Answer::Pending, except);
  call.Use<Challenges>().byParty.Remove(challenge.partyId);
}

// The one challenge is shown in two states: guests who have not answered see it expired, then
// those who accepted see it started. The order matters, as Started is the status that must remain
// in the map.
void Start(Call& call, Challenge& challenge) {
  challenge.status = Status::Expired;
  Tell(call, challenge, kUpdatedCode, Answer::Pending);
  challenge.status = Status::Started;
  Tell(call, challenge, kStartedCode, Answer::Accepted);
}

/// Nothing is sent while answers are missing: a client would take it for a new invitation.
void StartIfAnswered(Call& call, Challenge& challenge) {
  // The status test keeps a late decline from starting or ending a challenge that has already
  // started.
  if (challenge.status != Status::Active || challenge.Count(Answer::Pending) > 0) return;
  challenge.AnyGuestAccepted() ? Start(call, challenge) : End(call, challenge, Status::Refused);
}

Json CreateChallenge(Call& call, const Challenge& request) {
  const auto party = GetOwnParty(call, request.partyId);
  // The request lists guests only, and the challenger takes one place: with a maxSize of 4, three
  // guests pass and four are too many.
  if (request.seats.Count() >= party->maxSize) throw BadRequest("Too many players");

  Challenge challenge = request;
  challenge.seats.Insert(0, {.userId = call.UserId()});
  challenge.challengeSize = challenge.seats.Count();
  // Runs after the challenger is inserted, so a request that names her among the guests fails too,
  // as does one that lists a guest twice.
  if (challenge.seats.Distinct(&Seat::userId).Count() < challenge.challengeSize ||
      challenge.seats.Distinct(&Seat::index).Count() < challenge.challengeSize) {
    throw BadRequest("Each player needs a seat of their own");
  }
  // Names, properties and answers in the request are replaced here, so a client cannot mark a
  // guest as having accepted.
  for (Seat& seat : challenge.seats) {
    seat.properties = MemberFor(call, seat.userId).properties;
    seat.displayName = seat.properties.strings.At("displayName");
    seat.answer = seat.userId == call.UserId() ? Answer::Accepted : Answer::Pending;
  }
  if (!challenge.customData.IsObject()) challenge.customData = Json::Object();
  challenge.challengerId = call.UserId();
  challenge.status = Status::Active;

  const auto& settings = call.Config<MultiplayerSettings>();
  const bool ofClub = challenge.customData["inviteType"] == Json("ClubChallenge");
  challenge.expiresAt =
      call.Elapsed() +
      TimeSpan::FromSeconds(ofClub ? settings.clubChallengeExpiration : settings.inviteExpiration);
  // A started challenge still holds its party's place, so a new one conflicts until the old is
  // removed. Guests are told only after this succeeds.
  if (!call.Use<Challenges>().byParty.TryAdd(party->id, challenge)) {
    throw Conflict("The party has a challenge already");
  }
  Tell(call, challenge, kIssuedCode, Answer::Pending);
  return Json::Object({{"challengeData", ToJsonValue(challenge)}});
}

/// Null for one that has ended; clients answer those too, as they clean up.
Challenge* FindChallenge(Call& call, const Json& request) {
  return call.Use<Challenges>().byParty.Find(request["partyId"].AsString());
}

Seat& SeatOfGuest(Call& call, Challenge& challenge) {
  const int index =
      challenge.seats.FindIndex([&](const Seat& seat) { return seat.userId == call.UserId(); });
  // Turns away both a player without a seat and the challenger, whose seat is index 0 and whose
  // answer is fixed.
  if (index < 1) throw Forbidden("Not invited to this challenge");
  return challenge.seats[index];
}

Json AcceptChallenge(Call& call, const Json& request) {
  Challenge* challenge = FindChallenge(call, request);
  if (!challenge || challenge->status != Status::Active) {
    return Json::Object({{"error", "The challenge is not active"}});
  }
  SeatOfGuest(call, *challenge).answer = Answer::Accepted;
  // May end the challenge and remove the entry, so the pointer is not used after this.
  StartIfAnswered(call, *challenge);
  return Json::Object();
}

// Unlike accepting, declining is also taken once the challenge has started: the guest then leaves
// the party, and the others play on.
void DeclineChallenge(Call& call, const Json& request) {
  Challenge* challenge = FindChallenge(call, request);
  if (!challenge) return;
  SeatOfGuest(call, *challenge).answer = Answer::Declined;
  // Comes before StartIfAnswered, which may remove the entry that partyId is read from.
  if (const auto party = FindParty(call, challenge->partyId)) party->Remove(call.UserId());
  StartIfAnswered(call, *challenge);
}

void WithdrawChallenge(Call& call, const Json& request) {
  const Challenge* challenge = FindChallenge(call, request);
  if (!challenge) return;
  if (challenge->challengerId != call.UserId()) throw Forbidden("Not the challenger");
  // Started challenges can be withdrawn as well. The challenger is left out of the notices, as she
  // made the call herself.
  End(call, *challenge, Status::Cancelled, call.UserId());
}

void EndStaleChallenges(Call& call) {
  auto& challenges = call.Use<Challenges>().byParty;
  // Goes by party id and looks each challenge up anew, because End removes entries during the
  // loop.
  for (const auto& partyId : challenges.Keys()) {
    Challenge& challenge = challenges.At(partyId);
    const auto party = FindParty(call, partyId);
    const bool isActive = challenge.status == Status::Active;
    // A missing party ends any challenge, which is also how started ones leave the map in the end;
    // a closed party ends only those still active.
    if (!party || (isActive && party->closedAt)) {
      // Clients that have gone on to play take no notice.
      End(call, challenge, Status::Cancelled, challenge.challengerId);
    } else if (isActive && call.Elapsed() >= challenge.expiresAt) {
      // Time running out need not waste the answers given: with one guest accepted and one silent,
      // the match starts without the silent one. With no guest accepted, it expires.
      challenge.AnyGuestAccepted() ? Start(call, challenge) : End(call, challenge, Status::Expired);
    }
  }
}

/// A challenger whose connection closes once the challenge has started, before the match has come
/// to the party, leaves her guests waiting for a match that nobody makes: they are told that it is
/// called off. A match handed over is theirs to play, whatever becomes of her.
void EndChallengesOfClosedConnection(Call& call) {
  const Connection& socket = call.Socket();
  auto& challenges = call.Use<Challenges>().byParty;
  for (const auto& partyId : challenges.Keys()) {
    const Challenge& challenge = challenges.At(partyId);
    if (challenge.status != Status::Started || challenge.challengerId != socket.userId) continue;
    const auto party = FindParty(call, partyId);
    // A missing party is left to EndStaleChallenges.
    if (!party || !party->handedOverMatch.empty()) continue;
    // Compares sessions rather than users: if the challenger sits in the party through another
    // connection, the closing of this one does not call the challenge off.
    if (!party->members.Any(
            [&](const Connection& member) { return member.sessionId == socket.sessionId; })) {
      continue;
    }
    End(call, challenge, Status::Cancelled, challenge.challengerId);
  }
}

}  // namespace

// Does not look at the status, so a started challenge counts as long as it is in the map. With
// orPending, a guest who has not answered counts too; one who declined never does.
bool IsChallengedBy(Call& call, std::string_view challengerId, std::string_view guestId,
                    bool orPending) {
  return call.Use<Challenges>().byParty.Values().Any([&](const Challenge& challenge) {
    return challenge.challengerId == challengerId && challenge.seats.Any([&](const Seat& seat) {
      return seat.userId == guestId &&
             (seat.answer == Answer::Accepted || (orPending && seat.answer == Answer::Pending));
    });
  });
}

namespace {

// The first challenge between the two that the guest has accepted, or null. The pointer leads into
// the map and holds only until that entry is removed.
const Challenge* AcceptedChallenge(Call& call, std::string_view challengerId,
                                   std::string_view guestId) {
  for (const auto& [party, challenge] : call.Use<Challenges>().byParty) {
    if (challenge.challengerId != challengerId) continue;
    if (challenge.seats.Any([&](const Seat& seat) {
          return seat.userId == guestId && seat.answer == Answer::Accepted;
        })) {
      return &challenge;
    }
  }
  return nullptr;
}

}  // namespace

// Empty when there is no accepted challenge, and also when the challenge carries no match code.
std::string ChallengedMatchCode(Call& call, std::string_view challengerId,
                                std::string_view guestId) {
  const auto* challenge = AcceptedChallenge(call, challengerId, guestId);
  return challenge ? challenge->matchCode : std::string();
}

// An empty Json means that no accepted club challenge exists; otherwise the object holds just the
// settings that are present and valid, so it may have no members.
Json ChallengedVariant(Call& call, std::string_view challengerId, std::string_view guestId) {
  const auto* challenge = AcceptedChallenge(call, challengerId, guestId);
  if (!challenge || challenge->customData["inviteType"] != Json("ClubChallenge")) return {};
  const Json& data = challenge->customData;
  auto variant = Json::Object();
  // The challenge's own target: 0 is a quick match of one hand.
  if (const Json* points = data.Find("tablePointsToWin"); points && points->IsInteger()) {
    // 0 and 31 are kept, while 40 or a negative number is left out rather than clamped.
    if (const int target = points->IntOr(-1); target >= 0 && target <= kMostPoints) {
      variant.Set("points", target);
    }
  }
  for (const auto& [key, rule] :
       {std::pair{"tableRuleNapola", "napola"}, std::pair{"tableRuleGoldKing", "goldKing"},
        std::pair{"tableRuleAceTakesAll", "aceTakesAll"}}) {
    // A rule that is absent or not a boolean is left unset, which differs from setting it to
    // false.
    if (data[key].IsBool()) variant.Set(rule, data[key].AsBool());
  }
  return variant;
}

void InstallChallenges(ServerBuilder& server) {
  server.Rpc("Multiplayer_CreateChallenge", CreateChallenge);
  server.Rpc("Multiplayer_AcceptChallenge", AcceptChallenge);
  server.Rpc("Multiplayer_DeclineChallenge", DeclineChallenge);
  server.Rpc("Multiplayer_WithdrawChallenge", WithdrawChallenge);
  server.OnDisconnect(EndChallengesOfClosedConnection);
  // The condition spares the tick its work while there are no challenges.
  server.Every(kMultiplayerTick, EndStaleChallenges,
               [&challenges = server.Use<Challenges>()] { return !challenges.byParty.IsEmpty(); });
}

}  // namespace tresk::server
