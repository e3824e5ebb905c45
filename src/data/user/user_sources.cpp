/*
 * Holds two replaceable functions that tell user records who the current user is and what online
 * status is known, and calls them anew for each question. Without a source, or after an empty one
 * is set, the answers are a null user, an empty id and no status.
 */
#include "data/user/user_sources.h"

#include "data/user/tresk_user.h"
#include "platform/base/static.h"

namespace tresk::data {
namespace {

const Static<Func<Ref<TreskUser>()>> currentUserSource;
const Static<Func<Optional<std::string>(const std::string&)>> onlineStatusSource;

}  // namespace

void SetCurrentUserSource(Func<Ref<TreskUser>()> source) { *currentUserSource = std::move(source); }

Ref<TreskUser> CurrentUser() { return *currentUserSource ? (*currentUserSource)() : nullptr; }

std::string CurrentUserId() {
  const auto user = CurrentUser();
  return user ? user->UserId : std::string();
}

void SetOnlineStatusSource(Func<Optional<std::string>(const std::string&)> source) {
  *onlineStatusSource = std::move(source);
}

Optional<std::string> KnownOnlineStatus(const std::string& userId) {
  return *onlineStatusSource ? (*onlineStatusSource)(userId) : std::nullopt;
}

}  // namespace tresk::data
