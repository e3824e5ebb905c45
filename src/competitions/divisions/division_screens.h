#pragma once

#include <string>

#include "competitions/divisions/division_records.h"
#include "competitions/divisions/team_division_controller.h"
#include "navigation/authorities/authority.h"
#include "platform/base/cancellation.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/scroll/list_view.h"

namespace tresk {
class Image;
class Text;
}  // namespace tresk

namespace tresk::ui {
class UserInfoPanel;
}

namespace tresk::clubs {
class EmblemFiller;
}

namespace tresk::store {
class ExtendedPrizeFiller;
}

// The club's divisions page (its round and its history) and the popups of the divisions.
namespace tresk::competitions {

class DivisionCrestElementFiller;
class DivisionDeltaCrest;
class DivisionRoundLeaderboardScroller;
class DivisionVanityFiller;
class ChampionshipPrisonFiller;

/// Shows one of several children by name.
class DivisionStates : public Component {
 public:
  void Show(const std::string& state);

  List<std::pair<std::string, Node>> states;
};

enum class DivisionScrollType { Complete = 0, OnlyCrest = 1 };

/// A cell of the divisions' scroll: one crest.
class DivisionCrestScrollElement : public ListCell {
 public:
  void Fill(const std::string& divisionId);

  Handle<DivisionCrestElementFiller> crestElementFiller;
  /// Along the scroll, in portrait and in landscape.
  float cellSizeP = 150;
  float cellSizeL = 150;
};

/// Under the divisions' scroll: how many rounds the club has played in the division it rests on.
class DivisionRoundCountFiller : public Component {
 public:
  void OnSnap(int index);

  Handle<Text> roundCount;
};

/// The crests of the divisions shown now, the lowest first, in a scroll that rests on one and
/// comes to the player's own. A cell's index is its division's rank.
class DivisionsScroll : public Component, public IListSource {
 public:
  void Awake() override;
  void OnEnable() override;
  /// Laid out at once while shown, else as soon as it shows.
  void Fill(const Ref<navigation::IPanelContext>& context);
  void CenterOnCurrentDivision();

  int GetNumberOfCells(ListView& list) override;
  float GetCellViewSize(ListView& list, int dataIndex) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  Handle<ListView> scroller;
  float animationTime = 0.4f;
  bool centerOnDivision = true;
  DivisionScrollType scrollType = DivisionScrollType::Complete;
  /// The cell templates by the names that the graphics give ("crest", "crestOnly").
  List<CellTemplate> cellTemplates;
  Handle<DivisionRoundCountFiller> roundCount;

 private:
  void LayOut();
  Routine Reload();

  List<CellTemplate> prefabs_;
  RoutineHandle scrollReloadRoutine_;
  // A fill that their list has not laid out yet, as one that came while the crests were hidden.
  bool pending_ = false;
};

/// Every configured division's crest, shown or not.
class DivisionsGridFiller : public Component {
 public:
  void Fill(const Ref<navigation::IPanelContext>& context);

  Node gridLayout;
  List<CellTemplate> cellTemplates;
};

/// The round tab: the club's current round, or a maintenance, no-club or no-matches view.
class DivisionRoundTabFiller : public Component {
 public:
  static constexpr int OpenChampionshipInfoWaitingMilliseconds = 1500;

  void Fill(const Ref<navigation::IPanelContext>& context);
  void SetDates(const std::string& text);
  void OpenPlayers();

  /// The division, the dates and the way to the players, for a member.
  Node header;
  Handle<DivisionStates> tabState;
  Handle<DivisionStates> divisionState;
  Handle<DivisionCrestElementFiller> noRoundDivisionCrest;
  Node notParticipating;
  Handle<DivisionsScroll> divisionsScroll;
  Handle<DivisionsGridFiller> divisionsGridWithoutTeam;
  Handle<DivisionRoundLeaderboardScroller> divisionRoundLeaderboardScroller;
  List<Handle<Text>> roundDates;

 private:
  Task<> TryOpenChampionshipInfo();
};

/// One finished round of the history, a recycled row: it makes its delta crest once, when the
/// divisions' pictures first arrive, and fills that same crest for every round it shows after.
class DivisionsTeamHistoryScrollElement : public ListCell {
 public:
  void OnDestroy() override { cancel_.Cancel(); }
  void Fill(const DivisionHistoryEntry& entry);
  void SetDeltaCrest(const DivisionHistoryEntry& entry);
  void OpenPopupTeams();
  void OpenPopupPlayers();

  Handle<Text> dateRangeLabel;
  Handle<Text> finalPositionLabel;
  float cellSize = 120;
  Node crestContainer;
  /// Builds the delta crest inside `crestContainer`.
  Template deltaCrestTemplate;
  Node teamsLeaderboardButton;
  Node playersLeaderboard;

 private:
  Task<> LoadCrest(CancellationToken cancel);

  CancellationTokenSource cancel_;
  Handle<DivisionDeltaCrest> deltaCrest_;
  Optional<DivisionHistoryEntry> currentEntry_;
};

/// Feeds a recycling list with the history's rounds, newest first as the server sends them; a
/// fill reloads the list from the top after the frame's other updates.
class DivisionsTeamHistoryScrollFiller : public Component, public IListSource {
 public:
  void Awake() override;
  void LateUpdate() override;
  void Fill(const List<DivisionHistoryEntry>& history);

  int GetNumberOfCells(ListView&) override { return data.Count(); }
  float GetCellViewSize(ListView&, int) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  Handle<ListView> scroller;
  CellTemplate prefabElement;
  List<DivisionHistoryEntry> data;
  bool dirty = false;
};

/// The history tab.
class DivisionsTeamHistoryFiller : public Component {
 public:
  void Fill(const Ref<navigation::IPanelContext>& context);

  Handle<Text> subTitle;
  Handle<DivisionsTeamHistoryScrollFiller> scroll;
  Node noHistoryContainer;
};

/// A round's header: the division's crest and the round's dates.
class DivisionBaseInfoFiller : public Component {
 public:
  void Fill(const Ref<navigation::IPanelContext>& context);

  Handle<DivisionCrestElementFiller> divisionCrest;
  Handle<Text> dates;
};

/// A round's board as a popup, from the history or the update popup.
class DivisionRoundLeaderboardPopupFiller : public Component {
 public:
  void Fill(const Ref<navigation::IPanelContext>& context);
  void BackToCheckpoint();

  Handle<Text> roundNameLabel;
  Handle<Text> date;
  Handle<DivisionCrestElementFiller> divisionCrestElementFiller;
  Handle<DivisionRoundLeaderboardScroller> divisionRoundLeaderboardScroller;
  /// The round's crest, name and dates, hidden while there is no round to name.
  Node header;
};

/// One member's row of the club players board, a recycled row: a fill cancels the chest that
/// the row's previous member was still loading.
class DivisionTeamLeaderboardScrollElement : public ListCell {
 public:
  void OnDestroy() override { cancel_.Cancel(); }
  void Fill(const DivisionTeamLeaderboardEntry& entry, bool isSelected, bool darkBg,
            const std::string& divisionId);
  /// Shows the prizes of the member's place in a balloon over the chest.
  void OpenChestPreview();

  float cellSize = 96;
  Handle<Image> background;
  Handle<Text> rank;
  Handle<Text> points;
  Handle<Text> notParticipating;
  Handle<ui::UserInfoPanel> userInfo;
  Handle<Image> reward;

 private:
  Task<> LoadChest(std::string divisionId, CancellationToken cancel);

  CancellationTokenSource cancel_;
  Optional<DivisionTeamLeaderboardEntry> entry_;
};

/// Feeds a recycling list with the members of a round, and brings the player's own row to the
/// middle after each fill.
class DivisionTeamLeaderboardScroll : public Component, public IListSource {
 public:
  void Awake() override;
  void LateUpdate() override;
  void Fill(const Ref<navigation::IPanelContext>& context);
  void CenterOnCurrentPosition();

  int GetNumberOfCells(ListView&) override;
  float GetCellViewSize(ListView&, int) override { return rowTemplate.size; }
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  Handle<ListView> scroller;
  CellTemplate rowTemplate;
  float animationTime = 0.4f;

 private:
  Ref<DivisionTeamLeaderboard> context_;
  bool dirty_ = false;
};

/// The club players board's header.
class DivisionTeamLeaderboardFiller : public Component {
 public:
  void Fill(const Ref<navigation::IPanelContext>& context);

  Handle<Text> date;
  Node containerPrison;
  Handle<Text> textPrisonCounter;
  Handle<Text> textLimitedTimeOnly;
};

/// "DivisionTeamBalloonPanel": the prizes of a member's place.
class DivisionTeamLeaderboardChestFiller : public Component {
 public:
  void Fill(const Ref<navigation::IPanelContext>& context);

  Handle<store::ExtendedPrizeFiller> prizeFiller;
};

/// The champions of a division.
class DivisionChampionsPopupFiller : public Component {
 public:
  void Fill(const Ref<navigation::IPanelContext>& context);

  Node currentDivision;
  Handle<Text> totalTeams;
  Handle<Text> textLimitedTimeOnly;
  /// Opens the championship's rules.
  Node championshipInfoButton;
  Handle<Text> textNoDataNormal;
  Handle<Text> textNoDataChampionship;
  Handle<Text> textActiveWindowDates;
  Handle<DivisionCrestElementFiller> divisionCrestElementFiller;
  Handle<DivisionRoundLeaderboardScroller> list;
  /// The division's crest, name and dates, hidden while the champions could not be fetched.
  Node header;
};

/// How the club's last round went.
class DivisionUpdatePopupFiller : public Component {
 public:
  /// A round's popup without a reward shows once a run; a later round's shows again.
  static bool WasDisplayedWithoutPrize(const std::string& roundId);

  void Fill(const Ref<navigation::IPanelContext>& context);
  void OpenPopup();
  void Redeem();
  void Close();

  Handle<clubs::EmblemFiller> emblemFiller;
  Handle<Text> labelTitle;
  Node rankDescription;
  Node divisionWon;
  Handle<DivisionDeltaCrest> deltaCrest;
  Handle<Text> roundOutcomeDescription;
  Handle<Text> position;
  Handle<Text> score;
  Handle<DivisionVanityFiller> divisionVanityFiller;
  Handle<ChampionshipPrisonFiller> championshipPrisonFiller;
  Node closeButton;
  Node redeemButton;

 private:
  /// The crest, the medal or the prison, and the words, of a round that the club did not win.
  void ShowOutcome(const DivisionHistoryEntry& entry, int rank, bool championship,
                   const Ref<clubs::TeamDivisionGenericConfig>& config);

  std::string roundId_;
};

/// The division's round ended while the game was open: it starts again.
class DivisionEndPopupFiller : public Component {
 public:
  void Fill() {}
  void OnClick_Continue();
};

/// The dates of the club players board of a finished round.
class DivisionsHistoryContributionPopupFiller : public Component {
 public:
  void Fill(const Ref<navigation::IPanelContext>& context);

  Handle<Text> date;
};

/// Claims home for the update popup after a round of the player's club has ended.
class DivisionUpdatePopupAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return 947; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;

 protected:
  List<std::string> RelatedPanelNames() const override { return {kDivisionUpdatePopup}; }
};

/// Shows the end popup at the first home entry after the division event's visible window.
class DivisionEndAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return 1130; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;
  /// Forgets the end it waits for, before the game starts again from an end popup.
  static void ClearInitialized();

 protected:
  List<std::string> RelatedPanelNames() const override { return {kDivisionEndPopup}; }
};

/// The end's two values, for the whole run.
struct DivisionEndState {
  DateTime divisionEndTime = DateTime::MinValue();
  bool initialized = false;
};

void BuildDivisionsPage(Node page, Node panel);
void BuildDivisionRoundLeaderboardPopup(Node popup);
void BuildDivisionsTeamLeaderboard(Node popup);
void BuildDivisionTeamBalloonPanel(Node panel);
void BuildDivisionsHistoryContributionPopup(Node popup);
void BuildDivisionChampionsPopup(Node popup);
void BuildDivisionUpdatePopup(Node popup);
void BuildDivisionEndPopup(Node popup);

}  // namespace tresk::competitions
