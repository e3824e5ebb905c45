/*
 * Shows the player's club on the home button, with its place in the division round, and a number
 * for what is unread there. The button component redraws from the current user and division data
 * when its subscribed events fire, and fetches the place anew when it goes stale. The number has
 * its own path: a shared controller adds the unread join requests to the unread chat, and a small
 * component shows the sum as a badge. BuildTeamButton makes the nodes and hands them to both
 * components.
 */
#include "clubs/screens/home_team_button.h"
#include "clubs/chat/team_chat_controller.h"
#include "clubs/screens/team_maintenance_view.h"

#include "cloud/i_user_manager.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_controller.h"
#include "clubs/model/team_divisions.h"
#include "clubs/notifications/team_notifications_controller.h"
#include "clubs/screens/club_screens.h"
#include "data/services/notification_hooks.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {

void Home_TeamButtonFiller::OnEnable() {
  if (const auto users = ServiceLocator::UserManager()) {
    subscriptions_.push_back(users->OnUserChanged.Subscribe(this, &Home_TeamButtonFiller::Fill));
    subscriptions_.push_back(users->OnGSDone.Subscribe(this, &Home_TeamButtonFiller::Fill));
  }
  // The server's hint of the club's place comes with the hooks, once the club has joined its round.
  if (const auto hooks = Services::GetIfRegistered<data::ITreskNotificationHook>()) {
    subscriptions_.push_back(
        hooks->OnNotificationHookUpdated.Subscribe(this, &Home_TeamButtonFiller::Fill));
  }
  // The membership changes by the club's notifications, which the user manager does not announce.
  auto& clubs = Shared<ClubsController>();
  subscriptions_.push_back(clubs.OnClubJoined.Subscribe(this, &Home_TeamButtonFiller::Fill));
  subscriptions_.push_back(clubs.OnClubLeft.Subscribe(this, &Home_TeamButtonFiller::Fill));
  subscriptions_.push_back(clubs.OnClubCreated.Subscribe(this, &Home_TeamButtonFiller::Fill));
  subscriptions_.push_back(clubs.OnContextUpdated().Subscribe(this, &Home_TeamButtonFiller::Fill));
  // The rivals play on while home stays up: the place is asked again each time it goes stale.
  if (const auto divisions = navigation::Supplied<ITeamDivisions>()) {
    subscriptions_.push_back(
        divisions->OnPlaceStale().Subscribe(this, [this] { RefreshPlace().Forget(); }));
  }
  // The events tell only of later changes, so what is known now is drawn at once; RefreshPlace
  // draws again when its fetch ends.
  Fill();
  RefreshPlace().Forget();
}

Task<> Home_TeamButtonFiller::RefreshPlace() {
  const auto me = data::CurrentUser();
  const auto divisions = navigation::Supplied<ITeamDivisions>();
  // The refreshing_ flag lets one fetch run at a time: a stale signal that comes during a fetch
  // starts no second one.
  if (!me || !me->HasTeam() || !divisions || refreshing_) co_return;
  refreshing_ = true;
  // Settled turns a failed fetch into a value; an error thrown here would leave refreshing_ true
  // and block later fetches.
  co_await Settled(divisions->FreshHomeData());
  // Cleared before Fill, so that Fill takes the result as it is and no longer falls back on the
  // old place.
  refreshing_ = false;
  Fill();
}

// OnEnable subscribes anew each time, so the old subscriptions must end here, or one event would
// run Fill several times.
void Home_TeamButtonFiller::OnDisable() {
  for (const auto& subscription : subscriptions_) subscription.Cancel();
  subscriptions_.clear();
}

// Each handle is checked before use, so a button that has only some of these nodes can be filled
// too.
void Home_TeamButtonFiller::Fill() {
  const auto me = data::CurrentUser();
  const bool hasTeam = me && me->HasTeam();
  if (teamContainer) teamContainer.SetActive(hasTeam);
  if (noTeamContainer) noTeamContainer.SetActive(!hasTeam);
  if (!hasTeam) return;
  if (emblemFiller) emblemFiller->Fill(me->Team());
  if (teamLabel) teamLabel->SetText(me->Team().name);
  const auto divisions = navigation::Supplied<ITeamDivisions>();
  auto place = divisions ? divisions->GetHomeData() : std::nullopt;
  // While a fetch runs there may be no place to read; the one shown last then stays, so the button
  // does not flash its no-rank text. Once the fetch is over, a missing place is shown as missing.
  if (!place && refreshing_) place = shownPlace_;
  shownPlace_ = place;
  if (noRankLabel) noRankLabel.SetActive(!place);
  if (rankLabel) {
    rankLabel->GetNode().SetActive(place.HasValue());
    if (place) rankLabel->SetText(ToText(place->rank) + "°");
  }
  const auto show = [](Node node, bool shown) {
    if (node) node.SetActive(shown);
  };
  show(promotionUp, place && place->promotionStatus > 0);
  // Prison hides the down mark: a promotionStatus of -1 with isInPrison true shows the lock alone,
  // and -1 without it the down mark alone.
  show(promotionDown, place && place->promotionStatus < 0 && !place->isInPrison);
  show(prison, place && place->isInPrison);
}

void Home_TeamButtonFiller::SetAnimationState(bool isHighlighted) {
  StartRoutine(Highlight(isHighlighted));
}

Routine Home_TeamButtonFiller::Highlight(bool on) {
  co_await NextFrame();
  if (animator) animator->SetBool("Highlight", on);
}

void HomeTeamNotificationsController::Inject(Container&) {
  auto& requests = Shared<TeamNotificationsController>();
  requests.onNotificationsUpdated.Unsubscribe(*this);
  // The raised value covers the join requests alone, so it is ignored and the whole sum is formed
  // again.
  requests.onNotificationsUpdated.Subscribe(
      this, [this] { onNotificationsUpdated.Raise(GetNotificationCount()); });
  auto& chat = Shared<TeamChatController>();
  chat.onNotificationUpdated.Unsubscribe(*this);
  chat.onNotificationUpdated.Subscribe(this, [this](const std::string&, int unread) {
    onNotificationsUpdated.Raise(Shared<TeamNotificationsController>().GetNotificationCount() +
                                 unread);
  });
}

// For example, 2 unread requests and 5 unread chat messages give 7. The requests add 0 until their
// context has loaded, and their event then corrects the number.
int HomeTeamNotificationsController::GetNotificationCount() {
  return Shared<TeamNotificationsController>().GetNotificationCount() +
         Shared<TeamChatController>().GetNotificationCount(
             TeamChatController::NOTIFICATION_CHAT_KIND);
}

void HomeTeamNotificationsCount::OnEnable() {
  auto& controller = Shared<HomeTeamNotificationsController>();
  // Subscribed before the count is asked, because asking may start the load whose result arrives
  // through this event.
  updates_ = controller.onNotificationsUpdated.Subscribe(this, &HomeTeamNotificationsCount::Show);
  Show(controller.GetNotificationCount());
}

void HomeTeamNotificationsCount::OnDisable() { updates_.Cancel(); }

void HomeTeamNotificationsCount::Show(int value) {
  if (count) count->SetText(ToText(value));
  if (badge) badge.SetActive(value > 0);
}

void BuildTeamButton(Node parent) {
  const auto button =
      kit::SecondaryButton(parent, "TeamButton", {.onClick = navigation::Opens(kTeamMainPanel)});
  button.Width(356);
  AddMaintenanceView(button.node, DeactivatedBlocks::TeamBlock::General);
  auto& filler = button.node.Add<Home_TeamButtonFiller>();
  const auto team = kit::Row(button, "Team", {.gap = 10});
  filler.teamContainer = team.node;
  filler.emblemFiller = BuildEmblem(team, "Emblem", 64);
  // The name, and under it the club's place in the division round, and whether it goes up, down
  // or is in prison: beside the name, a bare mark read as a part of it.
  const auto words = kit::Column(team, "Words", {.gap = 0});
  kit::place::Grow(words.node, 1);
  filler.teamLabel = kit::Heading(words, "Name", {}, {.oneLine = true});
  const auto place = kit::Row(words, "Place", {.gap = 4});
  filler.rankLabel = kit::Number(place, "Rank");
  filler.noRankLabel = kit::Caption(place, "NoRank", "Home_TeamButton_NoRank",
                                    {.tone = kit::Tone::Muted, .oneLine = true})
                           .node;
  filler.promotionUp = kit::Glyph(place, "Up", "up", {.size = 28, .tone = kit::Tone::Good}).node;
  filler.promotionDown =
      kit::Glyph(place, "Down", "down", {.size = 28, .tone = kit::Tone::Bad}).node;
  filler.prison = kit::Glyph(place, "Prison", "lock", {.size = 28, .tone = kit::Tone::Bad}).node;
  // Both faces are built once, and Fill shows one of them by whether the player has a club.
  const auto none = kit::Row(button, "NoTeam", {.gap = 10});
  filler.noTeamContainer = none.node;
  kit::Glyph(none, "Icon", "people");
  kit::Heading(none, "Label", "Home_TeamButton_NoTeam", {.oneLine = true});
  auto& counter = button.node.Add<HomeTeamNotificationsCount>();
  const auto badge = kit::Badge(button.node, "Count");
  counter.count = badge;
  counter.badge = badge.node;
  // Stays hidden until Show gets a number above 0.
  counter.badge.SetActive(false);
}

}  // namespace tresk::clubs
