#pragma once

#include "multiplayer/compat/strategies.h"

// The seeds and the seatings of new matches. The authoritative ones read the server's word from the
// match's label, so that every device agrees; the others decide on each device alone.
namespace tresk::multiplayer {

/// The label's non-zero "seed", else the fallback's.
class KorvexAuthoritativeMatchSeedGenerator final : public RefCounted, public IKorvexSeedGenerator {
 public:
  /// A `KorvexDefaultSeedGenerator` unless another is given.
  explicit KorvexAuthoritativeMatchSeedGenerator(Ref<IKorvexSeedGenerator> fallback = {});
  std::int32_t GetSeed(const KorvexMatch& match) override;

 private:
  Ref<IKorvexSeedGenerator> fallback_;
};

/// A hash of the match id, the same on every device.
class KorvexDefaultSeedGenerator final : public RefCounted, public IKorvexSeedGenerator {
 public:
  static std::int32_t Hash(std::string_view matchId);
  std::int32_t GetSeed(const KorvexMatch& match) override;
};

/// Always 0.
class KorvexFakeSeedGenerator final : public RefCounted, public IKorvexSeedGenerator {
 public:
  std::int32_t GetSeed(const KorvexMatch&) override { return 0; }
};

/// Seats the players in the label's "playerOrder" (user ids, "" for a seat without one), and
/// leaves the rest to the generator that it wraps. Without that order, it warns and lets the inner
/// one seat them as they came.
class KorvexAuthoritativeMatchPlayerGenerator final : public RefCounted,
                                                      public IMatchPlayerGenerator {
 public:
  explicit KorvexAuthoritativeMatchPlayerGenerator(Ref<IMatchPlayerGenerator> inner);
  List<Ref<Player>> GetPlayers(const Ref<MatchArgs>& args, const net::MatchmakerMatched& matched,
                               const KorvexMatch& match,
                               const Optional<MatchOrder>& matchOrder) override;

 private:
  Ref<IMatchPlayerGenerator> inner_;
};

/// The matched users as they came, then bots up to four seats.
class KorvexFakeMatchPlayerGenerator final : public RefCounted, public IMatchPlayerGenerator {
 public:
  /// Each bot gets a new id, or all are "FakeId".
  explicit KorvexFakeMatchPlayerGenerator(bool randomBotIds = false)
      : randomBotIds_(randomBotIds) {}
  List<Ref<Player>> GetPlayers(const Ref<MatchArgs>& args, const net::MatchmakerMatched& matched,
                               const KorvexMatch& match,
                               const Optional<MatchOrder>& matchOrder) override;

 private:
  bool randomBotIds_;
};

}  // namespace tresk::multiplayer
