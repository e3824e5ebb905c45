#pragma once

#include "club_wars/leaderboard_bar.h"
#include "club_wars/team_war/team_war_controller.h"
#include "events/leaderboards/leaderboard_screens.h"
#include "ui/lists/leaderboard_scroller.h"

namespace tresk {
class Button;
}
namespace tresk::competitions {
class DivisionVanityFiller;
}
namespace tresk::clubs {
class EmblemFiller;
}

namespace tresk::club_wars {

/// The rank of the row that stands for the bar. Every row below -10 is drawn as the bar, which
/// leaves -1 to the members who do not take part.
inline constexpr int kTeamWarBarRank = kBarRank;

/// A member's row: the place, the cannon balls, and whether the member takes part.
class TeamWarPlayerLeaderboardScrollElement : public events::BasePlayerLeaderboardScrollElement {
 public:
  using BasePlayerLeaderboardScrollElement::Fill;
  void Fill(const TeamWarLeaderboardEntry& entry, bool alternate, bool highlight);

  Node partecipating;
  Node notPartecipating;
};

/// The row between the members who loaded the balls of the final prize and those who did not.
class TeamWarPlayerLeaderboardBar : public ListCell {
 public:
  void Fill();
  float Size() const { return size; }

  float size = 80;
  Handle<Text> text;
};

/// One club's members by their cannon balls, with the bar before the first below the threshold.
class TeamWarPlayerLeaderboardScroller
    : public ui::AbstractPlayerLeaderboardScroller<TeamWarLeaderboardEntry,
                                                   TeamWarPlayerLeaderboardScrollElement> {
 public:
  /// The rows with the bar's among them.
  static List<TeamWarLeaderboardEntry> WithBar(const List<TeamWarLeaderboardEntry>& rows,
                                               int threshold);
  void Fill(List<TeamWarLeaderboardEntry> rows) override;

  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;
  float GetCellViewSize(ListView& list, int dataIndex) override;

  CellTemplate bar;

 protected:
  void FillCellView(const TeamWarLeaderboardEntry& entry,
                    TeamWarPlayerLeaderboardScrollElement& cellView, bool alternate,
                    bool highlight) override;
};

/// Both clubs at war side by side: their emblems, names and totals, and their members.
class TeamWarLeaderboardPanelFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void SwitchHeaderTeam(int tabId);
  void OpenOurTeam();
  void OpenTheirTeam();

  Node ourHeader;
  Node theirHeader;
  /// The headers' emblem taps, which open a club's information where it has one.
  Handle<Button> ourTeamInfo;
  Handle<Button> theirTeamInfo;
  List<Handle<clubs::EmblemFiller>> ourEmblems;
  List<Handle<clubs::EmblemFiller>> theirEmblems;
  Handle<Text> ourTeamName;
  Handle<Text> theirTeamName;
  Handle<Text> ourTeamScore;
  Handle<Text> theirTeamScore;
  Handle<competitions::DivisionVanityFiller> ourDivisionVanityFiller;
  Handle<competitions::DivisionVanityFiller> theirDivisionVanityFiller;
  Handle<TeamWarPlayerLeaderboardScroller> ourScroll;
  Handle<TeamWarPlayerLeaderboardScroller> theirScroll;

 private:
  Task<> DrawClubs(Ref<TeamWarContext> context);

  Ref<TeamWarContext> currentContext_;
};

/// A club's past wars, one row each under a title row.
class TeamWarHistoricalScroller : public Component, public IListSource {
 public:
  void OnEnable() override;
  void LateUpdate() override;
  void Fill(const List<TeamWarHistoryEntry>& elements);

  int GetNumberOfCells(ListView&) override { return history.Count(); }
  float GetCellViewSize(ListView& list, int dataIndex) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  Handle<ListView> scroller;
  CellTemplate titlePrefab;
  CellTemplate cellView;
  List<Optional<TeamWarHistoryEntry>> history;
  bool dirty = false;
};

/// One past war: the date, both clubs, their scores and the winner's crown.
class TeamWarHistoricalScrollCellView : public ListCell {
 public:
  void Fill(const TeamWarHistoryEntry& element, bool hasBackground);

  Handle<Text> date;
  Node bg;
  Handle<clubs::EmblemFiller> ourEmblem;
  Handle<clubs::EmblemFiller> theirEmblem;
  Handle<Text> ourName;
  Handle<Text> theirName;
  Handle<Text> ourScore;
  Handle<Text> theirScore;
  Node ourCrown;
  Node theirCrown;
  Color winColor = Color::Hex(0x3db54a);
  Color lostColor = Color::Hex(0xdd4438);
  Color tieColor = Color::White();
};

void BuildTeamWarLeaderboardPanel(Node panel);
/// The list of a club's past wars, for whoever holds a history.
TeamWarHistoricalScroller& BuildTeamWarHistory(Node parent, std::string name);

}  // namespace tresk::club_wars
