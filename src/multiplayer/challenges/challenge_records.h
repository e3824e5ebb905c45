#pragma once

#include <string>

#include "multiplayer/challenges/challenge_data.h"
#include "platform/base/archive.h"
#include "platform/base/time_span.h"
#include "platform/net/realtime_records.h"

namespace tresk {
class INowProvider;
}

// What the challenge calls and the challenge notifications carry. The keys are the field names.
namespace tresk::multiplayer {

class IMatchArgsConverter;
class KorvexChallenge;

/// A challenge's data, as the layer hands it out; only the layer updates it.
class KorvexChallengeData final : public ChallengeData {
 public:
  using ChallengeData::ChallengeData;
  using ChallengeData::Update;
};

struct CreateChallengePlayerData {
  void Fields(Archive& field);

  std::string userId;
  /// The seat.
  int index = 0;
};

/// Of "Multiplayer_CreateChallenge".
struct CreateChallengeRequest {
  void Fields(Archive& field);

  std::string partyId;
  /// The invited players and the challenger.
  int challengeSize = 0;
  /// By seat.
  List<CreateChallengePlayerData> playerData;
  std::string matchCode;
  Json customData = Json::Object();
};

/// One seat, as the server tells it.
struct ChallengePlayerData {
  void Fields(Archive& field);

  std::string userId;
  int index = 0;
  std::string displayName;
  /// "Accepted" or "Declined"; anything else has not answered.
  std::string status;
  Optional<net::TextMap> stringProperties;
  Optional<net::NumberMap> numericProperties;
};

/// The server's challenge, in the create answer and in the notifications.
struct ChallengeDataObject {
  void Fields(Archive& field);

  /// The challenge's expiration counts from now. An unknown state, or a property that a seat has
  /// both as text and as number, throws.
  Ref<ChallengeData> ToChallengeData(IMatchArgsConverter& matchArgsConverter,
                                     const INowProvider& nowProvider,
                                     TimeSpan challengeTimeout) const;

  /// Also the challenge's id.
  std::string partyId;
  int challengeSize = 0;
  /// The seats in match order, the challenger's first.
  List<ChallengePlayerData> playerData;
  Json customData = Json::Object();
  std::string matchCode;
  std::string challengerId;
  /// A name of `ChallengeState`.
  std::string challengeStatus;
};

struct CreateChallengeResponse {
  void Fields(Archive& field);

  ChallengeDataObject challengeData;
};

/// Of the accept, decline and withdraw calls.
struct UpdateChallengeRequest {
  void Fields(Archive& field);

  std::string challengerId;
  std::string partyId;
};

struct UpdateChallengeResponse {
  void Fields(Archive& field);

  /// Absent when the call succeeded.
  Optional<std::string> error;
};

/// The request that concerns this challenge.
UpdateChallengeRequest RequestOf(const KorvexChallenge& challenge);

/// The challenge in progress, when it is the one with this id and may still be accepted; else
/// throws `ArgumentError`.
const KorvexChallenge& RequireAcceptable(const Ref<KorvexChallenge>& challenge,
                                         const std::string& challengeId);

/// Of "Multiplayer_SendMatchmakerMatched": hands a match to the party.
struct SendMatchedRequest : UpdateChallengeRequest {
  void Fields(Archive& field);

  std::string matchId;
};

}  // namespace tresk::multiplayer
