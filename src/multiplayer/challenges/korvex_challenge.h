#pragma once

#include <string>
#include <utility>

#include "foundation/async/promise_cancellation_token.h"
#include "multiplayer/challenges/challenge_data.h"
#include "platform/base/ordered_map.h"

namespace tresk::multiplayer {

/// The challenge in progress, as its sender and as an invited player hold it. Only its latest
/// data changes.
class KorvexChallenge final : public RefCounted {
 public:
  using Report = Action<const ChallengeProgress&>;

  KorvexChallenge(std::string partyId, std::string challengerId,
                  OrderedMap<int, std::string> players, Json customData, Ref<MatchArgs> args = {},
                  Optional<PromiseCancellationToken> cancellation = {}, Report reportProgress = {})
      : PartyId(std::move(partyId)),
        ChallengerId(std::move(challengerId)),
        Args(std::move(args)),
        Players(std::move(players)),
        CustomData(std::move(customData)),
        Cancellation(std::move(cancellation)),
        ReportProgress(std::move(reportProgress)) {}

  /// Tells the sender, when `sendUpdate` and it listens.
  void Update(Ref<multiplayer::ChallengeData> data, bool sendUpdate) {
    ChallengeData = std::move(data);
    if (sendUpdate && ReportProgress) ReportProgress(ChallengeProgress(ChallengeData));
  }
  bool IsExpired() const {
    if (!ChallengeData) return false;
    const auto state = ChallengeData->State();
    return state == ChallengeState::Refused || state == ChallengeState::Cancelled ||
           state == ChallengeState::Expired;
  }

  /// Also the challenge's id.
  const std::string PartyId;
  const std::string ChallengerId;
  /// None on the invited side, like the cancellation and the progress.
  const Ref<MatchArgs> Args;
  const OrderedMap<int, std::string> Players;
  const Json CustomData;
  const Optional<PromiseCancellationToken> Cancellation;
  const Report ReportProgress;
  /// None until the first data arrives.
  Ref<multiplayer::ChallengeData> ChallengeData;
};

}  // namespace tresk::multiplayer
