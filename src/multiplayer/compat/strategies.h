#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "foundation/async/retry_config.h"
#include "multiplayer/matchmaker/matchmaker_query.h"
#include "multiplayer/session/match_args.h"
#include "multiplayer/session/player.h"
#include "platform/base/time_span.h"

// The game's own rules of matchmaking, which the online layer is handed.
namespace tresk::multiplayer {

class KorvexMatch;

/// The seats of a match as the server lists them; an empty place is a seat without a player.
using MatchOrder = List<Optional<net::MatchmakerUser>>;

/// What a table's arguments mean to the matchmaker.
class IMatchArgsConverter {
 public:
  virtual ~IMatchArgsConverter() = default;

  /// The match code, which only tickets of the same table share, and the query.
  virtual std::pair<std::string, MatchmakerQuery> Convert(const Ref<MatchArgs>& args) = 0;
  virtual Ref<MatchArgs> Revert(const std::string& matchCode) = 0;
};

class IKorvexMultiplayerConfig {
 public:
  virtual ~IKorvexMultiplayerConfig() = default;

  /// Its attempts times its delay are how long a search waits for others.
  virtual RetryConfig MatchMakingRetry() const = 0;
  virtual RetryConfig SendChallengeRetry() const = 0;
  virtual RetryConfig AcceptChallengeRetry() const = 0;
  virtual RetryConfig RefuseChallengeRetry() const = 0;
  virtual std::string ChallengeShortCode() const = 0;
  /// How long an invite waits for its answers.
  virtual TimeSpan ChallengeTimeout() const = 0;
};

/// Every device must draw the same seed for the same match.
class IKorvexSeedGenerator {
 public:
  virtual ~IKorvexSeedGenerator() = default;
  virtual std::int32_t GetSeed(const KorvexMatch& match) = 0;
};

/// The players of a new match, in seat order. Every device must seat them alike.
class IMatchPlayerGenerator {
 public:
  virtual ~IMatchPlayerGenerator() = default;
  virtual List<Ref<Player>> GetPlayers(const Ref<MatchArgs>& args,
                                       const net::MatchmakerMatched& matched,
                                       const KorvexMatch& match,
                                       const Optional<MatchOrder>& matchOrder) = 0;
};

}  // namespace tresk::multiplayer
