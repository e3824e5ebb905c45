#pragma once

#include "club_wars/leaderboard_bar.h"
#include "clubs/model/leaderboard_entries.h"
#include "events/leaderboards/leaderboard_screens.h"
#include "ui/lists/leaderboard_scroller.h"

namespace tresk::club_wars {

using MedievalWarLeaderboardEntry = clubs::TreskLeaderboardPrizeEntryWithExclusionAndWithInTeam;

/// A member's row: the place, the attacks, and whether the member takes part.
class MedievalWarPlayerLeaderboardScrollElement
    : public events::BasePlayerLeaderboardScrollElement {
 public:
  using BasePlayerLeaderboardScrollElement::Fill;
  void Fill(const MedievalWarLeaderboardEntry& entry, bool alternate, bool highlight);

  Node partecipating;
  Node notPartecipating;

 private:
  Task<> LoadUser(MedievalWarLeaderboardEntry entry, bool alternate, bool highlight);
};

/// The row between the members who reached the attacks of the final prize and those who did not.
class MedievalWarPlayerLeaderboardBar : public ListCell {
 public:
  void Fill();
  float Size() const { return size; }

  float size = 80;
  Handle<Text> text;

 private:
  Task<> FillText();
};

/// The own club's members by their war points, with the bar before the first below the minimum.
class MedievalWarPlayerLeaderboardScroller
    : public ui::AbstractPlayerLeaderboardScroller<MedievalWarLeaderboardEntry,
                                                   MedievalWarPlayerLeaderboardScrollElement> {
 public:
  /// The rows with the bar's among them.
  static List<MedievalWarLeaderboardEntry> WithBar(const List<MedievalWarLeaderboardEntry>& rows,
                                                   int64_t barMin);
  using AbstractPlayerLeaderboardScroller::Fill;
  void Fill(const List<MedievalWarLeaderboardEntry>& rows, int64_t barMin);

  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;
  float GetCellViewSize(ListView& list, int dataIndex) override;

  CellTemplate bar;

 protected:
  void FillCellView(const MedievalWarLeaderboardEntry& entry,
                    MedievalWarPlayerLeaderboardScrollElement& cellView, bool alternate,
                    bool highlight) override;
};

}  // namespace tresk::club_wars
