#pragma once

#include "platform/base/action.h"
#include "platform/base/ref.h"
#include "platform/engine/scene/node.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::clubs {

class TeamData;

/// A request to join: the player, and the buttons to accept and to refuse.
void BuildRequestRow(Node list, const Ref<data::TreskUser>& user, Action<> accept, Action<> refuse);

}  // namespace tresk::clubs
