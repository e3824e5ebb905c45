/*
 * Gives the challenge messages their JSON keys and turns the server's answers into the objects
 * that the challenge flows work with. A create answer or a notification is read into a
 * `ChallengeDataObject`, and `ToChallengeData` builds the state, the seats and their participants
 * from it. In the other direction, `RequestOf` fills the ids that the accept, decline and withdraw
 * calls send. `RequireAcceptable` guards the accepting side before it sends anything.
 */
#include "multiplayer/challenges/challenge_records.h"

#include "foundation/time/now_provider.h"
#include "multiplayer/challenges/korvex_challenge.h"
#include "multiplayer/compat/strategies.h"

namespace tresk::multiplayer {
namespace {

// The match is case-sensitive: "active" does not stand for `Active`, and throws instead of falling
// back to some state.
ChallengeState StateNamed(const std::string& name) {
  const auto value = EnumNames(ChallengeState{}).FindName(name, LetterCase::Exact);
  if (!value) throw FormatError(Format("Unknown challenge state {0}", name));
  return static_cast<ChallengeState>(*value);
}

/// The texts, then the numbers.
Json CustomDataOf(const ChallengePlayerData& seat) {
  Json data = Json::Object();
  for (const auto& [name, text] : seat.stringProperties.ValueOr({})) data.Set(name, text);
  for (const auto& [name, number] : seat.numericProperties.ValueOr({})) {
    // `Set` would let the number take the text's place unnoticed. A seat with "level" both as "5"
    // and as 5 is refused here; absent maps count as empty.
    if (data.Contains(name)) {
      throw ArgumentError(
          Format("The property {0} of {1} is both text and number", name, seat.userId));
    }
    data.Set(name, number);
  }
  return data;
}

ChallengeSeat SeatOf(const ChallengePlayerData& seat) {
  // The participant is built before the status is looked at, so pending and declined seats carry
  // their player too, and a bad property throws whatever the status.
  auto participant = MakeRef<Participant>(seat.userId, seat.displayName, CustomDataOf(seat));
  if (seat.status == "Accepted") return ChallengeSeat::Accepted(std::move(participant));
  if (seat.status == "Declined") return ChallengeSeat::Declined(std::move(participant));
  return ChallengeSeat::Pending(std::move(participant));
}

}  // namespace

void CreateChallengePlayerData::Fields(Archive& field) {
  field("userId", userId);
  field("index", index);
}

void CreateChallengeRequest::Fields(Archive& field) {
  field("partyId", partyId);
  field("challengeSize", challengeSize);
  field("playerData", playerData);
  field("matchCode", matchCode);
  field("customData", customData);
}

void ChallengePlayerData::Fields(Archive& field) {
  field("userId", userId);
  field("index", index);
  field("displayName", displayName);
  field("status", status);
  field("stringProperties", stringProperties);
  field("numericProperties", numericProperties);
}

void ChallengeDataObject::Fields(Archive& field) {
  field("partyId", partyId);
  field("challengeSize", challengeSize);
  field("playerData", playerData);
  field("customData", customData);
  field("matchCode", matchCode);
  field("challengerId", challengerId);
  field("challengeStatus", challengeStatus);
}

Ref<ChallengeData> ChallengeDataObject::ToChallengeData(IMatchArgsConverter& matchArgsConverter,
                                                        const INowProvider& nowProvider,
                                                        TimeSpan challengeTimeout) const {
  const ChallengeState reported = StateNamed(challengeStatus);
  const DateTime expiration = nowProvider.UtcNow() + challengeTimeout;
  const ChallengeState state =
      expiration < nowProvider.UtcNow() ? ChallengeState::Expired : reported;
  // The seats keep the order of `playerData`; their `index` is not consulted. Custom data that is
  // no object, such as null, becomes an empty one.
  return MakeRef<KorvexChallengeData>(partyId, state, matchArgsConverter.Revert(matchCode),
                                      playerData.Select(&SeatOf), expiration,
                                      customData.IsObject() ? customData : Json::Object());
}

void CreateChallengeResponse::Fields(Archive& field) { field("challengeData", challengeData); }

void UpdateChallengeRequest::Fields(Archive& field) {
  field("challengerId", challengerId);
  field("partyId", partyId);
}

void UpdateChallengeResponse::Fields(Archive& field) { field("error", error); }

// Both ids come from the challenge, so an invited player's call names the challenger and not the
// player who sends it.
UpdateChallengeRequest RequestOf(const KorvexChallenge& challenge) {
  return {.challengerId = challenge.ChallengerId, .partyId = challenge.PartyId};
}

// The order matters, as each check relies on the one before it. The reference returned points into
// the caller's challenge, so the caller must hold its own `Ref` for as long as it uses it.
const KorvexChallenge& RequireAcceptable(const Ref<KorvexChallenge>& challenge,
                                         const std::string& challengeId) {
  if (!challenge || !challenge->ChallengeData) {
    throw ArgumentError("No challenge in progress", "challengeId");
  }
  const auto& data = *challenge->ChallengeData;
  if (data.Id != challengeId) {
    throw ArgumentError("Challenge id does not correspond", "challengeId");
  }
  if (data.State() != ChallengeState::Active) {
    throw ArgumentError(Format("Challenge in state {0}", data.State()), "challengeId");
  }
  return *challenge;
}

void SendMatchedRequest::Fields(Archive& field) {
  // Writes the base's keys first, so that `challengerId` and `partyId` stand beside `matchId` in
  // one flat object.
  UpdateChallengeRequest::Fields(field);
  field("matchId", matchId);
}

}  // namespace tresk::multiplayer
