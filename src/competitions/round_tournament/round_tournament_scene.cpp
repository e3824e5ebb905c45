#include "competitions/leagues/league_elements.h"
#include "competitions/round_tournament/round_tournament.h"
#include "navigation/screens.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/text/text.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/kit.h"

namespace tresk::competitions {

RoundTournamentFiller& BuildRoundTournamentTab(Node page) {
  auto& filler = page.Add<RoundTournamentFiller>();
  filler.noTournament = kit::EmptyState(kit::Glass(page, "NoTournament").Grow(), "Empty",
                                        {.icon = "trophy",
                                         .title = "Leagues_RoundTournament_None_Title",
                                         .message = "Leagues_RoundTournament_None"})
                            .node.Parent();
  const auto tournament = kit::Card(page, "Tournament", {.gap = kit::kTight});
  filler.tournament = tournament.node;
  filler.activeDatesBar = kit::Caption(tournament, "DatesBar");
  filler.activeDatesInfo = kit::Body(tournament, "DatesInfo");
  filler.activeDates = kit::Caption(tournament, "Dates");
  filler.slider = kit::ProgressBar(tournament, "Progress");
  filler.giftHolder = kit::Area(tournament, "Gift", {160, 160}).node;
  tournament.node.SetActive(false);
  return filler;
}

void BuildRoundTournamentPrizePanel(Node popup) {
  auto& panel = popup.Add<RoundTournamentPrizePanel>();
  panel.isPopup = true;
  const auto card = kit::PopupCard(popup, {.title = "Leagues_RoundTournament_Prize_Title"});
  auto& filler = card.node.Add<RoundTournamentPrizeFiller>();
  const auto name = kit::Heading(card, "League");
  filler.title = name.node.Add<LeagueNameText>();
  filler.title->tmp = name;
  filler.title->deferInstantiation = true;
  filler.title->fullLeagueName = true;
  filler.dates = kit::Caption(card, "Dates");
  filler.giftHolder = kit::Area(card, "Gift", {200, 200}).node;
  const auto row = kit::Row(card, "Prizes", {.gap = kit::kTight});
  auto& prizes = row.node.Add<store::ExtendedPrizeFiller>();
  filler.prizes = prizes;
  panel.prizeFiller = prizes;
  for (int i = 0; i < 3; ++i) {
    const Node slot = kit::Area(row, Format("Slot{0}", i), {150, 170}).node;
    filler.prizeSlots.Add(slot);
    panel.prizeSlots.Add(slot);
  }
  kit::Button(
      card, "Continue",
      {.label = "Leagues_Continue", .onClick = {panel, &RoundTournamentPrizePanel::OnClick}});
}

}  // namespace tresk::competitions
