#include "ui/lists/leaderboard_scroller.h"

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"

namespace tresk::ui {

bool PlayerLeaderboardSource::IsCurrentUser(const std::string& userId) {
  const auto user = data::CurrentUser();
  return user && user->UserId == userId;
}

void PlayerLeaderboardSource::Awake() {
  scroller->SetSource(this);
  scroller->onScrolled.Subscribe(this, [this] {
    if (GetNumberOfCells(*scroller) > 0) lastPosition = scroller->NormalizedScrollPosition();
  });
}

void PlayerLeaderboardSource::LateUpdate() {
  if (!std::exchange(dirty, false)) return;
  scroller->ReloadData(lastPosition);
  const int row = scrollToEntryOnReload ? OwnRow() : -1;
  if (row < 0) return;
  scroller->JumpToDataIndex(
      row, {.scrollerOffset = 0.5f, .cellOffset = 0.5f, .seconds = scrollAnimationTime});
}

}  // namespace tresk::ui
