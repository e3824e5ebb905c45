#pragma once

#include <functional>
#include <string>

#include "platform/engine/scene/node.h"

namespace tresk::match {

class EndGameUI;

/// Furnishes an empty object of the table's scene. The caller sets the screen's `cardsManager` and
/// `captureRecorder`.
Handle<EndGameUI> BuildEndGame(Node node);

/// What another folder lays over the end screen, from its `Install`:
/// `app.Add(EndScreenOverlay{..})`. `build` furnishes an empty object, named `name`, on top of the
/// screen's sheet.
struct EndScreenOverlay {
  std::string name;
  std::function<void(Node overlay, Handle<EndGameUI> screen)> build;
};

}  // namespace tresk::match
