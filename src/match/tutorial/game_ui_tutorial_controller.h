#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::match {

class ICurrentRoom;

enum class FtueMode { Any, Tutorial2020, Tutorial2023 };

/// Objects of the table screen that show only in one generation of the tutorial, or only outside.
struct GameUIElements {
  FtueMode ftueMode = FtueMode::Any;
  List<Node> enable;
  List<Node> disable;
};

/// Switches the table screen's tutorial objects once, as the screen sets up, and hides the chat's
/// settings where the table hides the chat.
class GameUITutorialController : public Component {
 public:
  void SetupTutorial(ICurrentRoom& room);

  List<GameUIElements> gameUIElements;
  Node chatSettingButton;
};

}  // namespace tresk::match
