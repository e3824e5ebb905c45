#pragma once

#include "platform/engine/scene/node.h"

namespace tresk::match {

/// The table's own bar, with the menu and the score, which stays in sight over the end screen.
inline constexpr float kStripHeight = 96;
/// The height of what is announced just under the bar as the match ends (an achievement unlocked):
/// the end screen's sheet keeps below it.
inline constexpr float kAnnouncementHeight = 100;

void BuildGameTable(Node panel);

/// Makes `node` a layer over the whole table that takes no touches, over the end screen too, which
/// comes as the match's end is answered: the table screen's small popups of the moment.
void OverTheEndScreen(Node node);

}  // namespace tresk::match
