#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/date_time.h"
#include "server/core/refusals.h"

namespace tresk {
class Archive;
}

namespace tresk::server {

/// Refuses a request that comes too soon after too many like it. `RetryAfter` is in whole seconds.
class TooManyRequests : public Refusal<429> {
 public:
  TooManyRequests(std::string message, int retryAfter)
      : Refusal(std::move(message)), retryAfter_(retryAfter) {}
  int RetryAfter() const { return retryAfter_; }

 private:
  int retryAfter_;
};

/// At most `count` in any `seconds`; none at all is no limit.
struct RateLimit {
  void Fields(Archive& field);
  bool IsOff() const { return count <= 0 || seconds <= 0; }

  int count = 0;
  double seconds = 0;
};

/// One kind of request, limited by the player and by the address it comes from.
struct RateLimitPair {
  void Fields(Archive& field);

  RateLimit player;
  RateLimit address;
};

/// The configuration object "rateLimits", which only `tresk_server` reads: the built-in server has
/// one player, who is never refused.
struct RateLimits {
  void Fields(Archive& field);
  const RateLimitPair* Of(std::string_view kind) const;

  RateLimitPair calls;
  RateLimitPair accounts;
  RateLimitPair chatLines;
  RateLimitPair friendRequests;
  RateLimitPair clubJoins;
};

/// Counts requests in token buckets that fill at the limit's pace, kept in memory.
class RateLimiter {
 public:
  /// Throws `TooManyRequests` when the bucket of `key` under `limit` is empty, and takes one.
  void Take(const std::string& key, const RateLimit& limit, DateTime now);

 private:
  struct Bucket {
    double tokens = 0;
    DateTime at;
    /// How long it takes to fill.
    double seconds = 0;
  };

  /// Forgets the buckets that have filled again, now and then, so that the map stays small.
  void Sweep(DateTime now);

  std::unordered_map<std::string, Bucket> buckets_;
  DateTime sweptAt_;
};

}  // namespace tresk::server
