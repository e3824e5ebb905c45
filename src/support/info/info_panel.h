#pragma once

#include "platform/engine/scene/component.h"

namespace tresk {
class AppBuilder;
class Text;
}  // namespace tresk

namespace tresk::support {

inline constexpr char kInfoPanel[] = "InfoPanel";

/// The version, the player's id and the ways to reach support, also while the game is starting.
class InfoUIController : public Component {
 public:
  void OnEnable() override;
  void SendMail();
  void VideoGuides();
  /// The legacy id when the player has one, else the game's own; empty before sign-in.
  static std::string UserId();
  /// The mail to support, with the player's id in its body.
  static std::string MailLink();

  Handle<Text> versionLabel;
  Handle<Text> userIdLabel;
  Handle<Text> supportLabel;
};

void BuildInfoPanel(Node panel);
void InstallInfo(AppBuilder& app);

}  // namespace tresk::support
