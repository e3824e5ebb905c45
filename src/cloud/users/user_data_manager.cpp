/*
 * Answers for players' records from a cache, and fetches from the server what is not there. A
 * single fetch goes through Track and Keep: the first lists the request as pending so that later
 * callers share it, the second takes it off the list and caches the record that arrives. The
 * signed-in player is answered with the user manager's live record instead of a cached one.
 * Trophies and cups are worked out from a record and the remote catalogues.
 */
#include "cloud/users/user_data_manager.h"

#include "cloud/i_user_manager.h"
#include "data/config/records/cups_config.h"
#include "data/config/records/trophies_config.h"
#include "data/config/tresk_config.h"
#include "data/services/inventory.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/text.h"

namespace tresk::cloud {
namespace {

using User = UserDataManager::User;

// Clears the social data in the record itself, not in a copy, and returns that record so that it
// can end a chain of promises.
User WithoutSocial(const User& bot) {
  bot->social = {};
  return bot;
}

}  // namespace

bool UserDataManager::IsBot(const User& user) { return data::IsBotId(user->UserId); }

void UserDataManager::Init() {
  userData.Clear();
  pendingRequests.Clear();
}

// The client whose answers they wait for does not survive a hard reset.
void UserDataManager::Inject(Container&) { pendingRequests.Clear(); }

bool UserDataManager::IsMe(const std::string& userId) const {
  const User me = ServiceLocator::UserManager()->CurrentUser();
  return me && !userId.empty() && userId == me->UserId;
}

User UserDataManager::GetCachedUser(const std::string& userId) const {
  if (userId.empty()) return nullptr;
  return IsMe(userId) ? ServiceLocator::UserManager()->CurrentUser() : userData.GetOr(userId);
}

void UserDataManager::CacheUser(const User& user, bool overwrite) {
  if (!user || (!overwrite && userData.Contains(user->UserId))) return;
  // Stored before the event, so a listener can already look the record up by its id.
  userData.Set(user->UserId, user);
  onUserDataLoaded.Raise(user->UserId);
}

Promise<User> UserDataManager::GetUser(const std::string& userId) {
  const auto log = ServiceLocator::Log();
  log->Debug("GetUser: {0}", userId);
  if (userId.empty()) return Promise<User>::Rejected(ArgumentNullError("userId"));
  if (const User cached = GetCachedUser(userId)) {
    log->Debug("Returning cached user {0}", userId);
    return Promise<User>::Fulfilled(cached);
  }
  // Checked after the cache, so a bot loaded earlier through GetBot is found; the empty record is
  // new each time and not kept.
  if (data::IsBotId(userId)) return Promise<User>::Fulfilled(MakeRef<data::TreskUser>());
  if (const auto* pending = pendingRequests.Find(userId)) {
    log->Debug("GetUser already pending for {0}", userId);
    return *pending;
  }
  log->Debug("Fetching user from server ({0})", userId);
  return Track(userId, ServiceLocator::UserManager()->LoadUserProfile(userId));
}

Promise<User> UserDataManager::Reload(const std::string& userId) {
  if (userId.empty()) return Promise<User>::Rejected(ArgumentNullError("userId"));
  // GetUser answers both of these without a fetch; for other players the cached record is passed
  // over here.
  if (IsMe(userId) || data::IsBotId(userId)) return GetUser(userId);
  if (const auto* pending = pendingRequests.Find(userId)) return *pending;
  ServiceLocator::Log()->Debug("Fetching user from server again ({0})", userId);
  return Track(userId, ServiceLocator::UserManager()->LoadUserProfile(userId));
}

Promise<User> UserDataManager::GetUser(const User& user) {
  if (!user) return Promise<User>::Rejected(ArgumentNullError("user"));
  return IsBot(user) ? GetBot(user) : GetUser(user->UserId);
}

Promise<User> UserDataManager::GetBot(const User& bot) {
  if (!bot) return Promise<User>::Rejected(ArgumentNullError("bot"));
  const std::string id = bot->UserId;
  const auto log = ServiceLocator::Log();
  log->Debug("GetBot: {0}", id);
  if (const User cached = GetCachedUser(id)) {
    log->Debug("Returning cached bot {0}", id);
    // One's own record keeps its social data, which WithoutSocial would wipe from the live object.
    return Promise<User>::Fulfilled(IsMe(id) ? cached : WithoutSocial(cached));
  }
  if (const auto* pending = pendingRequests.Find(id)) {
    log->Debug("GetBot already pending for {0}", id);
    return *pending;
  }
  log->Debug("Fetching bot from server ({0})", id);
  return Track(id, ServiceLocator::UserManager()->LoadBotProfile(bot).Then(&WithoutSocial));
}

Promise<List<User>> UserDataManager::GetUsers(List<std::string> userIds) {
  const auto missing = userIds.Where([this](const std::string& id) { return !GetCachedUser(id); });
  List<Promise<>> pending;
  // An id already being fetched also counts as missing and goes into the batch. Its request is
  // copied here because it leaves the map when it settles.
  for (const std::string& id : missing) {
    if (const auto* request = pendingRequests.Find(id)) pending.Add(*request);
  }
  if (!missing.IsEmpty()) {
    ServiceLocator::Log()->Debug("Fetching multiple ({0}) users from server", missing.Count());
    const auto users = co_await ServiceLocator::UserManager()->Friends_LoadUserData(missing);
    for (const User& user : users) CacheUser(user, true);
  }
  co_await Promise<>::All(pending);
  // Reading back from the cache joins the earlier, batched and pending records in the order of
  // `userIds`; an id still without a record is dropped.
  co_return userIds.Select([this](const std::string& id) { return GetCachedUser(id); })
      .Where(std::identity());
}

Promise<SearchPlayersResponse> UserDataManager::FindPlayers(std::string query, int entryCount,
                                                            std::string cursor) {
  const auto found = co_await ServiceLocator::UserManager()->FindPlayers(query, entryCount, cursor);
  // A player already cached keeps the record they have; a search result just fills gaps.
  for (const User& player : found.players) CacheUser(player, false);
  co_return found;
}

Promise<User> UserDataManager::Track(const std::string& userId, const Promise<User>& load) {
  const Promise<User> request = Keep(userId, load);
  // Keep may have finished already, and its removal with it; an entry stored now would stay and be
  // handed to later callers.
  if (request.State() == PromiseState::Pending) pendingRequests.Set(userId, request);
  return request;
}

Promise<User> UserDataManager::Keep(std::string userId, Promise<User> load) {
  // Removed on success and failure alike, so a failed fetch can be tried again.
  const User user = co_await load.Finally(this, [this, userId] { pendingRequests.Remove(userId); });
  CacheUser(user, true);
  co_return user;
}

Optional<data::TrophySerializationData> UserDataManager::GetTrophy(const User& user,
                                                                   std::string_view group) {
  if (!user || IsBot(user)) return {};
  const auto config = data::RemoteConfig()->Sync<data::TrophiesConfig>();
  if (!config) return {};
  Optional<data::TrophySerializationData> held;
  for (const auto& ladder : config->GroupTrophies()) {
    for (const auto& trophy : ladder) {
      // The search goes on after a match, so a later trophy replaces an earlier one: with the
      // first and third of a ladder held, the third is returned.
      if (trophy.group == group && user->HasTrophy(trophy.currency)) held = trophy;
    }
  }
  return held;
}

Promise<Optional<List<data::TrophyData>>> UserDataManager::GetTrophies(User user) {
  // The lambda captures nothing and gets the player as a parameter, which the coroutine keeps for
  // itself. Settled turns a failure into a value to test.
  const auto cabinet = co_await Settled([](User shown) -> Promise<List<data::TrophyData>> {
    const auto config = co_await data::RemoteConfig()->Get<data::TrophiesConfig>();
    const auto icons = co_await config->LoadGraphics();
    co_return config->Cabinet(shown, icons);
  }(user));
  if (!cabinet) {
    ServiceLocator::Log()->Error("[UserDataManager] No trophies: {0}", cabinet.Error().Message());
    co_return {};
  }
  co_return cabinet.Value();
}

namespace {

/// The player's balances of the currencies of the type "cup", by inventory key.
data::Balances HeldCups(const data::TreskUser& user) {
  // The signed-in player's cups come from the inventory, those of others from the awards in their
  // record, where the id prefix marks a cup.
  if (user.IsCurrentUser()) {
    const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
    return inventory ? inventory->GetCurrenciesOfType("cup") : data::Balances();
  }
  data::Balances held;
  for (const auto& award : user.awards) {
    if (award.id.starts_with("cup.")) held.Set(award.id, award.amount);
  }
  return held;
}

}  // namespace

Promise<Optional<List<data::CupData>>> UserDataManager::GetCups(User user) {
  const auto cups = co_await Settled([](User shown) -> Promise<List<data::CupData>> {
    const auto config = co_await data::RemoteConfig()->Get<data::CupsConfig>();
    const auto icons = co_await config->LoadGraphics();
    List<data::CupData> list;
    // A bot or no player gives an empty list, whereas a failed load gives no list at all.
    if (!shown || IsBot(shown)) co_return list;
    for (const auto& [currency, quantity] : HeldCups(*shown)) {
      if (quantity <= 0) continue;
      const auto cup = config->GetCupWithCurrency(currency);
      // A currency missing from the catalogue is still listed, with its amount but an empty
      // description.
      list.Add(data::CupData(cup ? cup->description : std::string(), icons[cup ? cup->cupName : ""],
                             static_cast<int32_t>(quantity)));
    }
    co_return list;
  }(user));
  if (!cups) {
    ServiceLocator::Log()->Error("[UserDataManager] No cups: {0}", cups.Error().Message());
    co_return {};
  }
  co_return cups.Value();
}

}  // namespace tresk::cloud
