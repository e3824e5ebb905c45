#pragma once

#include "platform/engine/scene/node.h"

namespace tresk::match {

class EndGameUI;

/// Furnishes an empty object of the table's scene. The caller sets the screen's `cardsManager` and
/// `captureRecorder`.
Handle<EndGameUI> BuildEndGame(Node node);

}  // namespace tresk::match
