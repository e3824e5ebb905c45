/*
 * Builds the seats and the state of an invitation, reports changes to them as events with the old
 * and the new value, and prints them as text. The lists of participants are filtered from the
 * seats on each call, so they can't drift from the match order. A derived class brings news in
 * through the protected update, which stores a value before it raises the event.
 */
#include "match/session/challenge_data.h"

#include <utility>

#include "match/session/errors.h"
#include "platform/base/format.h"

namespace tresk::match {

// A null participant throws, so a seat made this way is filled; the default constructor behind
// `Empty` is what leaves it null.
ChallengeSeat::ChallengeSeat(ChallengeParticipantState state, Ref<Participant> participant)
    : state_(state), participant_(Required(std::move(participant), "participantData")) {}

ChallengeSeat ChallengeSeat::Pending(Ref<Participant> participant) {
  return {ChallengeParticipantState::Pending, std::move(participant)};
}

ChallengeSeat ChallengeSeat::Accepted(Ref<Participant> participant) {
  return {ChallengeParticipantState::Accepted, std::move(participant)};
}

ChallengeSeat ChallengeSeat::Declined(Ref<Participant> participant) {
  return {ChallengeParticipantState::Declined, std::move(participant)};
}

std::string ChallengeSeat::ToString() const {
  return participant_ ? Format("[{0} {1}]", state_, participant_) : "[Empty Seat]";
}

ChallengeData::ChallengeData(std::string id, ChallengeState state, Ref<match::MatchArgs> matchArgs,
                             Seats matchOrder, DateTime expiration, Json customData)
    : Id(std::move(id)),
      MatchArgs(Required(std::move(matchArgs), "matchArgs")),
      Expiration(expiration),
      CustomData(std::move(customData)),
      state_(state),
      matchOrder_(std::move(matchOrder)) {}

List<Ref<Participant>> ChallengeData::With(ChallengeParticipantState state) const {
  return matchOrder_.Where([&](const ChallengeSeat& seat) { return seat.State() == state; })
      .Select(&ChallengeSeat::ParticipantData);
}

void ChallengeData::Update(Optional<ChallengeState> newState,
                           const Optional<Seats>& newMatchOrder) {
  // An absent or equal state raises nothing. Going from Received to Active, `exchange` stores
  // Active and yields Received, so listeners get that pair while `State()` already answers Active.
  if (newState && *newState != state_) {
    OnStateChanged({std::exchange(state_, *newState), *newState});
  }
  // Seats aren't compared: a list that is given replaces the old one and raises the event, even
  // with equal contents.
  if (newMatchOrder) {
    OnMatchOrderChanged({std::exchange(matchOrder_, *newMatchOrder), *newMatchOrder});
  }
}

// An override has to call this base version, or `StateChanged` is not raised.
void ChallengeData::OnStateChanged(const ValueChangedEventArgs<ChallengeState>& change) {
  StateChanged.Raise(change);
}

void ChallengeData::OnMatchOrderChanged(const ValueChangedEventArgs<Seats>& change) {
  MatchOrderChanged.Raise(change);
}

std::string ChallengeData::ToString() const {
  // The constructor refuses null args and the field is const, so it can be dereferenced here.
  const auto& args = *MatchArgs;
  return Format(
      "[Challenge {0}, State={1}, MatchArgs={2}, MatchOrder={3}, Expiration={4}, CustomData=[{5}]]",
      Id, state_, FullTypeName(typeid(args)), Join(", ", matchOrder_), Expiration,
      DescribeCustomData(CustomData));
}

ChallengeProgress::ChallengeProgress(Ref<ChallengeData> challenge)
    : Type(ChallengeProgressType::ChallengeUpdate),
      Challenge(Required(std::move(challenge), "challenge")) {}

// `Challenge` stays null in this form, so look at `Type` before using it.
ChallengeProgress::ChallengeProgress(List<Ref<Participant>> participants)
    : Type(ChallengeProgressType::MatchUpdate), Participants(std::move(participants)) {}

std::string ChallengeProgress::ToString() const {
  return Type == ChallengeProgressType::ChallengeUpdate
             ? Format("[ChallengeUpdate: {0}]", Challenge)
             : Format("[MatchUpdate: {0}]", Join(", ", Participants));
}

}  // namespace tresk::match
