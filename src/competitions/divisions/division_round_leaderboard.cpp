/*
 * Turns a round's clubs into rows, with bars between the zones, and draws them in a recycling
 * list. The scroller's Fill lays out the rows through BuildDivisionRoundRows and marks itself
 * dirty; a later LateUpdate reloads the list and jumps to the player's club. The list asks back
 * for the size and cell of an index, and GetCellView fills a club's row or a bar from the stored
 * data. Promotion, demotion and title come from the round info, while prison, medals and
 * championship entry come from the division's configuration.
 */
#include "competitions/divisions/division_round_leaderboard.h"

#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "competitions/divisions/division_widgets.h"
#include "competitions/divisions/team_division_controller.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"
#include "ui/time/app_clock.h"

namespace tresk::competitions {
namespace {

constexpr char kChampionship[] = "division4";

std::string Grouped(int64_t value) { return ui::CoreMotraFormatter::FormatNumber(value); }

// Callers read the configuration straight from the result, so a missing division has to throw here
// and never come back as null.
Ref<DivisionData> DataOf(const std::string& division) {
  auto data = Shared<DivisionsDataProvider>().GetDivisionData(division);
  if (!data) {
    throw NullReferenceError("Could not find DivisionData for division: -" + division + "- !");
  }
  return data;
}

// The lowest rank that carries a penalty into the next round, or 0 when none does. The penalties
// may come in any order: ranks 28, 26 and 27 give 26.
int FirstPrisonRank(const clubs::DivisionRoundConfig& round) {
  int first = 0;
  for (const auto& penalty : round.PenaltiesForNextRound()) {
    if (first == 0 || penalty.rank < first) first = penalty.rank;
  }
  return first;
}

// Empty for a rank without a penalty, which keeps that case apart from a configured penalty of 0.
Optional<int> PenaltyOfRank(const clubs::DivisionRoundConfig& round, int rank) {
  for (const auto& penalty : round.PenaltiesForNextRound()) {
    if (penalty.rank == rank) return penalty.penalty;
  }
  return {};
}

}  // namespace

DivisionRoundRows BuildDivisionRoundRows(const DivisionRoundLeaderboard& board,
                                         const std::string& ownClubId, bool withBars) {
  DivisionRoundRows built;
  const auto& entries = board.Leaderboard;
  // This comes before the configuration is looked up, so an empty board or one without round info
  // gives no rows and does not throw.
  if (entries.IsEmpty() || !board.RoundInfo) return built;
  const DivisionRoundInfo& info = *board.RoundInfo;
  const auto data = DataOf(info.Division());
  const auto& round = data->Config.Round();
  // The index of the next club to place, shared by the lambdas below. Only addRow moves it on, so
  // a bar never uses up a club.
  int i = 0;
  const auto addBar = [&](const char* type) {
    if (withBars) built.rows.Add({.bar = type});
  };
  const auto addRow = [&] {
    const auto& entry = entries[i];
    const bool highlighted = !ownClubId.empty() && entry.team.id == ownClubId;
    // Taken before the row is added, and counted in list items with the bars included: the third
    // club with one bar above it gets index 3, not 2.
    if (highlighted) built.selfIndex = built.rows.Count();
    built.rows.Add({.entry = entry, .alternate = i % 2 == 0, .highlighted = highlighted});
    ++i;
  };

  // The championship ignores promotion status and the title. Its prison bar goes above the club at
  // the first penalised rank, and its medal bar below the last rank that wins one.
  if (info.Division() == kChampionship) {
    const int prisonRank = FirstPrisonRank(round);
    for (; i < entries.Count();) {
      const int rank = entries[i].rank;
      if (prisonRank > 0 && rank == prisonRank) addBar("prison");
      addRow();
      if (rank == round.RankForChampionshipVanity()) addBar("championshipVanity");
    }
    return built;
  }

  // Starting as true means that no title bar is due, which is the case when no rank wins a title.
  bool titlePlaced = info.maxRankForScudetto < 1;
  const auto addTitledRow = [&] {
    // The title bar goes above the first club ranked below the title places, whichever zone that
    // is: with a limit of 3 it precedes rank 4. The three loops below read the zones as runs, so
    // the clubs have to come promoted first, then staying, then relegated.
    if (withBars && !titlePlaced && entries[i].rank > info.maxRankForScudetto) {
      addBar("title");
      titlePlaced = true;
    }
    addRow();
  };
  while (i < entries.Count() && entries[i].promotionStatus > 0) addTitledRow();
  // The bar closes the promoted zone, so it follows those rows. With two clubs promoted and two
  // title places the order is 1, 2, the "top" bar, the "title" bar, 3.
  if (info.promoted > 0) addBar("top");
  const int added = i;
  // At this point only promoted clubs are placed. With two of them, a joining rank of 2 or more
  // adds the bar here and a joining rank of 1 adds none.
  if (round.RankForJoiningChampionship() > 0 && round.RankForJoiningChampionship() >= added &&
      !built.rows.IsEmpty()) {
    addBar("championshipPromotion");
  }
  while (i < entries.Count() && entries[i].promotionStatus == 0) addTitledRow();
  // Unlike "top", this bar opens its zone, so it needs at least one club left to stand above.
  if (i < entries.Count() && info.demoted > 0) addBar("bottom");
  while (i < entries.Count()) addTitledRow();
  // Every club listed was within the title places, so the bar closes the list.
  if (!titlePlaced) addBar("title");
  return built;
}

// A club's row.

void DivisionRoundLeaderboardScrollElement::Fill(const DivisionRoundLeaderboardEntry& entry,
                                                 const DivisionRoundInfo& roundInfo, bool alternate,
                                                 bool highlighted) {
  currentTeam_ = entry.team.id;
  GetNode().SetName("Club_" + entry.team.name);
  if (background) kit::Highlight(*background, highlighted);
  if (emblem) emblem->Fill(entry.team);
  if (teamName) teamName->SetText(Text::Literal(entry.team.name));
  if (rank) rank->SetText(Grouped(entry.rank));
  const int penalty = entry.team.startingPenalty;
  // A club starts the round owing its penalty and leaves prison once its score reaches it. With a
  // penalty of 50, a score of 30 reads "30/50" and a score of 80 reads "30", the points made
  // beyond the penalty.
  const bool inPrison = entry.score < penalty;
  if (score) {
    score->SetText(inPrison ? Grouped(entry.score) + "/" + Grouped(penalty)
                            : Grouped(entry.score - penalty));
  }
  (void)alternate;

  const auto data = DataOf(roundInfo.Division());
  const auto& round = data->Config.Round();
  const bool championship = roundInfo.Division() == kChampionship;
  const bool vanityZone =
      round.RankForChampionshipVanity() >= 1 && round.RankForChampionshipVanity() >= entry.rank;
  const auto prisonPenalty = PenaltyOfRank(round, entry.rank);
  const bool prisonZone = prisonPenalty.HasValue();
  // In the championship a negative promotion status does not open the prize area by itself; the
  // prison zone does that there.
  const bool shown =
      prizeContainer && (entry.prizes || entry.promotionStatus > 0 ||
                         (entry.promotionStatus < 0 && !championship) || prisonZone || vanityZone);
  if (shown) {
    // Cells are reused for other clubs, so each part is switched both on and off here, or it would
    // keep the state of the club shown before.
    if (prizeIcon) prizeIcon->GetNode().SetActive(entry.prizes);
    if (entry.prizes) ShowChest(roundInfo.Division()).Forget();
    if (deltaCrest) {
      // The crest shows the division the club would move to: the next one for a positive status,
      // the previous one for a negative one.
      const bool moves = !championship && entry.promotionStatus != 0;
      deltaCrest->GetNode().SetActive(moves);
      if (moves) {
        deltaCrest->Fill(
            entry.promotionStatus > 0 ? roundInfo.NextDivision() : roundInfo.PrevDivision(),
            entry.promotionStatus);
      }
    }
    if (prisonPreview) {
      // This previews the penalty that the rank brings for the next round, in the previous
      // division. The prisonFiller further down shows the penalty the club is serving now, in this
      // one.
      prisonPreview->GetNode().SetActive(prisonZone);
      if (prisonZone) prisonPreview->Fill(roundInfo.PrevDivision(), *prisonPenalty);
    }
    if (vanityPreview) vanityPreview.SetActive(vanityZone);
  }
  if (prizeContainer) prizeContainer.SetActive(shown);

  if (divisionVanityFiller) {
    const DateTime expiry = entry.team.ChampionshipVanityExpirationDate();
    // The medal is tied to the team's own expiry date and not to its rank in this round, and it is
    // gone at the very moment of expiry.
    const bool medal = ui::AppClock()->UtcNow() < expiry;
    divisionVanityFiller->GetNode().SetActive(medal);
    if (medal) divisionVanityFiller->Fill(0, expiry);
  }
  if (prisonFiller) {
    prisonFiller->GetNode().SetActive(inPrison);
    if (inPrison) prisonFiller->Fill(roundInfo.Division(), penalty);
  }
}

// The chest picture waits for the division graphics, so the row is filled before it arrives. A
// division without graphics leaves the icon's sprite as it was.
Task<> DivisionRoundLeaderboardScrollElement::ShowChest(std::string division) {
  const auto graphics = co_await Shared<TeamDivisionController>().GetDivisionGraphics();
  const auto entry = (*graphics)[division];
  if (prizeIcon && entry) prizeIcon->SetSprite(entry->roundLeaderboardChest);
}

void DivisionRoundLeaderboardScrollElement::OpenTeamInfo() {
  // Ids starting with "bot_" have no club page to open, and neither does a row that has not been
  // filled.
  if (currentTeam_.empty() || currentTeam_.starts_with("bot_")) return;
  ServiceLocator::Navigator()
      ->OpenWith(clubs::kTeamInfoPanel,
                 MakeRef<navigation::StringPanelContextProviderArgs>(currentTeam_))
      .Forget();
}

// A bar.

void DivisionRoundLeaderboardBarScrollElement::Fill(const DivisionRoundInfo& roundInfo,
                                                    const Ref<DivisionData>& divisionData,
                                                    const std::string& type) {
  // The keys are the bar types that BuildDivisionRoundRows hands out, so a new type needs an entry
  // here and a text below.
  static const std::map<std::string, std::string> kSprites = {
      {"top", "competitions/bar_top"},
      {"bottom", "competitions/bar_bottom"},
      {"title", "competitions/bar_title"},
      {"prison", "competitions/bar_prison"},
      {"championshipVanity", "competitions/bar_vanity"},
      {"championshipPromotion", "competitions/bar_championship"}};
  if (background) {
    if (const auto sprite = kSprites.find(type); sprite != kSprites.end()) {
      background->SetSprite(sprite->second);
    }
  }
  if (!text) return;
  const auto& round = divisionData->Config.Round();
  const std::string championship =
      Localization::TextOr("Divisions_DivisionName_S", "L'Evento dei Campioni");
  std::string shown;
  if (type == "top") {
    shown = Format(Localization::TextOr("Divisions_RoundLeaderboard_Promoted",
                                        "Le prime {0} posizioni salgono di divisione"),
                   roundInfo.promoted);
  } else if (type == "bottom") {
    shown = Format(Localization::TextOr("Divisions_RoundLeaderboard_Demoted",
                                        "Le ultime {0} posizioni scendono di divisione"),
                   roundInfo.demoted);
  } else if (type == "title") {
    // A limit of one place has a wording of its own, without a number; from two places on, the
    // number is filled in.
    shown = roundInfo.maxRankForScudetto < 2
                ? Localization::TextOr("Divisions_RoundLeaderboard_SingleTitle",
                                       "Le prima posizione vincerà uno scudetto")
                : Format(Localization::TextOr("Divisions_RoundLeaderboard_Title",
                                              "Le prime {0} posizioni vinceranno uno scudetto"),
                         roundInfo.maxRankForScudetto);
  } else if (type == "prison") {
    // Counts the places from the first penalised rank to the last, both included: with 30 teams at
    // most and a first rank of 26, that is 30 - 26 + 1 = 5. It uses the configured maximum and not
    // the number of clubs listed.
    shown = Format(Localization::TextOr(
                       "Championship_RoundLeaderboard_Bar_Prison",
                       "Le ultime {0} posizioni cominceranno la prossima divisione in prigione"),
                   divisionData->Config.Matchmaking().MaxTeams() - FirstPrisonRank(round) + 1);
  } else if (type == "championshipVanity") {
    shown = round.RankForChampionshipVanity() < 2
                ? Localization::TextOr("Championship_RoundLeaderboard_Bar_Vanity_Single",
                                       "La squadra in prima posizione vincerà una medaglia")
                : Format(Localization::TextOr("Championship_RoundLeaderboard_Bar_Vanity",
                                              "Le prime {0} posizioni vinceranno una medaglia"),
                         round.RankForChampionshipVanity());
  } else if (type == "championshipPromotion") {
    shown = round.RankForJoiningChampionship() < 2
                ? Format(Localization::TextOr("Championship_RoundLeaderboard_Bar_Promotion_Single",
                                              "La squadra in prima posizione andrà in {0}"),
                         championship)
                : Format(Localization::TextOr("Championship_RoundLeaderboard_Bar_Promotion",
                                              "Le prime {0} posizioni andranno in {1}"),
                         round.RankForJoiningChampionship(), championship);
  } else {
    // An unknown type leaves the text as it was.
    return;
  }
  text->SetText(Text::Literal(shown));
}

// The list.

void DivisionRoundLeaderboardScroller::Awake() {
  // A list view that is already assigned is kept; otherwise the one on this node is used.
  if (!scroller) scroller = GetNode().Get<ListView>();
  if (scroller) scroller->SetSource(this);
}

void DivisionRoundLeaderboardScroller::Fill(const Ref<navigation::IPanelContext>& context) {
  const auto board = context.As<DivisionRoundLeaderboard>();
  // A null context ends here as well as one of another type, before any stored data is replaced.
  if (!board) throw InvalidCastError("Unable to convert Context as DivisionRoundLeaderboard");
  if (noData) noData.SetActive(board->Leaderboard.IsEmpty());
  const auto user = data::CurrentUser();
  // Without a user the id is empty, so no row is highlighted and selfIndex stays -1.
  data_ = BuildDivisionRoundRows(*board, user ? user->Team().id : "", barPrefab.HasValue());
  roundInfo_ = board->RoundInfo;
  // The list itself is left alone until LateUpdate, so several fills in one frame cost a single
  // reload.
  dirty_ = true;
}

void DivisionRoundLeaderboardScroller::LateUpdate() {
  // While there is no scroller the flag stays set, and the reload happens once there is one.
  if (!dirty_ || !scroller) return;
  dirty_ = false;
  scroller->ReloadData(0);
  // The jump uses an index into the new rows, so it has to follow the reload.
  CenterOnSelf();
}

float DivisionRoundLeaderboardScroller::GetCellViewSize(ListView&, int dataIndex) {
  return data_.rows[dataIndex].entry ? entryPrefab.size : barPrefab.ValueOrDefault().size;
}

Handle<ListCell> DivisionRoundLeaderboardScroller::GetCellView(ListView& list, int dataIndex) {
  const auto& row = data_.rows[dataIndex];
  // Bar rows are built only when Fill found a bar template, so the template must not be cleared
  // while those rows are in use.
  const auto cell = list.GetCellView(row.entry ? entryPrefab : *barPrefab);
  if (!roundInfo_) return cell;
  // The two casts tell the kinds of cell apart, so each template has to carry the matching
  // element, or its cell stays unfilled.
  if (const auto view = cell.As<DivisionRoundLeaderboardScrollElement>(); view && row.entry) {
    view->Fill(*row.entry, *roundInfo_, row.alternate, row.highlighted);
  }
  if (const auto bar = cell.As<DivisionRoundLeaderboardBarScrollElement>()) {
    bar->Fill(*roundInfo_, DataOf(roundInfo_->Division()), row.bar);
  }
  return cell;
}

void DivisionRoundLeaderboardScroller::CenterOnSelf() {
  // Nothing moves when the player's club is not in the round or the list is not on show.
  if (data_.rows.IsEmpty() || data_.selfIndex < 0 || !scroller ||
      !scroller->GetNode().ActiveInHierarchy()) {
    return;
  }
  // The two offsets of one half bring the middle of the row to the middle of the view.
  scroller->JumpToDataIndex(data_.selfIndex,
                            {.scrollerOffset = 0.5f, .cellOffset = 0.5f, .seconds = animationTime});
}

}  // namespace tresk::competitions
