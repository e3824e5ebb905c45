#pragma once

#include <string>

#include "navigation/contexts/caching_context_provider.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"
#include "social/profile/profile_context.h"

#include "store/currency/currency_panel.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk::social {

class TrophyScrollElement;

inline constexpr char kProfilePopup[] = "NewUserProfilePopup";

using ProfilePopupArgs = navigation::GenericPanelContextProviderArgs<Ref<data::TreskUser>>;

/// Opens "NewUserProfilePopup" on a player.
void OpenProfilePopup(Ref<data::TreskUser> user);

struct ProfilePopupContext : RefCounted, navigation::IPanelContext {
  Ref<data::TreskUser> user;
  Optional<List<data::TrophyData>> trophies;
  Optional<List<CupData>> cups;
  /// A friend through a social network cannot be removed here.
  bool isFriendFromSocial = false;
};

/// The record, trophies and cups of one player, kept for each player by id until invalidated.
class ProfilePopupContextProvider : public navigation::detail::ArgsAwareProviderCore {
 public:
  Promise<Ref<ProfilePopupContext>> GetTypedContext(Ref<ProfilePopupArgs> args) {
    return GetContext(args).OfType<ProfilePopupContext>();
  }

 protected:
  virtual Promise<Ref<ProfilePopupContext>> DoGetContext(Ref<ProfilePopupArgs> args);

 private:
  navigation::ContextPromise Fetch(const Args& args) final;
  bool AreEqual(const Args& a, const Args& b) const final;
};

/// "NewUserProfilePopup": a player's card, with what the signed-in player may do about them.
class ProfilePopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnExit();

  void AddFriend();
  void RemoveFriend();
  void BlockUser();
  void UnblockUser();
  void ReportUser();

  Handle<ui::UserInfoPanel> userInfoPanel;
  Handle<Text> teamNameField;
  /// Beside the club's name: the championship's medal, while the club wears one.
  Node vanityPlace;
  Handle<Text> firstStat;
  Handle<Text> secondStat;
  Node teamContainer;
  Node notInTeamContainer;
  Node buttonsContainer;
  Node requestSentContainer;
  Handle<store::CurrencyPanel> coinsPanel;
  Handle<Button> teamButton;
  /// Draws the club's emblem; handed over by the clubs, which hang it on the club's row.
  Action<const data::TeamUserData&> emblemFiller;
  Handle<Button> addButton;
  Handle<Button> removeButton;
  Handle<Button> reportButton;
  Handle<Button> blockButton;
  Handle<Button> unblockButton;
  Handle<Text> levelText;
  Handle<Text> badgesText;
  Handle<Text> divisionAWonText;
  Template trophyTemplate;
  Template cupTemplate;
  Node trophiesContainer;
  Node cupsContainer;
  Node noCupsContainer;
  Ref<ProfilePopupContext> currentContext;

 private:
  void EnableButtons(const ProfilePopupContext& context);
  bool ShouldActivateReport(const ProfilePopupContext& context) const;
  void ShowAdd();
  void ShowAdded();
  void ShowRemove(bool show);
  void ShowBlock();
  void ShowUnblock();
  void FillTrophies(const List<data::TrophyData>& trophies);
  void FillCups(const List<CupData>& cups);
  void OpenTeam();
  Promise<> SendFriendRequest(Ref<data::TreskUser> user);
  Promise<> Remove(Ref<data::TreskUser> user);
  Promise<> Block(std::string userId);
  Promise<> Unblock(std::string userId);
};

void BuildProfilePopup(Node popup);

}  // namespace tresk::social
