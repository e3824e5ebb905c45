#pragma once

#include <string>

#include "navigation/legacy/animated_nav_panel.h"
#include "platform/base/task.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/input_field.h"

namespace tresk::home {

inline constexpr char kSharePanel[] = "SharePanel";

/// Posts a few words about the game to the player's wall on the social network.
class SharePanel : public navigation::AnimatedNavPanel {
 public:
  static constexpr char LINK_NAME[] = "Scarica gratis Tresk per Android";
  static constexpr char LINK_CAPTION[] = "Scarica anche tu questo gioco per sfidarmi!";

  Promise<> OnEnter() override;
  void SetUI();
  Task<> Share();

  Handle<Button> shareButton;
  Handle<InputField> input;

 private:
  /// Says whether it was posted.
  Task<bool> Post(std::string message);

  int sharing = 0;
};

void BuildSharePanel(Node popup);

}  // namespace tresk::home
