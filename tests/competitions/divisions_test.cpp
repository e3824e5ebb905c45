/*
 * Checks the divisions from their records up to their popups. Plain tests read configuration and
 * records from JSON; the fixtures then build round rows with their bars, scroll the members' board
 * in a real list view, fill the round and champions popups, and let a round-over notice claim the
 * home screen. The boards are made by small helpers, so each expected layout can be worked out
 * from the helper's arguments. The round-over tests depend on order: a notice is set, the
 * authority runs, the popup is filled, and only then does the same notice no longer claim home.
 */
#include "backend/services/service_registrar.h"
#include "clubs/model/team_division_config.h"
#include "competitions/divisions/division_records.h"
#include "competitions/divisions/division_round_leaderboard.h"
#include "competitions/divisions/division_screens.h"
#include "competitions/divisions/team_division_controller.h"
#include "data/services/notification_hooks.h"
#include "data/user/user_sources.h"
#include "navigation/authorities/authority_runner.h"
#include "platform/base/archive.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "support/engine/canvas_test.h"
#include "support/engine/engine_test.h"
#include "support/game/navigation_test.h"
#include "support/game/notification_hooks.h"
#include "support/game/offline_data.h"

namespace tresk::competitions {
namespace {

TEST(DivisionConfigs, ReadLowestFirstWithTheirDefaults) {
  const auto config = FromJson<clubs::TeamDivisionGenericConfig>(R"({
      "boosterItemType": "",
      "divisions": [{"division": 4, "rank": 4}, {"division": 3, "rank": 3},
                    {"division": 2, "rank": 2}, {"division": 1, "rank": 1},
                    {"division": 0, "rank": 0}]})");
  // The JSON lists the divisions from 4 down to 0, so this order shows that the reader sorts them,
  // and that an ID is "division" followed by the number.
  EXPECT_EQ(config.Divisions().Select([](const auto& d) { return d.ID(); }),
            List<std::string>({"division0", "division1", "division2", "division3", "division4"}));
  EXPECT_EQ(config.BoosterItemType(), "items.boosterDivisionX2");
  // Neither this key nor the history duration is in the JSON, so both values are defaults of the
  // configuration.
  EXPECT_EQ(config.BoosterItemTypeX3(), "items.boosterDivisionX3");
  EXPECT_EQ(config.HistoryDetailsDuration(), "10w");
  // An unknown division gives an empty result and does not throw, so callers have to test it.
  EXPECT_FALSE(config.DivisionConfig("division9"));
}

TEST(DivisionRecords, AnswerForWhomAndHowOften) {
  const auto entry =
      FromJson<DivisionHistoryEntry>(R"({"round": "r", "rewardedPlayers": ["anna"]})");
  EXPECT_TRUE(entry.HasReward("anna"));
  EXPECT_FALSE(entry.HasReward("bruno"));
  // A record without the rewardedPlayers key reads as one that rewarded nobody, not as an error.
  EXPECT_FALSE(FromJson<DivisionHistoryEntry>(R"({"round": "r"})").HasReward("anna"));
  const auto info = FromJson<DivisionRoundInfo>(
      R"({"participants": ["anna"], "divisionRoundCounts": [{"id": "division1", "count": 3}]})");
  EXPECT_TRUE(info.IsParticipating("anna"));
  EXPECT_EQ(info.GetRoundCountInDivision("division1"), 3);
  // A division missing from the counts, or a record with no counts, answers zero.
  EXPECT_EQ(info.GetRoundCountInDivision("division2"), 0);
  EXPECT_EQ(FromJson<DivisionRoundInfo>("{}").GetRoundCountInDivision("division1"), 0);
  EXPECT_EQ(ToJson(DivisionGetLeaderboardRequest{}), R"({"roundId":""})");
  EXPECT_EQ(ToJson(DivisionGetChampionsLeaderboardRequest{.division = "division4"}),
            R"({"division":"division4"})");
}

/// The shipped divisions: three up and none down from Division D, the championship's prison from
/// the eighth place and its medal for the first.
class DivisionRows : public EngineTest {
 public:
  // Makes ten clubs ranked 1 to 10, with the player's own club at rank 9. The statuses follow from
  // the arguments: with three up and three down, ranks 1 to 3 get 1, ranks 8 to 10 get -1 and the
  // rest 0. With none down the test is rank > 10, which no club meets.
  static DivisionRoundLeaderboard Board(const std::string& division, int promoted, int demoted,
                                        int scudetti) {
    DivisionRoundLeaderboard board;
    DivisionRoundInfo info;
    info.division = division;
    info.promoted = promoted;
    info.demoted = demoted;
    info.maxRankForScudetto = scudetti;
    board.RoundInfo = info;
    for (int rank = 1; rank <= 10; ++rank) {
      DivisionRoundLeaderboardEntry entry;
      entry.team.id = rank == 9 ? "mine" : "club" + std::to_string(rank);
      entry.rank = rank;
      entry.promotionStatus = rank <= promoted ? 1 : rank > 10 - demoted ? -1 : 0;
      board.Leaderboard.Add(entry);
    }
    return board;
  }
  static std::string Layout(const DivisionRoundRows& rows) {
    std::string text;
    for (const auto& row : rows.rows) {
      if (!text.empty()) text += " ";
      // A row holds either an entry, written as its rank, or a bar, written by its name.
      text += row.entry ? std::to_string(row.entry->rank) : row.bar;
    }
    return text;
  }

  OfflineData data;
};

TEST_F(DivisionRows, PutTheirBarsBetweenTheZones) {
  // The title bar follows the rank given by scudetti: after 1, after 10 at the very end, or
  // nowhere for 0. The top and bottom bars stand where the promotion status changes. division3
  // adds its championship bar right after the top one. division4 moves nobody down by status, yet
  // its prison bar stands before rank 8, so that bar comes from the division and not from the
  // entries.
  const struct {
    std::string division;
    int promoted, demoted, scudetti;
    std::string layout;
  } cases[] = {
      {"division0", 3, 0, 1, "1 title 2 3 top 4 5 6 7 8 9 10"},
      {"division1", 3, 3, 0, "1 2 3 top 4 5 6 7 bottom 8 9 10"},
      {"division2", 3, 3, 10, "1 2 3 top 4 5 6 7 bottom 8 9 10 title"},
      {"division3", 3, 3, 1, "1 title 2 3 top championshipPromotion 4 5 6 7 bottom 8 9 10"},
      {"division4", 0, 0, 1, "1 championshipVanity 2 3 4 5 6 7 prison 8 9 10"},
  };
  for (const auto& each : cases) {
    const auto rows = BuildDivisionRoundRows(
        Board(each.division, each.promoted, each.demoted, each.scudetti), "mine", true);
    EXPECT_EQ(Layout(rows), each.layout) << each.division;
    // selfIndex counts bars as well as clubs. In division1 the top and bottom bars both stand
    // above rank 9, so the player's club is at index 10 and not 8.
    ASSERT_GE(rows.selfIndex, 0) << each.division;
    EXPECT_EQ(rows.rows[rows.selfIndex].entry->team.id, "mine") << each.division;
  }
  EXPECT_EQ(Layout(BuildDivisionRoundRows(Board("division1", 3, 3, 1), "", false)),
            "1 2 3 4 5 6 7 8 9 10")
      << "without a bar's template, rows alone";
  // A division that the configuration does not know throws and gives no rows.
  EXPECT_THROW(BuildDivisionRoundRows(Board("division9", 0, 0, 0), "", true), NullReferenceError);
}

/// A view of 400 by 400 over the members' board, in rows of 100.
class MembersBoard : public CanvasTest {
 protected:
  MembersBoard() {
    const Node view = canvas.AddChild("Board").Place(anchor::kCenter, {}, {400, 400});
    auto& list = view.Add<ListView>();
    board = view.Add<DivisionTeamLeaderboardScroll>();
    // The list and the row template are set before SetSource hands the board to the list, so both
    // are in place whenever the list first asks for a cell.
    board->scroller = list;
    board->rowTemplate = {.cellIdentifier = "Member", .build = [](Node node) {
                            auto& row = node.Add<DivisionTeamLeaderboardScrollElement>();
                            row.rank = node.AddChild("Rank").Add<Text>();
                            row.points = node.AddChild("Points").Add<Text>();
                            row.notParticipating = node.AddChild("Absent").Add<Text>();
                          }};
    list.SetSource(*board);
  }

  // ownIndex counts from zero while ranks count from one, so 11 makes the player twelfth. An index
  // of -1 matches no row and leaves every member a stranger.
  static Ref<DivisionTeamLeaderboard> Board(int members, const std::string& own, int ownIndex) {
    auto context = MakeRef<DivisionTeamLeaderboard>();
    context->Division = "division0";
    for (int i = 0; i < members; ++i) {
      DivisionTeamLeaderboardEntry entry;
      entry.userId = i == ownIndex ? own : "member" + std::to_string(i);
      entry.rank = i + 1;
      entry.score = 100 - 10 * i;
      context->Leaderboard.Add(entry);
    }
    return context;
  }
  /// The members whose rows lie in view, by rank.
  std::string InView() {
    // Gives the list time to make its cells and finish scrolling before their places are read.
    StepSeconds(1);
    std::string ranks;
    // Twenty is the size of the largest board filled here. Indexes without a cell are skipped, and
    // so are cells that exist but lie outside the view.
    for (int i = 0; i < 20; ++i) {
      const auto cell = board->scroller->CellAt(i);
      if (!cell || !cell->GetNode().WorldRect().Overlaps(board->GetNode().WorldRect())) continue;
      ranks += (ranks.empty() ? "" : " ") +
               cell.As<DivisionTeamLeaderboardScrollElement>()->rank->GetText();
    }
    return ranks;
  }

  OfflineData data;
  Handle<DivisionTeamLeaderboardScroll> board;
};

TEST_F(MembersBoard, BringsThePlayersOwnRowToTheMiddleAndStaysAtTheTopWithoutIt) {
  board->Fill(Board(20, data::CurrentUserId(), 11));
  // The twelfth row spans 1100 to 1200, so with its middle at 1150 the view of 400 runs from 950
  // to 1350. That cuts through the tenth and fourteenth rows, and five ranks overlap a view four
  // rows high.
  EXPECT_EQ(InView(), "10 11 12 13 14") << "the twelfth in the middle";
  board->Fill(Board(20, "someone", 11));
  EXPECT_EQ(InView(), "1 2 3 4");
  board->Fill(Board(20, data::CurrentUserId(), 11));
  // Follows a filled board without a step between, so the empty fill must also do away with the
  // rows and the scroll that the first one asked for.
  board->Fill({});
  EXPECT_EQ(InView(), "") << "a board that could not be fetched shows no rows";
}

class RoundPopups : public CanvasTest {
 protected:
  OfflineData data;
};

// A round popup whose board could not be fetched says that there is nothing to show, under no
// round's name, as a round without entries does.
TEST_F(RoundPopups, OpenEmptyWhenTheirBoardCouldNotBeFetchedAndRefuseAnotherContext) {
  const Node popup = canvas.AddChild("Popup");
  BuildDivisionRoundLeaderboardPopup(popup);
  const auto filler = popup.Get<DivisionRoundLeaderboardPopupFiller>();
  const auto header = popup.GetInChildren<DivisionBaseInfoFiller>(Inactive::Include);
  ASSERT_TRUE(filler);
  ASSERT_TRUE(header);
  EXPECT_NO_THROW(filler->Fill(nullptr));
  EXPECT_NO_THROW(header->Fill(nullptr));
  const Node noData = popup.FindDescendant("NoData");
  ASSERT_TRUE(noData);
  EXPECT_TRUE(noData.ActiveSelf()) << "the word that there is nothing to show";
  EXPECT_FALSE(header->GetNode().ActiveSelf()) << "no round to name";
  // Also a panel context, but not a leaderboard. A null context means there is no data and is
  // accepted; one of another type is a wiring mistake and must throw.
  const Ref<navigation::IPanelContext> other = MakeRef<DivisionHistory>();
  EXPECT_THROW(filler->Fill(other), InvalidCastError);
  EXPECT_THROW(header->Fill(other), InvalidCastError);

  const Node champions = canvas.AddChild("Champions");
  BuildDivisionChampionsPopup(champions);
  const auto board = champions.Get<DivisionChampionsPopupFiller>();
  ASSERT_TRUE(board);
  EXPECT_NO_THROW(board->Fill(nullptr));
  EXPECT_TRUE(board->list->noData.ActiveSelf()) << "the list's word, as the round popup's";
  EXPECT_FALSE(board->header.ActiveSelf());
  EXPECT_FALSE(board->textNoDataNormal->GetNode().ActiveSelf()) << "no division without champions";
  EXPECT_FALSE(board->textNoDataChampionship->GetNode().ActiveSelf());
  // A board that comes later, of a division without champions, says so alone.
  board->Fill(MakeRef<DivisionRoundLeaderboard>());
  // The list's general word and the division's own word exclude each other, so the earlier one has
  // to go when a board arrives.
  EXPECT_FALSE(board->list->noData.ActiveSelf());
  EXPECT_TRUE(board->textNoDataNormal->GetNode().ActiveSelf());
  EXPECT_TRUE(board->header.ActiveSelf());
  EXPECT_THROW(board->Fill(other), InvalidCastError);
}

TEST_F(MembersBoard, RowsSayWhoTookNoPartAndWhoHasNoRankYet) {
  auto context = Board(2, "someone", -1);
  // A rank of 0 stands for no rank yet and reads as a dash, while the score of 100 keeps the
  // points visible. A score of -1 stands for no part taken and swaps the points for the absent
  // text.
  context->Leaderboard[0].rank = 0;
  context->Leaderboard[1].score = -1;
  board->Fill(context);
  StepSeconds(1);
  const auto first = board->scroller->CellAt(0).As<DivisionTeamLeaderboardScrollElement>();
  const auto second = board->scroller->CellAt(1).As<DivisionTeamLeaderboardScrollElement>();
  EXPECT_EQ(first->rank->GetText(), "-");
  EXPECT_TRUE(first->points->GetNode().ActiveSelf());
  EXPECT_FALSE(first->notParticipating->GetNode().ActiveSelf());
  EXPECT_FALSE(second->points->GetNode().ActiveSelf());
  EXPECT_TRUE(second->notParticipating->GetNode().ActiveSelf());
}

/// A member of "club" without points, whose rounds end one after another in one run.
class RoundOverPopup : public NavigationTest {
 public:
  RoundOverPopup() {
    // The same club id stands in the notice's leaderboard entry, which makes the round one of the
    // player's own.
    data.user->Team().id = "club";
    Services::RegisterInstance<data::ITreskNotificationHook>(notices);
    navigation::AddPopup(app, kDivisionUpdatePopup, [](Node node) {
      navigation::ShowWithoutAnimation(node, node.AddChild("Content"));
    });
    Start();
  }

  void RoundEnds(const std::string& roundId) {
    // An empty list of rewarded players is what makes this a round without a chest for the player.
    const Json entry = Json::Object({{"round", roundId},
                                     {"division", "division1"},
                                     {"leaderboardEntry", Json::Parse(R"({"team": {"id": "club"},
                                         "rank": 8, "promotionStatus": 0})")},
                                     {"rewardedPlayers", Json::Array()}});
    notices->SetNotifications(
        {{.type = kDivisionRoundOver, .notification = {.count = 1, .data = entry.ToString()}}});
  }

  /// Whether the popup claims home, and if so its showing, closed again.
  bool ClaimsHome() {
    const auto directive = authority->Execute({}, runner);
    // Break means that the authority has claimed this entry to home; with any other directive no
    // popup is waited for.
    if (directive != navigation::AuthorityDirective::Break) return false;
    EXPECT_TRUE(StepUntil([&] { return Visible().ends_with(kDivisionUpdatePopup); }));
    auto context = MakeRef<TeamDivisionContext>();
    context->LastDivisionLeaderboard = Shared<TeamDivisionController>().LastRound();
    // The popup registered by the fixture is a bare node, so its filler runs here on a node of its
    // own, with the round the controller last heard of. Going back afterwards leaves home ready
    // for the next claim.
    Node::Create("Popup").Add<DivisionUpdatePopupFiller>().Fill(context);
    Finish(navigator->Back());
    return true;
  }

  OfflineData data;
  Ref<FakeNotificationHooks> notices = MakeRef<FakeNotificationHooks>();
  Ref<DivisionUpdatePopupAuthority> authority = MakeRef<DivisionUpdatePopupAuthority>();
  navigation::AuthorityRunner& runner = Node::Create("Runner").Add<navigation::AuthorityRunner>();
};

TEST_F(RoundOverPopup, ShowsEachRoundWithoutAChestOnceARunAndTheNextRoundAgain) {
  RoundEnds("round1");
  EXPECT_TRUE(ClaimsHome());
  EXPECT_FALSE(ClaimsHome()) << "the same round, its notice not yet cleared";
  RoundEnds("round2");
  EXPECT_TRUE(ClaimsHome()) << "a week later, in the same run";
}

TEST_F(RoundOverPopup, ItsChestReadsTheToldRoundWhileTheContextIsBuiltAgain) {
  auto& divisions = Shared<TeamDivisionController>();
  // Without a cached context, Redeemed can only answer from the round told by the notice: false
  // before there is one, true once a round without a chest has come.
  ASSERT_FALSE(divisions.CachedContext) << "no context built";
  EXPECT_FALSE(divisions.Redeemed());
  RoundEnds("round1");
  EXPECT_TRUE(ClaimsHome());
  EXPECT_TRUE(divisions.Redeemed()) << "the told round, without a chest, has nothing to redeem";
}

}  // namespace
}  // namespace tresk::competitions
