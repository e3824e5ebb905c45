#pragma once

#include <string>

#include "cloud/records/social_records.h"
#include "data/config/records/cups_config.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/base/event.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::data {
struct TrophyData;
struct TrophySerializationData;
}  // namespace tresk::data

namespace tresk::cloud {

/// The other players' records. Each is asked of the server once and then kept for the whole run;
/// the current user's id always gives the live record.
class UserDataManager final : public SharedAsset {
 public:
  using User = Ref<data::TreskUser>;

  static bool IsBot(const User& user);

  /// Empties the cache.
  void Init();
  void Inject(Container&) override;

  bool IsMe(const std::string& userId) const;
  bool IsMe(const User& user) const { return user && IsMe(user->UserId); }

  /// None for a player who has not been loaded.
  User GetCachedUser(const std::string& userId) const;
  void CacheUser(const User& user, bool overwrite);

  /// A bot's id alone gives an empty record: its profile is made from what the bot shows.
  Promise<User> GetUser(const std::string& userId);
  Promise<User> GetUser(const User& user);
  Promise<User> GetBot(const User& bot);
  /// Asks the server again for a player whose kept record is known to be out of date, as one in
  /// another club than a fresher answer shows; a fetch already on its way is shared.
  Promise<User> Reload(const std::string& userId);
  /// In the order given, without those whom the server does not know.
  Promise<List<User>> GetUsers(List<std::string> userIds);
  Promise<SearchPlayersResponse> FindPlayers(std::string query, int entryCount, std::string cursor);

  /// The cups that the player holds, with their pictures; none, and logged, when the catalogue or
  /// its pictures cannot be had.
  Promise<Optional<List<data::CupData>>> GetCups(User user);
  /// The highest trophy of the ladder that the player holds; none for a bot or no player.
  Optional<data::TrophySerializationData> GetTrophy(const User& user, std::string_view group);
  /// The player's cabinet, one tile per ladder; none, and logged, when the catalogue or its icons
  /// cannot be had.
  Promise<Optional<List<data::TrophyData>>> GetTrophies(User user);

  /// With the id of each user who is put into the cache.
  Event<const std::string&> onUserDataLoaded;

 private:
  Promise<User> Track(const std::string& userId, const Promise<User>& load);
  Promise<User> Keep(std::string userId, Promise<User> load);

  OrderedMap<std::string, User> userData;
  OrderedMap<std::string, Promise<User>> pendingRequests;
};

}  // namespace tresk::cloud

TRESK_LOCATED(UserDataManager, cloud::UserDataManager)
