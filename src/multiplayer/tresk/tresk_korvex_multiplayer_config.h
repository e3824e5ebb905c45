#pragma once

#include "multiplayer/compat/strategies.h"

namespace tresk::multiplayer {

/// The game's online times. A search waits as long as the remote game timeouts say for the variant
/// of the table being joined, or as long as that table's own override; 25 seconds without either.
class TreskKorvexMultiplayerConfig final : public RefCounted, public IKorvexMultiplayerConfig {
 public:
  static constexpr double kDefaultSearchSeconds = 25;

  RetryConfig MatchMakingRetry() const override;
  RetryConfig SendChallengeRetry() const override { return kChallengeRetry; }
  RetryConfig AcceptChallengeRetry() const override { return kChallengeRetry; }
  RetryConfig RefuseChallengeRetry() const override { return kChallengeRetry; }
  std::string ChallengeShortCode() const override { return "MatchInvite"; }
  TimeSpan ChallengeTimeout() const override { return TimeSpan::FromSeconds(20); }

 private:
  static constexpr RetryConfig kChallengeRetry{1, TimeSpan::FromSeconds(25)};
};

}  // namespace tresk::multiplayer
