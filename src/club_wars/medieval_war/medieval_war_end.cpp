/*
 * Fills the war's end panel, its countdown and the popup of prizes by rank. While enabled, the
 * panel redraws itself from each context the controller publishes: first the ranking, then the
 * titles, then the redeem button and its messages. The panel and the popup leave what they last
 * drew in place when a context carries no status. Redeeming is handed to the controller, and the
 * button changes only with the next fill.
 */
#include "club_wars/medieval_war/medieval_war_end.h"

#include "clubs/emblems/emblem_filler.h"
#include "platform/base/format.h"
#include "platform/engine/text/text.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/format/formatter.h"
#include "ui/time/app_clock.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

MedievalWarController& Controller() { return Shared<MedievalWarController>(); }

}  // namespace

// A row works without a rank number or an emblem, but the name and the health are used unchecked
// and must be wired.
void MedievalWarEventEndPanelFiller::LeaderboardElement::Fill(const MedievalWarTeamData& teamData) {
  if (rankNumber) rankNumber->SetText(Text::Literal(std::to_string(teamData.rank)));
  selected.SetActive(teamData.clubId == CurrentClubId());
  if (emblem) emblem->Fill(Optional<data::EmblemData>(teamData.clubLogo));
  teamName->SetText(Text::Literal(teamData.clubName));
  health->SetText(ui::CoreMotraFormatter::FormatNumber(teamData.castleHP));
}

void MedievalWarEventEndPanelFiller::OnEnable() {
  Controller().OnContextUpdated.Subscribe(this, &MedievalWarEventEndPanelFiller::Updated);
}

// A disabled panel hears nothing, so a context published meanwhile is drawn only by a later event
// or a direct Fill.
void MedievalWarEventEndPanelFiller::OnDisable() {
  Controller().OnContextUpdated.Unsubscribe(*this);
}

void MedievalWarEventEndPanelFiller::Updated(const Ref<navigation::IPanelContext>& context) {
  Fill(context.As<MedievalWarContext>());
}

void MedievalWarEventEndPanelFiller::Fill(Ref<MedievalWarContext> context) {
  if (!context || !context->status) return;
  const auto& status = *context->status;
  const auto teams = status.round.Teams();
  // The rows take the clubs in the order of their ranks, each showing its own: clubs that share a
  // rank fill as many rows (1, 1, 3, 4).
  const auto ranked = teams.Where([](const MedievalWarTeamData& t) { return t.rank >= 1; })
                          .OrderBy([](const MedievalWarTeamData& t) { return t.rank; });
  for (const auto& element : elements) {
    // Places count from 1 and the list from 0. With three ranked clubs, place 3 reads index 2 and
    // place 4 is hidden; a place left at 0 gives -1 and is hidden too.
    const int row = element->place - 1;
    const bool shown = row >= 0 && row < ranked.Count();
    element->container.SetActive(shown);
    if (shown) element->Fill(ranked[row]);
  }
  // Stays 0 when the round lacks the player's club, which then gets the defeat title.
  int rank = 0;
  for (const auto& team : teams) {
    if (team.clubId == CurrentClubId()) rank = team.rank;
  }
  const auto player = status.player.ValueOr({});
  const bool enough = player.totalPoints >= player.playerRedeemThresold;
  victoryTitle.SetActive(rank == 1);
  defeatTitle.SetActive(rank != 1);
  timer.SetActive(enough && !player.redeemed);
  const int prizes = status.prizes.Count();
  // With three prizes, rank 4 gets the defeat message alone, redeemed or not, and the early return
  // keeps the last line from hiding it again. Rank 2 gets either the button or the message about
  // missing points until it has redeemed, then the defeat message.
  if (rank > prizes || player.redeemed) {
    victoryButton.SetActive(false);
    cannotRedeemMessage.SetActive(false);
    if (rank > prizes) {
      defeatMessage.SetActive(true);
      return;
    }
  } else {
    victoryButton.SetActive(enough);
    cannotRedeemMessage.SetActive(!enough);
  }
  defeatMessage.SetActive(rank != 1 && player.redeemed);
}

void MedievalWarEventEndPanelFiller::OnClick_Redeem() { Controller().RedeemPrize(); }

// The context is ignored: the end time comes from the current event's visible window, taken as
// universal time.
void MedievalWarEndEventTimer::Fill(Ref<MedievalWarContext>) {
  const auto& event = Controller().CurrentEvent;
  if (!event || !endEventTimer) return;
  endEventTimer->Initialize(event->VisibleWindow().End().ToUniversalTime(), {}, true);
  endEventTimer->StartTimer();
}

void MedievalWarPrizePopupFiller::Fill(Ref<MedievalWarContext> context) {
  if (!context || !context->status) return;
  for (const auto& entry : context->status->prizes) {
    const auto row = fillers.Find([&](const Fillers& f) { return f.rank == entry.rank; });
    // A prize whose rank has no row is skipped, and a row without a prize keeps what it had.
    // Nothing waits for the row's fill to finish.
    if (row && row->filler) row->filler->Fill(entry.Prizes()).Forget();
  }
}

}  // namespace tresk::club_wars
