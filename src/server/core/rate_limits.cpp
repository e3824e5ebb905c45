/*
 * Keeps a token bucket for each key. Take lets Sweep drop idle buckets, refills the key's bucket
 * by the time passed, then takes a token or throws. The limit comes in with each call, so a
 * changed one applies from the next call on.
 */
#include "server/core/rate_limits.h"

#include <algorithm>
#include <cmath>

#include "platform/base/archive.h"
#include "platform/base/format.h"

namespace tresk::server {
namespace {

constexpr double kSweepSeconds = 60;

}  // namespace

void RateLimit::Fields(Archive& field) {
  field("count", count);
  field("seconds", seconds);
}

void RateLimitPair::Fields(Archive& field) {
  field("player", player);
  field("address", address);
}

void RateLimits::Fields(Archive& field) {
  field("calls", calls);
  field("accounts", accounts);
  field("chatLines", chatLines);
  field("friendRequests", friendRequests);
  field("clubJoins", clubJoins);
}

const RateLimitPair* RateLimits::Of(std::string_view kind) const {
  if (kind == "calls") return &calls;
  if (kind == "accounts") return &accounts;
  if (kind == "chatLines") return &chatLines;
  if (kind == "friendRequests") return &friendRequests;
  if (kind == "clubJoins") return &clubJoins;
  return nullptr;
}

void RateLimiter::Take(const std::string& key, const RateLimit& limit, DateTime now) {
  if (limit.IsOff()) return;
  Sweep(now);
  const double perSecond = limit.count / limit.seconds;
  auto [found, made] =
      buckets_.try_emplace(key, Bucket{static_cast<double>(limit.count), now, limit.seconds});
  Bucket& bucket = found->second;
  if (!made) {
    // A clock set back counts as no time, so it takes no tokens away.
    const double elapsed = std::max(0.0, (now - bucket.at).TotalSeconds());
    bucket.tokens = std::min<double>(limit.count, bucket.tokens + elapsed * perSecond);
    bucket.at = now;
    bucket.seconds = limit.seconds;
  }
  if (bucket.tokens >= 1) {
    bucket.tokens -= 1;
    return;
  }
  // With 10 in 20 seconds, perSecond is 0.5; at 0.25 tokens the wait is 0.75 / 0.5 = 1.5, rounded
  // up to 2.
  const int wait = static_cast<int>(std::ceil((1 - bucket.tokens) / perSecond));
  throw TooManyRequests("Too many requests: try again later", std::max(1, wait));
}

void RateLimiter::Sweep(DateTime now) {
  if ((now - sweptAt_).TotalSeconds() < kSweepSeconds && now >= sweptAt_) return;
  sweptAt_ = now;
  std::erase_if(buckets_, [&](const auto& entry) {
    const double elapsed = (now - entry.second.at).TotalSeconds();
    // A bucket left alone for its whole `seconds` is full again, just as a new one would be, so it
    // need not be kept.
    return elapsed >= entry.second.seconds || elapsed < 0;
  });
}

}  // namespace tresk::server
