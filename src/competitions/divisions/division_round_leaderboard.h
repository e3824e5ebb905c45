#pragma once

#include <string>

#include "competitions/divisions/division_data.h"
#include "competitions/divisions/division_records.h"
#include "platform/engine/scroll/list_view.h"

namespace tresk {
class Image;
class Text;
}  // namespace tresk

namespace tresk::clubs {
class EmblemFiller;
}

// A round's clubs as a list: a row per club in the server's order, with bars between the zones
// (the title, the promotion, the way into the championship, the demotion, and in the
// championship its prison and medals).
namespace tresk::competitions {

class DivisionDeltaCrest;
class DivisionVanityFiller;
class ChampionshipPrisonFiller;

/// One item of the list: a club's row, or a bar of one of the kinds "title", "top",
/// "championshipPromotion", "bottom", "prison", "championshipVanity".
struct DivisionRoundRow {
  Optional<DivisionRoundLeaderboardEntry> entry;
  std::string bar;
  bool alternate = false;
  bool highlighted = false;
};

/// The rows and bars of a round, and the position of the player's club among them (-1 without).
struct DivisionRoundRows {
  List<DivisionRoundRow> rows;
  int selfIndex = -1;
};
/// Throws for a round whose division the configuration lacks. Without bars, the rows alone.
DivisionRoundRows BuildDivisionRoundRows(const DivisionRoundLeaderboard& board,
                                         const std::string& ownClubId, bool withBars);

/// One club's row.
class DivisionRoundLeaderboardScrollElement : public ListCell {
 public:
  void Fill(const DivisionRoundLeaderboardEntry& entry, const DivisionRoundInfo& roundInfo,
            bool alternate, bool highlighted);
  void OpenTeamInfo();

  float size = 112;
  Handle<Image> background;
  Handle<clubs::EmblemFiller> emblem;
  Handle<Text> teamName;
  Handle<Text> rank;
  Handle<Text> score;
  Node prizeContainer;
  Handle<Image> prizeIcon;
  Handle<DivisionDeltaCrest> deltaCrest;
  Handle<ChampionshipPrisonFiller> prisonPreview;
  Node vanityPreview;
  Handle<DivisionVanityFiller> divisionVanityFiller;
  Handle<ChampionshipPrisonFiller> prisonFiller;

 private:
  Task<> ShowChest(std::string division);

  std::string currentTeam_;
};

/// A bar between two zones.
class DivisionRoundLeaderboardBarScrollElement : public ListCell {
 public:
  void Fill(const DivisionRoundInfo& roundInfo, const Ref<DivisionData>& divisionData,
            const std::string& type);

  float size = 64;
  Handle<Image> background;
  Handle<Text> text;
};

/// Feeds a recycling list with a round's rows, and centres it on the player's club.
class DivisionRoundLeaderboardScroller : public Component, public IListSource {
 public:
  void Awake() override;
  void LateUpdate() override;
  void Fill(const Ref<navigation::IPanelContext>& context);
  void CenterOnSelf();

  int GetNumberOfCells(ListView&) override { return data_.rows.Count(); }
  float GetCellViewSize(ListView& list, int dataIndex) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  Handle<ListView> scroller;
  CellTemplate entryPrefab;
  /// Without one, the list has no bars.
  Optional<CellTemplate> barPrefab;
  Node noData;
  float animationTime = 0.4f;

 private:
  DivisionRoundRows data_;
  Optional<DivisionRoundInfo> roundInfo_;
  bool dirty_ = false;
};

DivisionRoundLeaderboardScroller& BuildDivisionRoundLeaderboard(Node parent);

}  // namespace tresk::competitions
