#include "match/end_game/end_game_other_currencies.h"

namespace tresk::match {

void EndGameOtherCurrenciesFiller::Fill(const OtherCurrenciesInfo& info) {
  Info = info;
  // No feature of the game pays a currency of its own at the table yet, so the row stays hidden.
  // TODO(minigames): show the word game's letters that the match's score earned, from Info.
  if (row) row.SetActive(false);
}

}  // namespace tresk::match
