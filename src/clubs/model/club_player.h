#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "foundation/services/loading_cover.h"
#include "platform/base/ref.h"
#include "platform/engine/scene/node.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::clubs {

struct ToastText;

/// The id of the signed-in player's club; empty where there is none.
std::string ClubPlayerClubId();
/// The player of the game server's session; empty without one.
std::string SessionUserId();

/// Fulfilled once no screen is coming or going: a tap made meanwhile acts then, not never.
Promise<> NavigationFree();

/// Shows the toast in the current language.
void ShowToast(const ToastText& toast);

}  // namespace tresk::clubs
