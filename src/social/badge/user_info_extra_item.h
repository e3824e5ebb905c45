#pragma once

#include <functional>
#include <string>

#include "store/top_bar/extra_item.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk::social {

class XPUserPanel;

inline constexpr char kOwnProfilePanel[] = "NewProfile";

/// Told when the player taps their own badge to open their profile, as the first run's hints are.
struct ProfileBadgeTap {
  std::function<void()> tapped;
};

/// The top bar's badge of the signed-in player, which leads to their profile.
class UserInfoExtraItem final : public store::ExtraItem {
 public:
  /// Unless forced, only when the player or their name has changed.
  void Fill(bool force);
  void OnClick();
  void AddToBlockNav(std::string panelID);

  void Awake() override;

  Handle<ui::UserInfoPanel> userInfo;
  Handle<XPUserPanel> experience;
  List<std::string> blockNavOnPanels = {kOwnProfilePanel};

 private:
  void OnNavigate() override { Fill(false); }
  bool ComesInFor(data::CurrencyType type) const override { return type == data::CurrencyType::XP; }
  bool IsBusy() const override;

  std::string lastUserId_;
  std::string lastUserName_;
};

/// The top bar's piece of the player's badge, "PlayerBadge".
void BuildTopBarBadge(Node node);

}  // namespace tresk::social
