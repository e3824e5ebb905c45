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
  /// The 2023 first run is over, but the tickets have not been introduced yet.
  static bool TicketsIntroductionDue();
  void OnClick();
};

/// Home's button to the minigames, under the lock "metagames".
void BuildMetaGamesButton(Node place);

}  // namespace tresk::home
