#pragma once

#include "data/user/tresk_user.h"
#include "ui/badge/user_info_panel.h"

namespace tresk {
class Container;
}

namespace tresk::social {

class XPUserPanel;

/// How far a player is through their level, from 0 to 1.
float LevelProgress(const data::TreskUser& user);

struct OwnBadge {
  Handle<ui::UserInfoPanel> badge;
  Handle<XPUserPanel> experience;
};
/// A badge in a row that exists, with a level that follows the gains of experience.
OwnBadge BuildOwnBadge(Node row);

/// Binds what a tap on a badge opens: the player's card, or their club's.
void BindBadgeTaps(Container& container);

}  // namespace tresk::social
