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

/// The signed-in player, or none before the user manager has one.
Ref<data::TreskUser> ClubPlayer();
/// The signed-in player's id, and the id of their club; empty where there is none.
std::string ClubPlayerId();
std::string ClubPlayerClubId();
/// The player of the game server's session; empty without one.
std::string SessionUserId();

/// Fulfilled once no screen is coming or going: a tap made meanwhile acts then, not never.
Promise<> NavigationFree();

/// Shows the toast in the current language.
void ShowToast(const ToastText& toast);

}  // namespace tresk::clubs
