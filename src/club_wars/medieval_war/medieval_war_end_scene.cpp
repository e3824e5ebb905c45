/*
 * Builds the nodes of the war's end card and of the prize popup, and wires them to the fillers
 * that later put the data in. The end card carries two components: one switches rows, titles,
 * messages and button, the other runs the countdown. Rows are made once, a fixed number of them,
 * and matched to data afterwards, by place in the ranking and by rank in the popup. Only the rank
 * numbers are written here, the rest arriving with a context.
 */
#include "club_wars/medieval_war/medieval_war_end.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "navigation/screens.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/text/text.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

// Sets the rows of both the ranking and the prize popup. A fifth club or a prize for rank 5 would
// have no row to show it.
constexpr int kRanks = 4;
/// A rank's number is as wide whatever its digit, so that what follows it stands in one column.
constexpr float kRankWidth = 40;

// The place is fixed here and picks which club the row takes; the number starts as the place, but
// filling replaces it with the club's own rank, so the second row can read 1 on a tie.
void BuildRow(Node parent, int place, MedievalWarEventEndPanelFiller& filler) {
  const auto row = kit::Row(parent, "Rank_" + std::to_string(place),
                            {.gap = kit::kTight, .align = anchor::kLeft});
  auto& element = row.node.Add<MedievalWarEventEndPanelFiller::LeaderboardElement>();
  element.place = place;
  // The row's own node is the one switched off when no club takes the place. The panel's filler
  // sits on the card above, so it can switch the row on again.
  element.container = row.node;
  element.rankNumber =
      kit::Number(row, "Rank", kit::Literal(std::to_string(place))).Width(kRankWidth);
  element.emblem = clubs::BuildEmblem(row, "Emblem", 64);
  element.teamName = kit::Body(row, "Name");
  element.health = kit::Number(row, "Health");
  element.selected = kit::Tag(row, "Own", "MedievalWar_OwnCastle", kit::Hue::Green).node;
  filler.elements.Add(element);
}

}  // namespace

Node BuildMedievalWarEventEnd(Node parent) {
  const auto card = kit::Card(parent, "EventEnd", {.gap = kit::kTight});
  auto& filler = card.node.Add<MedievalWarEventEndPanelFiller>();
  filler.victoryTitle = kit::Heading(card, "Victory", "MedievalWar_End_Victory").node;
  filler.defeatTitle = kit::Heading(card, "Defeat", "MedievalWar_End_Defeat").node;
  // The ranks in one column, whatever the length of the names after them.
  const auto ranking = kit::Column(card, "Ranking", {.gap = 4, .align = anchor::kLeft});
  ranking.node.Get<LayoutElement>()->SetFlexibleWidth(0);
  for (int place = 1; place <= kRanks; ++place) BuildRow(ranking, place, filler);
  filler.defeatMessage = kit::Caption(card, "DefeatMessage", "MedievalWar_End_DefeatMessage").node;
  filler.cannotRedeemMessage =
      kit::Caption(card, "CannotRedeem", "MedievalWar_End_CannotRedeem").node;
  filler.victoryButton =
      kit::Button(card, "Redeem",
                  {.label = "MedievalWar_End_Redeem",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &MedievalWarEventEndPanelFiller::OnClick_Redeem}})
          .node;
  const auto countdown = kit::Countdown(card, "Timer", "MedievalWar_End_Timer");
  // The panel's filler shows or hides this node, while the timer component below sets the end time
  // and starts the count. Both must point at the same countdown.
  filler.timer = countdown.node;
  auto& timer = card.node.Add<MedievalWarEndEventTimer>();
  timer.endEventTimer = countdown;
  return card.node;
}

void BuildMedievalWarPrizePopup(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarPrizePopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "MedievalWar_Prizes_Title", .closable = true});
  // The ranks in one column, each with its prizes after it: a rank that pays one prize stood
  // further in than one that pays two.
  const auto ranks = kit::Column(card, "Ranks", {.gap = kit::kTight, .align = anchor::kLeft});
  ranks.node.Get<LayoutElement>()->SetFlexibleWidth(0);
  // Unlike the ranking, these rows are not hidden by their filler: a rank that pays nothing still
  // shows its number.
  for (int rank = 1; rank <= kRanks; ++rank) {
    const auto row = kit::Row(ranks, "Rank_" + std::to_string(rank),
                              {.gap = kit::kTight, .align = anchor::kLeft});
    kit::Number(row, "Rank", kit::Literal(std::to_string(rank))).Width(kRankWidth);
    auto& prizes =
        kit::Row(row, "Prizes", {.gap = kit::kTight}).node.Add<store::ExtendedPrizeFiller>();
    // The rank stored here is the key by which the filler finds the row, so it has to agree with
    // the number drawn beside the prizes.
    filler.fillers.Add({.rank = rank, .filler = prizes});
  }
}

}  // namespace tresk::club_wars
