/*
 * Decides what the club panel shows and which of its tabs is open. The controller turns the
 * player's club state into a small context and drops it or marks it stale when login, role or
 * membership changes; the filler lays out the tabs from it. Selecting a tab opens its page and
 * then raises one event shared by the tabs, on which the other enabled tabs close and the filler
 * stores the choice. A page without a provider is entered at once, otherwise when its context
 * arrives, unless it was left meanwhile.
 */
#include "clubs/screens/team_main_panel.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "app/services/loading_screen_with_text.h"
#include "cloud/i_user_manager.h"
#include "clubs/chat/team_chat_controller.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/controller/grade_dependent_authorization.h"
#include "clubs/meet_your_team/meet_your_team.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_controller.h"
#include "clubs/model/team_data.h"
#include "clubs/model/team_data_filler.h"
#include "clubs/notifications/team_notifications_controller.h"
#include "clubs/screens/club_screens.h"
#include "clubs/service/team_operations.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_config.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/tutorials/show_once.h"
#include "platform/base/log.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {

// --- The context ---

TeamMainController::TeamMainController() = default;

void TeamMainController::Inject(Container& container) {
  UpdatingCachingPanelContextProvider::Inject(container);
  InvalidateCachedContext();
  if (const auto users = ServiceLocator::UserManager()) {
    // Each event is unsubscribed before it is subscribed, so a second call of Inject leaves one
    // handler per event instead of two. A change of login drops the cached context outright, while
    // the club events below only mark it dirty.
    users->LoginLogout.Unsubscribe(*this);
    users->LoginLogout.Subscribe(this, [this] { InvalidateCachedContext(); });
  }
  auto& requests = Shared<TeamNotificationsController>();
  requests.onNotificationsUpdated.Unsubscribe(*this);
  requests.onNotificationsUpdated.Subscribe(this, &TeamMainController::JoinRequestsUpdatedHandler);
  auto& clubs = Shared<ClubsController>();
  clubs.OnClubRoleChanged.Unsubscribe(*this);
  clubs.OnClubRoleChanged.Subscribe(this, &TeamMainController::RoleChangeHandler);
  clubs.OnClubJoined.Unsubscribe(*this);
  clubs.OnClubJoined.Subscribe(this, [this] { NewTeamJoinHandler(); });
  clubs.OnClubLeft.Unsubscribe(*this);
  clubs.OnClubLeft.Subscribe(this, [this] { TeamKickBanHandler(); });
  clubs.OnClubCreated.Unsubscribe(*this);
  clubs.OnClubCreated.Subscribe(this, &TeamMainController::TeamCreationHandler);
}

void TeamMainController::RoleChangeHandler(const ClubNotificationMessage&) { SetContextDirty(); }
void TeamMainController::NewTeamJoinHandler() { SetContextDirty(); }
void TeamMainController::TeamKickBanHandler() { SetContextDirty(); }
void TeamMainController::TeamCreationHandler() { SetContextDirty(); }

Promise<Ref<TeamMainContext>> TeamMainController::DoGetContext(Ref<navigation::NoArgs>) {
  auto context = MakeRef<TeamMainContext>();
  const auto me = data::CurrentUser();
  context->HasTeam = me && me->HasTeam();
  if (!context->HasTeam) co_return context;
  auto& requests = Shared<TeamNotificationsController>();
  context->HasNotificationsPrivileges = requests.CanSeeNotification();
  // The unread state is awaited first and the privilege applied after, so a member who may not see
  // requests gets false even when some are unread.
  context->HasUnreadNotifications =
      co_await requests.HasUnreadUsersJoinRequest() && context->HasNotificationsPrivileges;
  co_return context;
}

// Patches the cached context in place and announces it, which spares a full rebuild. With nothing
// cached it does nothing, since the next DoGetContext reads the unread state itself.
void TeamMainController::JoinRequestsUpdatedHandler(int) {
  if (!CachedContext) return;
  CachedContext->HasUnreadNotifications =
      Shared<TeamNotificationsController>().UnreadUsersJoinRequest() > 0;
  UpdateContext();
}

// --- Tabs ---

void TeamTabPanel::Select() {
  GetNode().SetActive(true);
  ++visit_;
  if (!contextProvider) {
    OnEnter.Raise(nullptr);
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_NavigationOpenelement(id);
    }
    return;
  }
  // Both subscriptions are made before Enter starts waiting, so an update can reach the page ahead
  // of OnEnter. They are kept in members for Deselect to cancel.
  updates_ = contextProvider->OnContextUpdated().Subscribe(
      this, [this](Ref<navigation::IPanelContext> context) { onContextUpdate.Raise(context); });
  dirtyings_ = contextProvider->OnContextDirty.Subscribe(this, [this] { Refresh().Forget(); });
  Enter().Forget();
}

Promise<> TeamTabPanel::Enter() {
  // If this visit is number 1 and the player leaves, Deselect makes visit_ 2, and coming back
  // makes it 3. A context that arrives late for 1 is dropped, and OnEnter is raised for 3 alone.
  const int visit = visit_;
  const auto context = co_await Settled(contextProvider->GetContext());
  // The page was left, or opened again, meanwhile.
  if (visit != visit_) co_return;
  if (!context) {
    LogException(context.Error());
    co_return;
  }
  OnEnter.Raise(context.Value());
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_NavigationOpenelement(id);
  }
}

Promise<> TeamTabPanel::Refresh() {
  // Fetches nothing when no one listens. A failed fetch is ignored, which leaves the page with the
  // context it already has.
  if (!onContextDirty.HasSubscribers() || !contextProvider) co_return;
  const auto context = co_await Settled(contextProvider->GetContext());
  if (context) onContextDirty.Raise(context.Value());
}

void TeamTabPanel::Deselect() {
  // Raising the number discards a context still on its way. TeamTab calls this without checking
  // that the page was open, so OnExit handlers must accept a call for a page that was never
  // entered.
  ++visit_;
  updates_.Cancel();
  dirtyings_.Cancel();
  GetNode().SetActive(false);
  OnExit.Raise();
}

Event<Handle<TeamTab>>& TeamTab::OnClick() {
  static Event<Handle<TeamTab>> clicks;
  return clicks;
}

// Only enabled tabs listen, so a hidden one does not hear that another was chosen; CustomFill
// deselects the tabs it hides for that reason.
void TeamTab::OnEnable() { clicks_ = OnClick().Subscribe(this, &TeamTab::OtherClicked); }

void TeamTab::OnDisable() { clicks_.Cancel(); }

void TeamTab::OtherClicked(Handle<TeamTab> clicked) {
  if (clicked.Get() != this) Deselect();
}

void TeamTab::Select() {
  if (_selected) return;
  _selected = true;
  if (tabPanel) tabPanel->Select();
  if (selectedImage) selectedImage.SetActive(true);
  OnClick().Raise(Handle<TeamTab>(this));
}

// Clears the flag so that Select runs in full on a tab that is already open. Its page then starts
// a new visit and is entered again, which is how a refill of the panel refreshes it.
void TeamTab::ForceSelect() {
  _selected = false;
  Select();
}

void TeamTab::Deselect() {
  _selected = false;
  if (tabPanel) tabPanel->Deselect();
  if (selectedImage) selectedImage.SetActive(false);
}

void TeamTab::HighLight(bool value) {
  if (highlightedImage) highlightedImage.SetActive(value);
}

// --- The panel ---

void TeamMainFiller::OnEnable() {
  BaseFiller::OnEnable();
  clicks_ = TeamTab::OnClick().Subscribe(this, &TeamMainFiller::TabClickHandler);
}

void TeamMainFiller::OnDisable() {
  BaseFiller::OnDisable();
  Shared<TeamChatController>().InvalidateCachedContext();
  clicks_.Cancel();
  // Empty means no fill since the panel was enabled, so the next fill takes the current club as
  // its starting point and not as a change.
  _lastTeamUsed.clear();
}

void TeamMainFiller::OnExit() {
  if (tutorialOld) tutorialOld->Close();
}

int TeamMainFiller::StoredTabIndex() const {
  // With four tabs, 0 to 3 are kept, while -1 or 4 gives 0. CustomFill indexes teamTabs with the
  // result, so the list must hold at least one tab.
  const int stored = BetterPrefs::GetInt(LastSelectedTabIndexKey, 0);
  // An index from another version of the panel names no tab.
  return stored >= 0 && stored < static_cast<int>(teamTabs.size()) ? stored : 0;
}

namespace {

/// Whether the older club tutorial is for this player: one whom meet-your-team does not introduce
/// to the clubs. It is a step of the first run, and off wherever the first run is.
bool OlderTutorialApplies() {
  const auto flow = data::RemoteConfig()->SyncFtueFlowConfig();
  if (!flow || !flow->enabled) return false;
  const auto meet = ServiceLocator::MeetYourTeamController();
  return !meet || !meet->IsEnabled() || (!meet->IsFastVersion() && !meet->WasPopupShown());
}

}  // namespace

void TeamMainFiller::CustomFill() {
  const auto me = data::CurrentUser();
  // The dash stands for no club and keeps the key from being empty, which _lastTeamUsed reserves
  // for no fill yet. Joining a club thus reads as a change from the dash to its id.
  const std::string key = me && me->HasTeam() ? me->Team().id : "-";
  if (_lastTeamUsed.empty()) _lastTeamUsed = key;
  if (key != _lastTeamUsed) {
    // The player joined, left or changed club while the panel was open: its tabs are chosen
    // again below, as on entering it.
    _lastTeamUsed = key;
    const auto meet = ServiceLocator::MeetYourTeamController();
    if (meet && meet->ShouldShowChatFtue() && meet->MeetYourTeamFtueInstance) {
      meet->MeetYourTeamFtueInstance->GetNode().Destroy();
      Quietly(ServiceLocator::Navigator()->Open(navigation::kHomePanel));
      return;
    }
  }
  auto& controller = Shared<TeamMainController>();
  int index = StoredTabIndex();
  // With tab 1 stored and an override of 3, tab 1 is closed, 3 is stored and the override returns
  // to -1, so later fills keep to the stored tab. An override outside the list is ignored.
  if (controller.OverrideTabIndex >= 0 &&
      controller.OverrideTabIndex < static_cast<int>(teamTabs.size())) {
    if (teamTabs[index]) teamTabs[index]->Deselect();
    index = controller.OverrideTabIndex;
    BetterPrefs::SetInt(LastSelectedTabIndexKey, index);
    controller.OverrideTabIndex = -1;
  }
  _lastSelectedTab = teamTabs[index];

  const auto& context = *PanelContext;
  const auto show = [](const Handle<TeamTab>& tab, bool shown) {
    if (!tab) return;
    tab->GetNode().SetActive(shown);
    if (!shown) tab->Deselect();
  };
  show(tabNotifications, context.HasNotificationsPrivileges);
  show(tabTeamChat, context.HasTeam);
  show(tabTeamSuggestion, !context.HasTeam);
  if (donateButton) donateButton.SetActive(context.HasTeam);
  // A bar of a single tab offers no choice: the suggestions without a club, or the club alone for a
  // member who may not see its notifications.
  if (tabTeamSuggestion) {
    // Has to follow the show calls above, whose results it counts. A member with the privilege has
    // Requests and Club, so 2 keeps the bar; without it and without divisions, 1 hides it.
    const auto shown = std::ranges::count_if(
        teamTabs, [](const Handle<TeamTab>& tab) { return tab && tab->GetNode().ActiveSelf(); });
    tabTeamSuggestion->GetNode().Parent().SetActive(shown > 1);
  }
  if (tabNotifications) {
    tabNotifications->HighLight(context.HasUnreadNotifications && _lastSelectedTab &&
                                _lastSelectedTab != tabNotifications);
  }
  // A stored tab can be hidden by now, such as Requests after the privilege was lost, and the chat
  // then opens instead. ForceSelect raises the click event, so TabClickHandler stores such a
  // replacement; for the tab already in _lastSelectedTab it returns without writing.
  Handle<TeamTab> selected = _lastSelectedTab;
  if (!selected || !selected->GetNode().ActiveSelf()) {
    selected = context.HasTeam ? tabTeamChat : tabTeamSuggestion;
  }
  if (selected) selected->ForceSelect();
  if (const auto meet = ServiceLocator::MeetYourTeamController(); meet && context.HasTeam) {
    // On the chat's page, it leaves with the panel rather than over the next one, and hides
    // while another tab's page shows.
    const bool onChat = tabTeamChat && tabTeamChat->tabPanel;
    meet->ShowChatFtueIn(onChat ? tabTeamChat->tabPanel->GetNode() : screen ? screen : GetNode());
  }
  if (tutorialOld && OlderTutorialApplies()) tutorialOld->WaitAndShow();
  SearchAndJoinClub().Forget();
}

void TeamMainFiller::TabClickHandler(Handle<TeamTab> clickedTab) {
  if (clickedTab == _lastSelectedTab) return;
  _lastSelectedTab = clickedTab;
  for (std::size_t i = 0; i < teamTabs.size(); ++i) {
    if (teamTabs[i] == clickedTab)
      BetterPrefs::SetInt(LastSelectedTabIndexKey, static_cast<int>(i));
  }
}

Promise<> TeamMainFiller::SearchAndJoinClub() {
  const auto me = data::CurrentUser();
  const auto meet = ServiceLocator::MeetYourTeamController();
  if (!me || me->HasTeam() || _searchInProgress || !meet || !meet->IsEnabled() ||
      !meet->JoinsForThem() || meet->WasChatFtueCompleted() || !meet->WasPopupShown()) {
    co_return;
  }
  // The component may be gone when the search ends, so the flag is reset through a handle that can
  // be tested. The flag is set before the wait because each completed fill calls this method, and
  // a second search must not start beside the first.
  const Handle<TeamMainFiller> self(this);
  _searchInProgress = true;
  const auto loading = ServiceLocator::LoadingScreenWithText();
  if (loading)
    loading->Show(Localization::TextOr("Meet_Your_Team_Loading", "searching for a team..."));
  // Settled hands back a failure as a value, so the loading screen is hidden on both outcomes
  // before they part.
  const auto joined = co_await Settled(Shared<ClubsController>().SearchAndJoinTeam());
  if (loading) loading->Hide();
  if (self) self->_searchInProgress = false;
  if (joined) {
    meet->SetJoinedForThem();
    meet->SetPopupShown(true);
    co_return;
  }
  ServiceLocator::Log()->LogException(joined.Error());
  Quietly(navigation::CloseItsPanel(*this));
  kit::ShowToast("Meet_Your_Team_Toast_Error");
}

}  // namespace tresk::clubs
