/*
 * Ranks two players step by step, and the first step that tells them apart decides: a missing
 * player, a blocked one, the status, then the name if asked for.
 */
#include "cloud/users/online_status_comparer.h"

#include "cloud/presence/online_status_manager.h"
#include "data/user/tresk_user.h"
#include "navigation/suppliers.h"
#include "platform/base/text.h"

namespace tresk::cloud {
namespace {

// Needs two different statuses: with both online it would put x first. Playing against an empty
// status gives -1.
int CompareDifferentStatuses(const std::string& x, const std::string& y) {
  if (x == OnlineStatusManager::STATUS_ONLINE) return -1;
  if (x.empty()) return 1;
  if (x != OnlineStatusManager::STATUS_PLAYING) return 0;
  if (y == OnlineStatusManager::STATUS_ONLINE) return 1;
  return y.empty() ? -1 : 0;
}

bool IsGuest(const std::string& name) {
  return name.starts_with("$GUEST$") || name.starts_with("Player ");
}

int CompareNames(const std::string& x, const std::string& y) {
  // A guest goes after a named player whatever the letters; two of a kind are compared by their
  // formatted names.
  if (IsGuest(x) != IsGuest(y)) return IsGuest(x) ? 1 : -1;
  return CompareAlphabetically(data::TreskUser::FormatUserName(x),
                               data::TreskUser::FormatUserName(y));
}

}  // namespace

int OnlineStatusComparer::Compare(const User& x, const User& y) const {
  if (!x) return 1;
  if (!y) return -1;
  // Without a supplier this step is skipped, and blocked players are ordered like the rest.
  if (const auto friends = navigation::Supplied<navigation::IBlockedUsers>()) {
    const auto blocked = friends->CachedBlockedUsers();
    const bool xBlocked = blocked.Contains(x->UserId), yBlocked = blocked.Contains(y->UserId);
    if (xBlocked != yBlocked) return xBlocked ? 1 : -1;
  }
  const std::string xStatus = x->OnlineStatus();
  const std::string yStatus = y->OnlineStatus();
  if (xStatus != yStatus) return CompareDifferentStatuses(xStatus, yStatus);
  return sortByName_ ? CompareNames(x->name, y->name) : 0;
}

}  // namespace tresk::cloud
