#pragma once

#include <string>

#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
namespace ui {
class FadeOverTime;
}
}  // namespace tresk

namespace tresk::cloud {

/// Shows one player's status as a light, with a balloon that names it.
class OnlineStatusController final : public Component {
 public:
  /// An absent or unknown status puts out all three lights.
  void SetStatus(const Optional<std::string>& status);
  void SetOnline();
  void SetPlaying();
  void SetOffline();
  void OpenBalloon();
  void CloseBalloon();

  Node onlineObj;
  Node playingObj;
  Node offlineObj;
  Handle<ui::FadeOverTime> balloon;
  Handle<Text> balloonText;
};

/// Offline at first, and with its balloon closed.
OnlineStatusController& BuildOnlineStatus(Node parent);

}  // namespace tresk::cloud
