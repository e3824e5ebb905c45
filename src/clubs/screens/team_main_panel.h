#pragma once

#include <string>
#include <vector>

#include "navigation/contexts/updating_context_provider.h"
#include "navigation/fillers/base_filler.h"
#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Button;
class InputField;
class Text;
}  // namespace tresk

namespace tresk::navigation {
class ShowOnce;
}

namespace tresk::clubs {

class TeamData;
class TeamDataFiller;
struct ClubNotificationMessage;

struct TeamMainContext : RefCounted, navigation::IPanelContext {
  bool HasTeam = false;
  bool HasNotificationsPrivileges = false;
  bool HasUnreadNotifications = false;
};

/// Builds the club panel's context: whether the player has a club, may see its requests to
/// join, and has unread ones.
class TeamMainController final
    : public navigation::UpdatingCachingPanelContextProvider<TeamMainContext, navigation::NoArgs> {
 public:
  TeamMainController();
  void Inject(Container& container) override;

  void RoleChangeHandler(const ClubNotificationMessage& notificationMessage);
  void NewTeamJoinHandler();
  void TeamKickBanHandler();
  void TeamCreationHandler();

  /// A tab that the next fill of the panel selects; -1 for none.
  int OverrideTabIndex = -1;

 protected:
  std::string FeatureName() const override { return {}; }
  Promise<Ref<TeamMainContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  void JoinRequestsUpdatedHandler(int count);
};

/// The page behind a tab, which opens with the tab: with a provider, once its context is there,
/// and it follows the provider's updates while it is open.
class TeamTabPanel : public Component {
 public:
  void Select();
  void Deselect();

  std::string id;
  Handle<navigation::UpdatingCachingPanelContextProvider<>> contextProvider;
  /// With the page's context, or none without a provider.
  Event<Ref<navigation::IPanelContext>> OnEnter;
  Event<Ref<navigation::IPanelContext>> onContextUpdate;
  /// A fresh context, once the provider has called the one shown stale.
  Event<Ref<navigation::IPanelContext>> onContextDirty;
  Event<> OnExit;

 private:
  Promise<> Enter();
  Promise<> Refresh();

  Subscription updates_;
  Subscription dirtyings_;
  int visit_ = 0;
};

/// One tab button.
class TeamTab : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Select();
  void ForceSelect();
  void Deselect();
  void HighLight(bool value);
  bool Selected() const { return _selected; }

  /// Raised by every tab, with the tab that was chosen.
  static Event<Handle<TeamTab>>& OnClick();

  Handle<TeamTabPanel> tabPanel;
  Node selectedImage;
  Node highlightedImage;

 private:
  void OtherClicked(Handle<TeamTab> clicked);

  bool _selected = false;
  Subscription clicks_;
};

/// The requests tab's marks of the older club panel; the tab's news mark is `TeamTab`'s.
class TeamMainNotificationTab : public Component {
 public:
  void SetNotificationTab(const TeamData& /*teamData*/) {}

  Node noNotification;
  Node newNotifications;
};

class TeamMainFiller : public navigation::BaseFiller<TeamMainContext> {
 public:
  static constexpr char LastSelectedTabIndexKey[] = "TeamTabsNavigator_LastSelectedTabIndex";

  void OnEnable() override;
  void OnDisable() override;
  void CustomFill() override;
  /// The panel's scene stays loaded: a card left up would greet the player's next visit.
  void OnExit();

  Handle<TeamTab> tabNotifications;
  Handle<TeamTab> tabTeamChat;
  Handle<TeamTab> tabTeamSuggestion;
  Handle<TeamTab> tabTeamDivisions;
  std::vector<Handle<TeamTab>> teamTabs;
  /// Shown to members only.
  Node donateButton;
  /// What shows and hides with the panel, where the chat's tour lies.
  Node screen;
  /// The older club tutorial, shown once.
  Handle<navigation::ShowOnce> tutorialOld;

 private:
  void TabClickHandler(Handle<TeamTab> clickedTab);
  Promise<> SearchAndJoinClub();
  /// The stored tab index, or 0 when it names no tab.
  int StoredTabIndex() const;

  Handle<TeamTab> _lastSelectedTab;
  std::string _lastTeamUsed;
  bool _searchInProgress = false;
  Subscription clicks_;
};

void BuildTeamMainPanel(Node panel);

}  // namespace tresk::clubs
