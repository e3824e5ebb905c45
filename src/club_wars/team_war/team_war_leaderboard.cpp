/*
 * Fills the war's scores on screen: both clubs' member lists with their threshold bar, the two
 * headers, and the list of past wars. The panel's filler takes the war from the context it is
 * given, writes names and totals and passes the rows on, while the emblems wait for
 * `GetClubsData`. The member scrollers and the bar read the threshold from the controller's cached
 * context instead, so one must be cached by the time they are filled. Both kinds of list keep
 * their rows and mark themselves dirty, and are then asked for cells and sizes by index.
 */
#include "club_wars/team_war/team_war_leaderboard.h"

#include "club_wars/leaderboard_bar.h"
#include "club_wars/team_war/team_war_widgets.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/team_data.h"
#include "competitions/divisions/division_widgets.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/format.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/format/formatter.h"

namespace tresk::club_wars {
namespace {

TeamWarController& Controller() { return Shared<TeamWarController>(); }

std::string Number(int64_t value) { return ui::CoreMotraFormatter::FormatNumber(value); }

// Tests a range, not one value: -11 and below is the bar, while -10 to 0 is still a member's row,
// whose place is drawn as a dash.
bool IsBar(const TeamWarLeaderboardEntry& row) { return row.rank < -10; }

}  // namespace

// A rank below 1 reads "-" and a negative score "--", so rank 0 with score 0 shows "-" and "0".
// `excluded` alone decides which of the two nodes is shown, whatever the score.
void TeamWarPlayerLeaderboardScrollElement::Fill(const TeamWarLeaderboardEntry& entry,
                                                 bool alternate, bool highlight) {
  BasePlayerScrollElement::Fill(entry.user, alternate, highlight);
  if (rank) rank->SetText(entry.rank < 1 ? std::string("-") : Number(entry.rank));
  if (score) score->SetText(entry.score < 0 ? std::string("--") : Number(entry.score));
  if (partecipating) partecipating.SetActive(!entry.excluded);
  if (notPartecipating) notPartecipating.SetActive(entry.excluded);
}

// Looks the threshold up each time the bar's cell is drawn, so it follows the cached war. Without
// a cached context the cell keeps the text it had.
void TeamWarPlayerLeaderboardBar::Fill() {
  const auto context = Controller().cachedContext;
  if (!context || !text) return;
  text->SetText(Format(Culture::Current(),
                       Localization::TextOr("TeamWar_Redeem_Thresold",
                                            "Ottieni {0} munizioni per ottenere il premio!"),
                       context->status.playerRedeemThresold));
}

List<TeamWarLeaderboardEntry> TeamWarPlayerLeaderboardScroller::WithBar(
    const List<TeamWarLeaderboardEntry>& rows, int threshold) {
  return WithBarRow(rows, threshold);
}

void TeamWarPlayerLeaderboardScroller::Fill(List<TeamWarLeaderboardEntry> rows) {
  const auto context = Controller().cachedContext;
  // With no war cached the threshold is unknown, so the rows already shown stay as they are.
  if (!context) return;
  // Judged on the members alone, before the bar can join them and before `rows` is moved from.
  if (noData) noData.SetActive(rows.IsEmpty());
  // The bar's row is added only when the scene gave a template to build it; otherwise
  // `GetCellView` would be asked for a bar it has nothing to make from.
  data = bar.build ? WithBar(rows, context->status.playerRedeemThresold) : std::move(rows);
  dirty = true;
}

Handle<ListCell> TeamWarPlayerLeaderboardScroller::GetCellView(ListView& list, int dataIndex) {
  if (!data.HasIndex(dataIndex)) return {};
  if (IsBar(data[dataIndex])) {
    const auto cell = list.GetCellView<TeamWarPlayerLeaderboardBar>(bar);
    cell->Fill();
    return cell;
  }
  return AbstractPlayerLeaderboardScroller::GetCellView(list, dataIndex);
}

// Must tell the rows apart exactly as `GetCellView` does, or a cell would get the other kind's
// height: the scene gives the bar 80 and a member 112.
float TeamWarPlayerLeaderboardScroller::GetCellViewSize(ListView& list, int dataIndex) {
  if (data.HasIndex(dataIndex) && IsBar(data[dataIndex])) return bar.size;
  return AbstractPlayerLeaderboardScroller::GetCellViewSize(list, dataIndex);
}

void TeamWarPlayerLeaderboardScroller::FillCellView(const TeamWarLeaderboardEntry& entry,
                                                    TeamWarPlayerLeaderboardScrollElement& cellView,
                                                    bool alternate, bool highlight) {
  // A bar's row has no member to show, and its rank and score would be drawn as if they were
  // one's.
  if (IsBar(entry)) return;
  cellView.Fill(entry, alternate, highlight);
}

// The panel.

void TeamWarLeaderboardPanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto ctx = context.As<TeamWarContext>();
  if (!ctx) {
    ServiceLocator::Log()->Error("NO CONTEXT");
    return;
  }
  currentContext_ = ctx;
  // Not awaited, so the names, totals and rows below do not wait for the clubs' records.
  DrawClubs(ctx).Forget();
  const auto& status = ctx->status;
  if (ourTeamInfo) ourTeamInfo->SetInteractable(ClubInfoOffered(status, true));
  if (theirTeamInfo) theirTeamInfo->SetInteractable(ClubInfoOffered(status, false));
  if (ourTeamName) ourTeamName->SetText(Text::Literal(status.teamUs.name));
  if (theirTeamName) theirTeamName->SetText(Text::Literal(status.teamThem.name));
  const std::string total =
      Localization::TextOr("TeamWar_Leaderboard_TeamScore", "Totale munizioni trafugate: {0}");
  if (ourTeamScore) ourTeamScore->SetText(Format(Culture::Current(), total, status.teamUsScore));
  if (theirTeamScore) {
    theirTeamScore->SetText(Format(Culture::Current(), total, status.teamThemScore));
  }
  if (ourScroll) ourScroll->Fill(status.usLeaderboard);
  if (theirScroll) theirScroll->Fill(status.themLeaderboard);
}

// Chooses each club's emblem by itself: from its record when that has members, otherwise from the
// logo that the status carries. Against a bot club, ours can come from the record while theirs
// comes from the logo; when `GetClubsData` gives none, both use the logos.
Task<> TeamWarLeaderboardPanelFiller::DrawClubs(Ref<TeamWarContext> context) {
  const auto clubs = co_await Controller().GetClubsData(context->status);
  Optional<clubs::TeamData> ours;
  Optional<clubs::TeamData> theirs;
  // The records come with the player's club first, so index 0 is ours and 1 is theirs. Fewer than
  // two are treated as none.
  if (clubs && clubs->Count() >= 2) {
    if (!(*clubs)[0].members.IsEmpty()) ours = clubs::TeamData((*clubs)[0]);
    if (!(*clubs)[1].members.IsEmpty()) theirs = clubs::TeamData((*clubs)[1]);
  }
  for (const auto& emblem : ourEmblems) {
    if (!emblem) continue;
    if (ours) {
      emblem->Fill(*ours);
    } else {
      emblem->Fill(Optional<data::EmblemData>(context->status.teamUs.logo));
    }
  }
  for (const auto& emblem : theirEmblems) {
    if (!emblem) continue;
    if (theirs) {
      emblem->Fill(*theirs);
    } else {
      emblem->Fill(Optional<data::EmblemData>(context->status.teamThem.logo));
    }
  }
  // The expiry dates are found only in the records, and both are required: with one club lacking
  // members, neither vanity is filled.
  if (ours && theirs) {
    if (ourDivisionVanityFiller) {
      ourDivisionVanityFiller->Fill(0, ours->ChampionshipVanityExpirationDate());
    }
    if (theirDivisionVanityFiller) {
      theirDivisionVanityFiller->Fill(0, theirs->ChampionshipVanityExpirationDate());
    }
  }
}

// Tab 0 is our club's, and every other id shows their header, so exactly one of the two is active
// after a switch.
void TeamWarLeaderboardPanelFiller::SwitchHeaderTeam(int tabId) {
  if (ourHeader) ourHeader.SetActive(tabId == 0);
  if (theirHeader) theirHeader.SetActive(tabId != 0);
}

// Asks the same condition that set the button in `Fill`. Before the first fill there is no
// context, and the tap opens nothing.
void TeamWarLeaderboardPanelFiller::OpenOurTeam() {
  if (currentContext_ && ClubInfoOffered(currentContext_->status, true)) {
    OpenClubInfo(currentContext_->status.teamUs.clubId);
  }
}

void TeamWarLeaderboardPanelFiller::OpenTheirTeam() {
  if (currentContext_ && ClubInfoOffered(currentContext_->status, false)) {
    OpenClubInfo(currentContext_->status.teamThem.clubId);
  }
}

// Past wars.

void TeamWarHistoricalScroller::OnEnable() {
  if (scroller) scroller->SetSource(Handle<IListSource>(*this));
}

// Gathers several fills into a single reload. While there is no list the flag stays set, so the
// reload is made once there is one.
void TeamWarHistoricalScroller::LateUpdate() {
  if (!dirty || !scroller) return;
  dirty = false;
  scroller->ReloadData(0);
}

// The empty first entry stands for the title and shifts the wars by one: three wars give four
// cells, at 0 for the title and 1 to 3 for the wars. An empty history still shows its title.
void TeamWarHistoricalScroller::Fill(const List<TeamWarHistoryEntry>& elements) {
  history.Clear();
  history.Add(Optional<TeamWarHistoryEntry>());
  for (const auto& element : elements) history.Add(element);
  dirty = true;
}

float TeamWarHistoricalScroller::GetCellViewSize(ListView&, int dataIndex) {
  return dataIndex == 0 ? titlePrefab.size : cellView.size;
}

Handle<ListCell> TeamWarHistoricalScroller::GetCellView(ListView& list, int dataIndex) {
  if (!history.HasIndex(dataIndex)) return {};
  if (!history[dataIndex]) return list.GetCellView<ListCell>(titlePrefab);
  const auto cell = list.GetCellView<TeamWarHistoricalScrollCellView>(cellView);
  // Odd indexes get the background, so with the title at 0 the first war has it, the second does
  // not, and the third has it again.
  cell->Fill(*history[dataIndex], dataIndex % 2 == 1);
  return cell;
}

void TeamWarHistoricalScrollCellView::Fill(const TeamWarHistoryEntry& element, bool hasBackground) {
  if (ourEmblem) ourEmblem->Fill(Optional<data::EmblemData>(element.teamUs.logo));
  if (theirEmblem) theirEmblem->Fill(Optional<data::EmblemData>(element.teamThem.logo));
  if (ourName) ourName->SetText(Text::Literal(element.teamUs.name));
  if (theirName) theirName->SetText(Text::Literal(element.teamThem.name));
  if (ourScore) ourScore->SetText(Number(element.scoreUs));
  if (theirScore) theirScore->SetText(Number(element.scoreThem));
  // A result of 1 gives us the winning colour and crown and them the losing colour; -1 turns this
  // about; 0 paints both scores in the tie colour and hides both crowns. Both crowns are set each
  // time because a reused cell may still show another war's.
  const Color ours = element.result >= 1 ? winColor : element.result < 0 ? lostColor : tieColor;
  const Color theirs = element.result >= 1 ? lostColor : element.result < 0 ? winColor : tieColor;
  if (ourScore) ourScore->color = ours;
  if (theirScore) theirScore->color = theirs;
  if (ourCrown) ourCrown.SetActive(element.result > 0);
  if (theirCrown) theirCrown.SetActive(element.result < 0);
  // The day the war started, as a short date in the player's culture.
  if (date) date->SetText(element.active.Start().ToString("d", Culture::Current()));
  if (bg) bg.SetActive(hasBackground);
}

}  // namespace tresk::club_wars
