#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::home {

inline constexpr char kBalloonMenuPanel[] = "BalloonMenuPanel";

/// On the button that opens home's menu in a balloon beside it.
class Home_MenuButton : public Component {
 public:
  void OpenMenu();
};

/// On the button that leads to the minigames.
class Home_MetaGamesButtonFiller : public Component {
 public:
  void OnClick();
};

}  // namespace tresk::home
