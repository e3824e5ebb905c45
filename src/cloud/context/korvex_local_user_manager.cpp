/*
 * Keeps the player's record as JSON in the device's preferences and reads it back at the next
 * start. Loading tries the current key, then the older key in its own JSON mode, and at last makes
 * a blank record, so the caller gets a user in every case. Saving writes to the current key only.
 */
#include "cloud/context/korvex_local_user_manager.h"

#include "cloud/i_user_manager.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"

namespace tresk::cloud {
namespace {

constexpr const char* kUserKey = "NewKorvexUser";
constexpr const char* kOlderUserKey = "KorvexUser";
constexpr const char* kOlderBackendKey = "App42Username";

// Turns a parse error into a warning and a null, so that `GetLocalUser` can go on to its next
// source instead of failing.
Ref<data::TreskUser> Read(const std::string& json, JsonMode mode) {
  try {
    return FromJson<Ref<data::LocalKorvexUser>>(json, mode);
  } catch (const Error& error) {
    ServiceLocator::Log()->Warning("[LocalUserDataManager] The saved user is unreadable: {0}",
                                   error.Message());
    return nullptr;
  }
}

Ref<data::TreskUser> ReadSavedUser() {
  const std::string json = SelectablePrefs::GetString(kUserKey);
  if (json.empty()) return nullptr;
  ServiceLocator::Log()->Verbose("[LocalUserDataManager] LOAD NEW LOCAL | json: {0}", json);
  const auto user = Read(json, JsonMode::Fields);
  // The older copy goes only after the newer one has been read. If the newer one is unreadable,
  // the older is still there to fall back on.
  if (user) BetterPrefs::DeleteKey(kOlderUserKey);
  return user;
}

// Leaves its key in place; a later start deletes it, once a record under the current key has been
// read.
Ref<data::TreskUser> ReadOlderUser() {
  if (!BetterPrefs::HasKey(kOlderUserKey)) return nullptr;
  const std::string json = BetterPrefs::GetString(kOlderUserKey);
  ServiceLocator::Log()->Verbose("[LocalUserDataManager] LOAD LOCAL | json: {0}", json);
  return Read(json, JsonMode::Plain);
}

}  // namespace

Ref<data::TreskUser> KorvexLocalUserManager::GetLocalUser() {
  auto user = ReadSavedUser();
  if (!user) user = ReadOlderUser();
  if (!user) return MakeRef<data::LocalKorvexUser>();
  // Reached only when a record was loaded. With a blank one, the key of the older backend is left
  // alone.
  Synchronized();
  return user;
}

void KorvexLocalUserManager::SaveToLocal(const Ref<data::TreskUser>& user) {
  ServiceLocator::Log()->Verbose("[LocalUserDataManager] SAVE LOCAL | id: {0}", user->UserId);
  // The mode has to stay the one that `ReadSavedUser` reads with, or the next start could not rely
  // on this copy.
  SelectablePrefs::SetString(kUserKey, ToJson(user, JsonMode::Fields));
}

void KorvexLocalUserManager::Synchronized() { BetterPrefs::DeleteKey(kOlderBackendKey); }

Ref<data::TreskUser> KorvexLocalUserManager::GetAwsLocalUser() {
  return ServiceLocator::UserManager()->CurrentUser();
}

}  // namespace tresk::cloud
