#pragma once

#include <string>

#include "foundation/events/event_args.h"
#include "match/session/match_args.h"
#include "match/session/player.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"

namespace tresk::match {

/// The server reports it by name.
enum class ChallengeState { Received = 1, Active, Started, Refused, Cancelled, Expired };
TRESK_ENUM_NAMES(ChallengeState, Received, Active, Started, Refused, Cancelled, Expired);

enum class ChallengeParticipantState { Empty, Pending, Accepted, Declined };
TRESK_ENUM_NAMES(ChallengeParticipantState, Empty, Pending, Accepted, Declined);

/// One seat of a challenge. It has a participant exactly when it is not empty.
class ChallengeSeat {
 public:
  static ChallengeSeat Empty() { return {}; }
  static ChallengeSeat Pending(Ref<Participant> participant);
  static ChallengeSeat Accepted(Ref<Participant> participant);
  static ChallengeSeat Declined(Ref<Participant> participant);

  ChallengeParticipantState State() const { return state_; }
  const Ref<Participant>& ParticipantData() const { return participant_; }
  std::string ToString() const;

 private:
  ChallengeSeat() = default;
  ChallengeSeat(ChallengeParticipantState state, Ref<Participant> participant);

  ChallengeParticipantState state_ = ChallengeParticipantState::Empty;
  Ref<Participant> participant_;
};

/// An invitation of chosen players to the seats of a private match.
class ChallengeData : public RefCounted {
 public:
  using Seats = List<ChallengeSeat>;

  ChallengeData(std::string id, ChallengeState state, Ref<match::MatchArgs> matchArgs,
                Seats matchOrder, DateTime expiration, Json customData = Json::Object());

  ChallengeState State() const { return state_; }
  const Seats& MatchOrder() const { return matchOrder_; }
  List<Ref<Participant>> Accepted() const { return With(ChallengeParticipantState::Accepted); }
  List<Ref<Participant>> Declined() const { return With(ChallengeParticipantState::Declined); }
  List<Ref<Participant>> Pending() const { return With(ChallengeParticipantState::Pending); }
  std::string ToString() const;

  /// That of the server's party.
  const std::string Id;
  const Ref<match::MatchArgs> MatchArgs;
  const DateTime Expiration;
  /// The table, the kind of invite, the rules and the invited position.
  const Json CustomData;

  Event<const ValueChangedEventArgs<ChallengeState>&> StateChanged;
  Event<const ValueChangedEventArgs<Seats>&> MatchOrderChanged;

 protected:
  /// The state changes first, so its listeners still see the old seats.
  void Update(Optional<ChallengeState> newState, const Optional<Seats>& newMatchOrder);
  virtual void OnStateChanged(const ValueChangedEventArgs<ChallengeState>& change);
  virtual void OnMatchOrderChanged(const ValueChangedEventArgs<Seats>& change);

 private:
  List<Ref<Participant>> With(ChallengeParticipantState state) const;

  ChallengeState state_;
  Seats matchOrder_;
};

enum class ChallengeProgressType { ChallengeUpdate, MatchUpdate };

/// News of a challenge itself, or of who is in the match that forms from it.
struct ChallengeProgress {
  explicit ChallengeProgress(Ref<ChallengeData> challenge);
  explicit ChallengeProgress(List<Ref<Participant>> participants);

  std::string ToString() const;

  ChallengeProgressType Type;
  Ref<ChallengeData> Challenge;
  List<Ref<Participant>> Participants;
};

}  // namespace tresk::match
