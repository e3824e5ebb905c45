#pragma once

#include <string>

#include "events/leaderboards/leaderboards.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/scroll/list_view.h"
#include "ui/lists/leaderboard_scroller.h"
#include "ui/pictures/icon_set.h"

namespace tresk {
class Animator;
class Image;
class Text;
}  // namespace tresk
namespace tresk::ui {
class TabsControllerLeaderboard;
class UserInfoPanel;
}  // namespace tresk::ui
namespace tresk::clubs {
class TeamDataFiller;
}
namespace tresk::store {
class CurrencyPanel;
}

namespace tresk::events {

inline constexpr char kLeaderboardPanel[] = "LeaderboardPanel";
inline constexpr char kMultiplayerLeaderboardPopup[] = "MultiplayerLeaderboardPopup";

/// A list cell with a player's badge.
class BasePlayerScrollElement : public ListCell {
 public:
  void Fill(Ref<data::TreskUser> user, bool alternate, bool highlight);

  float size = 100;
  Node alternateBackground;
  Handle<Animator> animator;
  Handle<ui::UserInfoPanel> userInfo;
};

/// A player's row of an event's ranking: its place and score, "-" for none.
class BasePlayerLeaderboardScrollElement : public BasePlayerScrollElement {
 public:
  virtual void Fill(const clubs::TreskLeaderboardEntry& entry, bool alternate, bool highlight);

  Handle<Text> rank;
  Handle<Text> score;
};

/// The players of an event's ranking.
class BasePlayerLeaderboardScroller
    : public ui::AbstractPlayerLeaderboardScroller<clubs::TreskLeaderboardEntry,
                                                   BasePlayerLeaderboardScrollElement> {
 protected:
  void FillCellView(const clubs::TreskLeaderboardEntry& entry,
                    BasePlayerLeaderboardScrollElement& cellView, bool alternate,
                    bool highlight) override {
    cellView.Fill(entry, alternate, highlight);
  }
};

/// A club's row of a club ranking: its club, place, score and prizes. A tap opens the club.
class TeamLeaderboardElement : public ListCell {
 public:
  void Fill(const TeamLeaderboardEntry& team, bool backgroundEnabled, bool highlighted);
  void RefreshCellView();
  void OpenTeamInfo();

  float height = 120;
  Handle<Animator> animator;
  Handle<clubs::TeamDataFiller> teamFiller;
  Handle<Text> rank;
  Handle<Text> score;
  Handle<Image> rankImage;
  /// Named by rank; the set's default for the others.
  ui::IconSet rankSprites;
  Node prizesContainer;
  Node background;
  List<Handle<store::CurrencyPanel>> prizes;

 private:
  Optional<TeamLeaderboardEntry> shown_;
  bool backgroundEnabled_ = false;
  bool highlighted_ = false;
};

/// A row of the leaderboard screens: a player, or the gap where ranks are skipped.
class LeaderboardScrollElement : public ListCell {
 public:
  void Fill(const clubs::TreskLeaderboardEntry& e, bool alternateBackEnabled);

  Handle<Text> position;
  Handle<Text> score;
  Handle<ui::UserInfoPanel> userInfo;
  Node currentUserBackground;
  Handle<Image> alternateBackground;
  Node userElement;
  Node spaceElement;
  Color defaultPositionColor;
  Color defaultNameColor;
  Color currentUserTextColor;
  std::string shownUserId;
};

/// The rows of the leaderboard screens.
class LeaderboardScroll : public ui::AbstractPlayerLeaderboardScroller<clubs::TreskLeaderboardEntry,
                                                                       LeaderboardScrollElement> {
 public:
  bool portraitIsGrid = false;
  bool landscapeIsGrid = false;

 protected:
  void FillCellView(const clubs::TreskLeaderboardEntry& entry, LeaderboardScrollElement& cellView,
                    bool alternate, bool) override {
    cellView.Fill(entry, alternate);
  }
};

/// What both leaderboard screens do: ask for the rows of a ranking, everyone's or the friends',
/// and show them, or the spinner until they come. An answer for an older choice is dropped.
class LeaderboardFillerBase : public Component {
 public:
  /// 0 for all the players, 1 for the friends.
  void OnTypeSelectorChanged(int value);
  void ShowAll() { OnTypeSelectorChanged(0); }
  void ShowFriends() { OnTypeSelectorChanged(1); }
  virtual void FillUI() = 0;

  int typeSelector = 0;
  /// The raised look of each choice.
  List<Node> typeMarks;
  Handle<LeaderboardScroll> scrollview;
  Node spinner;
  Node noFriends;

 protected:
  void FillLeaderboard(const Leaderboard& leaderboard, bool friendsAsked);

 private:
  Task<> Load(Leaderboard leaderboard, bool friendsOnly, int selected);
};

/// "LeaderboardPanel": the rankings as tabs, everyone's or the friends', with a description.
class LeaderboardPanel : public LeaderboardFillerBase {
 public:
  void Start() override;
  /// Entering it selects the first tab at once.
  void Fill();
  void FillUI() override { FillLeaderboard(CurrentLeaderboard(), false); }
  void SelectTab(int index);

  const Leaderboard& CurrentLeaderboard() const {
    return current_ ? *current_ : defaultLeaderboard;
  }
  void SetCurrentLeaderboard(const Optional<Leaderboard>& leaderboard) {
    if (leaderboard) current_ = leaderboard;
  }

  Leaderboard defaultLeaderboard;
  List<Leaderboard> tabs;
  /// Its tabs, one for each leaderboard of `tabs`.
  Handle<ui::TabsControllerLeaderboard> tabsController;
  Handle<Text> descriptionText;

 private:
  Optional<Leaderboard> current_;
};

/// "MultiplayerLeaderboardPopup": one ranking, everyone's or the friends'.
class MultiplayerLeaderboardPopup : public LeaderboardFillerBase {
 public:
  void Start() override;
  void Fill() { FillUI(); }
  void FillUI() override { FillLeaderboard(leaderboard, true); }

  Leaderboard leaderboard;
};

/// A club's row, for the club rankings of the events.
void BuildTeamLeaderboardRow(Node row);
void BuildLeaderboardPanel(Node panel);
void BuildMultiplayerLeaderboardPopup(Node popup);

}  // namespace tresk::events
