#pragma once

#include "clubs/model/leaderboard_entries.h"
#include "navigation/contexts/panel_context.h"
#include "ui/lists/leaderboard_scroller.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Animator;
class Image;
class Text;
}  // namespace tresk

namespace tresk::clubs {

/// A panel context that carries a ranking.
class ITreskLeaderboardContext : public navigation::IPanelContext {
 public:
  virtual const List<TreskLeaderboardEntry>& Leaderboard() const = 0;
};

/// One row of a club ranking: the player, the score and the place, lit for the player.
class TreskLeaderboardScrollElement : public ListCell {
 public:
  void Fill(const TreskLeaderboardEntry& entry, bool backgroundEnabled);
  void Clear();
  void RefreshCellView() override;

  Handle<ui::UserInfoPanel> userInfo;
  Node background;
  Handle<Text> score;
  Handle<Text> rank;
  /// Tinted by the player's online status.
  Handle<Image> onlineStatus;
  Handle<Animator> animator;
  Ref<data::TreskUser> currentUser;
};

/// The rows of a club ranking, which follow the players' online statuses.
class TreskLeaderboardScroller
    : public ui::AbstractPlayerLeaderboardScroller<TreskLeaderboardEntry,
                                                   TreskLeaderboardScrollElement> {
 public:
  void OnEnable() override;
  void OnDisable() override;
  /// Takes the rows of a context that has some.
  void Fill(const Ref<navigation::IPanelContext>& context);
  using AbstractPlayerLeaderboardScroller::Fill;
  void JumpToSelf();

  float animationTime = 0.3f;

 protected:
  void FillCellView(const TreskLeaderboardEntry& entry, TreskLeaderboardScrollElement& cellView,
                    bool alternate, bool highlight) override;

 private:
  void StatusesChanged();
};

}  // namespace tresk::clubs
