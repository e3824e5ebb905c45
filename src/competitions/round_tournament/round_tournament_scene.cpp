/*
 * Builds the nodes of the round tournament's tab and of its prize popup, and hands them to the
 * components that fill them later. In the tab, the empty state and the tournament's card are two
 * roots that the filler switches between, with the explanation's card laid over them. In the
 * popup, the panel and the filler on its card share one row of prize slots.
 */
#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/league_leaderboard.h"
#include "competitions/round_tournament/round_tournament.h"
#include "navigation/screens.h"
#include "navigation/tutorials/show_once.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/text/text.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/kit.h"

namespace tresk::competitions {

RoundTournamentFiller& BuildRoundTournamentTab(Node page) {
  auto& filler = page.Add<RoundTournamentFiller>();
  // The parent is taken so that the glass around the message is hidden along with it.
  filler.noTournament = kit::EmptyState(kit::Glass(page, "NoTournament").Grow(), "Empty",
                                        {.icon = "trophy",
                                         .title = "Leagues_RoundTournament_None_Title",
                                         .message = "Leagues_RoundTournament_None"})
                            .node.Parent();
  const auto tournament = kit::Card(page, "Tournament", {.gap = kit::kTight});
  filler.tournament = tournament.node;
  // The three date texts are written at different times: the bar on each entry with a tournament,
  // the info only before its start, and the last when the tab is selected.
  filler.activeDatesBar = kit::Caption(tournament, "DatesBar");
  filler.activeDatesInfo = kit::Body(tournament, "DatesInfo");
  filler.activeDates = kit::Caption(tournament, "Dates");
  const auto progress = kit::Row(tournament, "Objective", {.gap = kit::kTight});
  filler.objectiveIcon = kit::Icon(progress, "Icon", {.size = 48});
  filler.slider = kit::ProgressBar(progress, "Progress");
  kit::place::Grow(filler.slider->GetNode(), 1);
  // Left empty for the gift box. The filler destroys the children here when the challenge changes,
  // so nothing lasting belongs under it.
  filler.giftHolder = kit::Area(tournament, "Gift", {160, 160}).node;
  // The gap must stay 0: the filler adds up the rows' heights alone to find the player's row, and
  // gaps would shift where it scrolls. At 112 a row, 3.75 rows fit in view.
  const auto rows = kit::ScrollList(tournament, "Leaderboard", {.gap = 0}).Height(420);
  filler.leaderboardScroll = rows;
  // Run for each leaderboard row, which FillLeaderboard then fills as a LeagueLeaderboardElement.
  filler.rowTemplate = [](Node node) {
    kit::place::Fix(node, 1, 112);
    BuildLeagueLeaderboardRow(node);
  };
  // Hidden at first, in line with the filler's initial state of NO_TOURNAMENT.
  tournament.node.SetActive(false);

  // The first visit's explanation, over the tab.
  const auto tutorial = kit::Card(page, "Tutorial", {.gap = kit::kTight}).Fill();
  auto& once = tutorial.node.Add<navigation::ShowOnce>();
  // OpenEndGameGiftBox reads this same key by its text, so the two must change together.
  once.prefsKey = "TutorialRoundTournamentSeen";
  once.target = tutorial.node;
  filler.roundTournamentTutorial = once;
  filler.tutorialTitle = kit::Heading(tutorial, "Title", "Leagues_RoundTournament_Tutorial_Title");
  filler.tutorialPrizeHolder = kit::Area(tutorial, "Prize", {160, 160}).node;
  const auto icons = kit::Row(tutorial, "Icons", {.gap = kit::kTight});
  // Both icons are given the objective's currency when the explanation is shown.
  filler.tutorialIcons = {kit::Icon(icons, "Icon1", {.size = 56}),
                          kit::Icon(icons, "Icon2", {.size = 56})};
  kit::Body(tutorial, "Text", "Leagues_RoundTournament_Tutorial_Text");
  kit::Button(tutorial, "Close",
              {.label = "Leagues_Continue", .onClick = {once, &navigation::ShowOnce::Close}});
  // Stays hidden until ShowRoundTournamentTutorial has dressed it and asks for it.
  tutorial.node.SetActive(false);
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
  // Filler and panel hold the same prize filler and slots, but each has its own flag for laying
  // them out once.
  panel.prizeFiller = prizes;
  // LayOut shows as many of these slots as there are prizes, so at most three are seen.
  for (int i = 0; i < 3; ++i) {
    const Node slot = kit::Area(row, Format("Slot{0}", i), {150, 170}).node;
    filler.prizeSlots.Add(slot);
    panel.prizeSlots.Add(slot);
  }
  // OnClick ignores the button until the panel is marked as redeemed.
  kit::Button(
      card, "Continue",
      {.label = "Leagues_Continue", .onClick = {panel, &RoundTournamentPrizePanel::OnClick}});
}

}  // namespace tresk::competitions
