#include "competitions/round_tournament/round_tournament.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/text/text.h"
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

}  // namespace tresk::competitions
