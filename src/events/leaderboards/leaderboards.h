#pragma once

#include <map>
#include <string>

#include "clubs/model/leaderboard_entries.h"
#include "clubs/model/team_data.h"
#include "data/currency/currency.h"
#include "foundation/async/promise.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::events {

using LeaderboardRows = List<clubs::TreskLeaderboardEntry>;

/// One ranking that the leaderboard screens show: its id, and its name and description, each a
/// text key when its flag says so.
struct Leaderboard {
  std::string Name() const;
  std::string Description() const;

  std::string mName;
  bool nameIsLeanKey = false;
  std::string description;
  bool descriptionIsLeanKey = false;
  std::string id;
};

/// A row of the older leaderboard.
struct LeaderboardElement {
  explicit LeaderboardElement(bool isSpace = false) : isSpace(isSpace) {}
  LeaderboardElement(int64_t score, std::string id, std::string name, std::string picURL)
      : score(score), id(std::move(id)), name(std::move(name)), picURL(std::move(picURL)) {}

  int64_t score = 0;
  std::string id;
  std::string name;
  std::string picURL;
  bool isSpace = false;
  bool isMe = false;
};

/// One club's row of a club ranking.
struct TeamLeaderboardEntry {
  void Fields(Archive& field);
  /// The prizes; none when it carries none.
  const List<data::Currency>& Prizes() const { return prizes; }
  bool Valid() const { return team && !team->ID().empty(); }

  Optional<clubs::TeamData> team;
  int rank = 0;
  int64_t score = 0;
  List<data::Currency> prizes;
};

/// Where the leaderboard screens get their rows: `Shared<LeaderboardController>()`. The game has no
/// source of such rankings, so every request fails at once, and the screens show none.
class LeaderboardController : public SharedAsset {
 public:
  void Inject(Container& container) override;

  Promise<LeaderboardRows> GetLeaderboard(std::string id, bool friendsOnly);
  /// The rows kept for the ranking, if any.
  const LeaderboardRows* GetCached(const std::string& id, bool friendsOnly) const;
  /// "{id}" for everyone, "{id}_F" for the friends.
  static std::string CacheKey(const std::string& id, bool friendsOnly);
  /// The three parts of an older answer as one list, with a row without a player where ranks are
  /// skipped, and no rank twice.
  static LeaderboardRows MergeLeaderboardChunks(const Optional<LeaderboardRows>& top,
                                                const Optional<LeaderboardRows>& aroundMe,
                                                const Optional<LeaderboardRows>& bottom);

  std::map<std::string, LeaderboardRows> cachedLeaderboards;

 private:
  void Forget() { cachedLeaderboards.clear(); }
};

}  // namespace tresk::events
