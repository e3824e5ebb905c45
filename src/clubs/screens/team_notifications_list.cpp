/*
 * Shows the requests to join the club, with buttons to answer them. The filler takes the requests
 * from the panel context and picks the list or the notice that there are none; the scroller
 * rebuilds its rows, and each row loads its player on its own. Answers go to the shared
 * TeamNotificationsController, which is also told to mark the requests read when a list that has
 * shown rows is disabled.
 */
#include "clubs/screens/team_notifications_list.h"

#include "cloud/users/user_data_manager.h"
#include "clubs/screens/club_screens.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"
#include "platform/engine/text/text.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {

// --- A request ---

void TeamNotificationJoinRequest::Fill(Ref<TeamJoinRequest> joinRequest, int index) {
  // Set before Load starts, because Load compares against it after its wait. Dropping the old user
  // keeps a tap from opening the previous player's profile.
  request_ = joinRequest;
  user_ = {};
  if (flagNew) flagNew.SetActive(!joinRequest->IsRead);
  if (background) background.SetActive(index % 2 == 1);
  Load(std::move(joinRequest)).Forget();
}

Promise<> TeamNotificationJoinRequest::Load(Ref<TeamJoinRequest> joinRequest) {
  const auto users = ServiceLocator::UserDataManager();
  if (!users) co_return;
  // Settled turns a failure into a value: it is logged, and the row stays without its player while
  // the buttons still work.
  const auto user = co_await Settled(users->GetUser(joinRequest->UserId));
  if (!user) {
    LogException(user.Error());
    co_return;
  }
  // The row shows another request by now.
  if (request_ != joinRequest || !user.Value()) co_return;
  user_ = user.Value();
  if (userInfo) userInfo->Fill(user_);
  if (userName) userName->SetText(Text::Literal(user_->DisplayName()));
}

void TeamNotificationJoinRequest::Clear() {
  if (userInfo) userInfo->ClearUI();
}

// A tap is ignored while navigation is busy. The row is not removed here; it goes when the list is
// next filled without this request.
void TeamNotificationJoinRequest::OnClick_AcceptJoinTeamRequest() {
  if (request_ && !NavigationBusy())
    Shared<TeamNotificationsController>().AcceptRequest(request_).Forget();
}

void TeamNotificationJoinRequest::OnClick_RejectJoinTeamRequest() {
  if (request_ && !NavigationBusy())
    Shared<TeamNotificationsController>().RejectRequest(request_).Forget();
}

void TeamNotificationJoinRequest::OnClick_ShowUserProfile() {
  if (request_ && !NavigationBusy()) ShowProfile().Forget();
}

Promise<> TeamNotificationJoinRequest::ShowProfile() {
  // A copy, so that a refill during the wait below cannot swap the player. It is empty when the
  // tap comes before Load has finished or after it failed, and the user is then fetched here.
  auto user = user_;
  if (!user) {
    const auto users = ServiceLocator::UserDataManager();
    if (!users) co_return;
    user = co_await users->GetUser(request_->UserId);
  }
  if (!user) co_return;
  using Args = navigation::GenericPanelContextProviderArgs<Ref<data::TreskUser>>;
  co_await ServiceLocator::Navigator()->OpenWith("NewUserProfilePopup", MakeRef<Args>(user));
}

namespace {

// Leaves `background` and `userName` unset, which Fill and Load skip; the player shows through the
// badge.
Handle<TeamNotificationJoinRequest> BuildJoinRequestRow(Node list, const TeamJoinRequest& request,
                                                        float height) {
  const auto row = kit::ListRow(list, "Request_" + request.UserId, {.height = height});
  auto& element = row.node.Add<TeamNotificationJoinRequest>();
  auto& badge = ui::BuildBadge(row, "Badge", 80);
  kit::place::Grow(badge.GetNode(), 1);
  element.userInfo = badge;
  kit::Tappable(badge.GetNode(), {element, &TeamNotificationJoinRequest::OnClick_ShowUserProfile});
  element.flagNew = kit::Tag(row, "New", "Teams_RequestNew", kit::Hue::Gold).node;
  kit::IconButton(
      row, "Refuse",
      {.icon = "close",
       .hue = kit::Hue::Red,
       .size = 72,
       .onClick = {element, &TeamNotificationJoinRequest::OnClick_RejectJoinTeamRequest}});
  kit::IconButton(
      row, "Accept",
      {.icon = "check",
       .size = 72,
       .onClick = {element, &TeamNotificationJoinRequest::OnClick_AcceptJoinTeamRequest}});
  return element;
}

}  // namespace

// --- The list ---

void TeamNotificationsScroller::Fill(List<Ref<TeamJoinRequest>> requests) {
  requests_ = std::move(requests);
  if (GetNode().ActiveInHierarchy()) Reload();
}

void TeamNotificationsScroller::Reload() {
  if (!scrollerElement) return;
  scrollerElement.DestroyChildren();
  const BuildScope scope;
  for (int index = 0; index < requests_.Count(); ++index) {
    BuildJoinRequestRow(scrollerElement, *requests_[index], elementHeight)
        ->Fill(requests_[index], index);
    // A redraw meets the same requests again: three requests drawn twice still leave three here.
    // OnDisable asks only whether there are any.
    if (!built_.Contains(requests_[index])) built_.Add(requests_[index]);
  }
}

// A list that never built a row marks nothing as read.
void TeamNotificationsScroller::OnDisable() {
  // A request shows as new for the whole visit, and is seen once the list closes.
  if (!built_.IsEmpty()) Shared<TeamNotificationsController>().ReadAllRequests();
}

// --- The page ---

void TeamNotificationsFiller::CustomFill() {
  const auto requests = PanelContext->OtherUsersJoinRequest();
  if (notifications) notifications.SetActive(requests.Count() > 0);
  if (noNotifications) noNotifications.SetActive(requests.Count() < 1);
  // Filled even with no requests, so that the scroller does not hold on to the earlier ones.
  if (notificationsScroller) notificationsScroller->Fill(requests);
}

}  // namespace tresk::clubs
