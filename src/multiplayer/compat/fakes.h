#pragma once

#include "app/lifecycle/app_lifecycle_manager.h"
#include "multiplayer/compat/strategies.h"

// The strategies that serve when the game gives nothing better.
namespace tresk::multiplayer {

/// "FakeMatchCode", and the given query or a new one for each call: 2 to 4 players, in division 2,
/// with the signed-in player's name.
class KorvexFakeArgsConverter final : public RefCounted, public IMatchArgsConverter {
 public:
  explicit KorvexFakeArgsConverter(Optional<MatchmakerQuery> query = {})
      : query_(std::move(query)) {}

  std::pair<std::string, MatchmakerQuery> Convert(const Ref<MatchArgs>& args) override;
  /// Two players, whatever the code.
  Ref<MatchArgs> Revert(const std::string& matchCode) override;

 private:
  Optional<MatchmakerQuery> query_;
};

/// One attempt of 5 seconds for everything; invites expire in 5 seconds.
class KorvexFakeMultiplayerConfig final : public RefCounted, public IKorvexMultiplayerConfig {
 public:
  RetryConfig MatchMakingRetry() const override { return kRetry; }
  RetryConfig SendChallengeRetry() const override { return kRetry; }
  RetryConfig AcceptChallengeRetry() const override { return kRetry; }
  RetryConfig RefuseChallengeRetry() const override { return kRetry; }
  std::string ChallengeShortCode() const override { return {}; }
  TimeSpan ChallengeTimeout() const override { return TimeSpan::FromSeconds(5); }

 private:
  static constexpr RetryConfig kRetry{1, TimeSpan::FromSeconds(5)};
};

/// Hears nothing.
class FakeAppLifecycleManager final : public RefCounted, public app::IAppLifecycleManager {
 public:
  void OnApplicationPause(const Action<bool>&) override {}
  void OnApplicationFocus(const Action<bool>&) override {}
  void Remove(const Owner&) override {}
};

}  // namespace tresk::multiplayer
