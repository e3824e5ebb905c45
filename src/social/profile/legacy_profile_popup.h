#pragma once

#include <string>

#include "navigation/legacy/animated_nav_panel.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/text/text.h"
#include "store/currency/currency_panel.h"
#include "ui/counters/stat_value_ui.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk::social {

class ProfilePopupController;

inline constexpr char kOlderProfilePopup[] = "ProfilePopup";

/// A record with one text, which no call fills.
struct PublicUserData {
  void Fields(Archive& field) { field("data", data); }

  std::string data;
};

/// The older card of a player, opened with the player as its navigation parameters.
class ProfilePopup : public navigation::AnimatedNavPanel {
 public:
  /// Throws `ArgumentError` unless it was opened on a player.
  Promise<> OnEnter() override;

  Handle<ProfilePopupController> popupController;
};

class ProfilePopupController : public Component {
 public:
  void SetUser(Ref<navigation::NavigationOtherUser> nav);
  void OnEnable() override;
  void OnDisable() override;

  void AddFriend();
  void Remove();
  void Block();
  void Unblock();
  /// A mail about the player to the support address.
  void Report();
  void ChangeFrameHeight(int) {}

  Ref<navigation::NavigationOtherUser> currentParams;
  Ref<data::TreskUser> OtherUser;
  Node spinner;
  Handle<ui::UserInfoPanel> infoPanel;
  Handle<Text> completedAchievements;
  Handle<ui::StatValueUI> firstStat;
  Handle<ui::StatValueUI> secondStat;
  Node OtherUserButtonsContainer;
  Node LoginButtonsContainer;
  Node addButton, removeButton, blockButton, unblockButton, reportButton, addedFriendContainer;
  Handle<store::CurrencyPanel> coins;
  Handle<store::CurrencyPanel> tokens;
  Node teamArea;
  Handle<Text> teamNameField;
  Node tokensContainer;

 private:
  Routine SetUp();
  Promise<> Retrieve(std::string userId);
  void FillUI(const data::TreskUser& user);
  void ShowAdded();
  Promise<> Send(std::string userId);
  Promise<> RemoveFriend(std::string userId);
  Promise<> BlockUser(std::string userId);
  Promise<> UnblockUser(std::string userId);
};

void BuildOlderProfilePopup(Node popup);

}  // namespace tresk::social
