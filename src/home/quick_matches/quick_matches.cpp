/*
 * Writes a league's name on the popup as it enters, then leaves the entrance to the base panel.
 */
#include "home/quick_matches/quick_matches.h"

#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/leagues_manager.h"
#include "platform/engine/text/text.h"

namespace tresk::home {

Promise<> QuickMatchesPopup::OnEnter() {
  auto& leagues = Shared<competitions::LeaguesManager>();
  constexpr int kNamed = 4;
  // The order matters: the index is checked before entry 4 is read, so a list without it falls
  // back to 100.
  const bool shown = leagues.HasLeagues() && leagues.Leagues().IsValid(kNamed) &&
                     leagues.Leagues()[kNamed]->visible;
  if (leagueName) {
    leagueName->SetText(Text::Literal(competitions::LeagueDisplayName(shown ? kNamed : 100, true)));
  }
  return AnimatedNavPanel::OnEnter();
}

}  // namespace tresk::home
