#pragma once

#include "data/user/tresk_user.h"
#include "navigation/legacy/animated_nav_panel.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk::match {

inline constexpr char kPlayerLeftMatchPopup[] = "PlayerLeftMatchPopup";

struct TreskPlayerNavigationParameter : RefCounted, navigation::INavigationParameters {
  explicit TreskPlayerNavigationParameter(Ref<data::TreskUser> player)
      : player(std::move(player)) {}

  Ref<data::TreskUser> player;
};

/// Fills a badge once it shows and its player is known, in whichever order those happen.
class PlayerLeftMatchController : public Component {
 public:
  void SetPlayer(Ref<data::TreskUser> p) { player = std::move(p); }
  void OnEnable() override { StartRoutine(FillWhenReady()); }

  Handle<ui::UserInfoPanel> userInfo;

 private:
  Routine FillWhenReady();

  Ref<data::TreskUser> player;
};

/// Says who has left an online match. It must be opened with a `TreskPlayerNavigationParameter`.
class PlayerLeftMatchPopup : public navigation::AnimatedNavPanel {
 public:
  Promise<> OnEnter() override;

  Handle<PlayerLeftMatchController> popupController;
};

void BuildPlayerLeftMatchPopup(Node popup);

}  // namespace tresk::match
