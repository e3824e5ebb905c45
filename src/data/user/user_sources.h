#pragma once

#include <string>

#include "platform/base/action.h"
#include "platform/base/optional.h"
#include "platform/base/ref.h"

// What a user record asks of the managers above it. Each source ends with its owner.
namespace tresk::data {

class TreskUser;

void SetCurrentUserSource(Func<Ref<TreskUser>()> source);
/// Empty while there is no source, or it has no user.
Ref<TreskUser> CurrentUser();
/// That user's id; empty without one.
std::string CurrentUserId();

void SetOnlineStatusSource(Func<Optional<std::string>(const std::string& userId)> source);
/// Absent for a player whom nobody follows.
Optional<std::string> KnownOnlineStatus(const std::string& userId);

}  // namespace tresk::data
