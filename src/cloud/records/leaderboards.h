#pragma once

#include <cstdint>
#include <string>

#include "backend/records/queries.h"
#include "cloud/records/special_event.h"
#include "data/currency/currency.h"
#include "data/user/tresk_user.h"

namespace tresk::data {
class IExtendedPrize;
}

namespace tresk::cloud {

struct LeaderboardEntry {
  void Fields(Archive& field);

  std::string userId;
  int64_t score = 0;
  int rank = 0;
  Ref<data::TreskUser> user;
};

class LeagueLeaderboardEntry : public LeaderboardEntry {
 public:
  void Fields(Archive& field);

  /// Made from `prize` at the first use, and kept.
  const data::Currency& Prize() const;
  void SetPrize(data::Currency value) { cachedPrize_ = std::move(value); }
  /// Those of a kind that the game knows, through the table of prize kinds.
  List<Ref<data::IExtendedPrize>> Prizes() const;
  bool HasPrize() const;

  data::SerializationCurrency prize;
  List<Json> prizes;
  int promotionStatus = 0;

 private:
  mutable Optional<data::Currency> cachedPrize_;
};

struct SpecialEventLeaderboardEntry : LeaderboardEntry {
  void Fields(Archive& field);

  int played = 0;
  Optional<SpecialEventPrize> prizes;
};

/// Three stretches of an event's ranking, which may overlap or lie far apart.
struct SpecialEventLeaderboard {
  using Entries = List<SpecialEventLeaderboardEntry>;

  /// Stands for the ranks that are left out; it has no user.
  static SpecialEventLeaderboardEntry PAD_ENTRY();

  void Fields(Archive& field);

  /// One list in the order of rank. `aroundMe` is taken only if it adds the player.
  Entries MergeLeaderboardChunks(const std::string& currentUserId) const;

  Entries top;
  Entries aroundMe;
  Entries bottom;
};

struct GetLeaderboardResult
    : backend::GetLeaderboardResult<Ref<data::TreskUser>, LeaderboardEntry> {};

struct GetSpecialEventResponse
    : backend::GetSpecialEventResponse<Ref<data::TreskUser>, SpecialEventLeaderboard,
                                       SpecialEventLeaderboardEntry, Ref<SpecialEvent>> {};

}  // namespace tresk::cloud
