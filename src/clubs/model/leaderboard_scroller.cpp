/*
 * Fills the rows of a club ranking and keeps their status colours current. The scroller hands an
 * entry to a cell through FillCellView, and the cell remembers the entry's user so that it can be
 * recoloured later without the entry. While enabled, the scroller listens to the status manager
 * and answers a change by refreshing the active cells instead of filling the list again.
 */
#include "clubs/model/leaderboard_scroller.h"

#include "cloud/presence/online_status_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/services.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "ui/badge/user_info_panel.h"
#include "ui/format/formatter.h"

namespace tresk::clubs {
namespace {

constexpr Color kOnline = Color::Hex(0x35c25a);
constexpr Color kPlaying = Color::Hex(0xf7b928);
constexpr Color kOffline = Color::Hex(0x9a9a9a);

}  // namespace

void TreskLeaderboardScrollElement::Fill(const TreskLeaderboardEntry& entry,
                                         bool backgroundEnabled) {
  currentUser = entry.user;
  if (userInfo && currentUser) userInfo->Fill(currentUser);
  if (score) score->SetText(ui::CoreMotraFormatter::FormatNumber(entry.score));
  if (rank) rank->SetText(ToText(entry.rank));
  if (background) background.SetActive(backgroundEnabled);
  const auto me = data::CurrentUser();
  // Compared by id and not through entry.user, so the row can be lit even if it carries no user.
  // Without a signed-in player the flag is set to false, which also clears it on a reused cell.
  if (animator) animator->SetBool("Highlighted", me && entry.userId == me->UserId);
  RefreshCellView();
}

void TreskLeaderboardScrollElement::Clear() {
  // With no user held, a later RefreshCellView returns early and leaves the colour alone.
  currentUser = nullptr;
  if (userInfo) userInfo->ClearUI();
  if (animator) animator->SetBool("Highlighted", false);
}

void TreskLeaderboardScrollElement::RefreshCellView() {
  if (!currentUser || !onlineStatus) return;
  const auto statuses = Services::GetIfExists<cloud::OnlineStatusManager>();
  const auto status = statuses ? statuses->GetUserOnlineStatus(currentUser->UserId, false)
                               : Optional<std::string>();
  // A missing manager and an unknown status both count as offline, and so does a status other than
  // online or playing in the choice below.
  const std::string shown = status.ValueOr(cloud::OnlineStatusManager::STATUS_OFFLINE);
  onlineStatus->color = shown == cloud::OnlineStatusManager::STATUS_ONLINE    ? kOnline
                        : shown == cloud::OnlineStatusManager::STATUS_PLAYING ? kPlaying
                                                                              : kOffline;
}

void TreskLeaderboardScroller::OnEnable() {
  if (const auto statuses = Services::GetIfExists<cloud::OnlineStatusManager>()) {
    statuses->OnUserOnlineStatusChanged.Subscribe(this, &TreskLeaderboardScroller::StatusesChanged);
  }
}

void TreskLeaderboardScroller::OnDisable() {
  if (const auto statuses = Services::GetIfExists<cloud::OnlineStatusManager>()) {
    // Pairs with the subscription in OnEnable, so a disabled scroller gets no status calls.
    statuses->OnUserOnlineStatusChanged.Unsubscribe(*this);
  }
}

void TreskLeaderboardScroller::StatusesChanged() {
  if (scroller) scroller->RefreshActiveCellViews();
}

void TreskLeaderboardScroller::Fill(const Ref<navigation::IPanelContext>& context) {
  // A context without a ranking is ignored, and the rows already shown stay.
  if (const auto ranking = context.As<ITreskLeaderboardContext>()) Fill(ranking->Leaderboard());
}

void TreskLeaderboardScroller::JumpToSelf() {
  const int row = data.FindIndex(
      [](const TreskLeaderboardEntry& entry) { return IsCurrentUser(entry.userId); });
  // The index is negative when the player is not in the ranking; the list then stays where it is.
  if (row < 0 || !scroller) return;
  scroller->JumpToDataIndex(row,
                            {.scrollerOffset = 0.5f, .cellOffset = 0.5f, .seconds = animationTime});
}

// The last flag is unused because the cell works out its highlight from the user id; the alternate
// flag decides whether the row's background shows.
void TreskLeaderboardScroller::FillCellView(const TreskLeaderboardEntry& entry,
                                            TreskLeaderboardScrollElement& cellView, bool alternate,
                                            bool) {
  cellView.Fill(entry, alternate);
}

}  // namespace tresk::clubs
