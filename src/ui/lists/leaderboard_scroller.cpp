/*
 * Defers reloading to the late update, so several fills in one frame cost one reload. The position
 * noted while scrolling is then restored before any glide to the player's row.
 */
#include "ui/lists/leaderboard_scroller.h"

#include "navigation/suppliers.h"

namespace tresk::ui {

bool PlayerLeaderboardSource::IsCurrentUser(const std::string& userId) {
  const std::string current = navigation::CurrentUserId();
  // Without a current user no row matches, not even one whose id is empty.
  return !current.empty() && current == userId;
}

void PlayerLeaderboardSource::Awake() {
  scroller->SetSource(this);
  scroller->onScrolled.Subscribe(this, [this] {
    // An empty list does not overwrite the remembered place.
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
