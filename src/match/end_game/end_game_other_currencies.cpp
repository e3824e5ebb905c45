#include "match/end_game/end_game_other_currencies.h"

#include "data/config/records/minigame_configs.h"
#include "data/config/tresk_config.h"
#include "platform/base/format.h"
#include "platform/engine/text/text.h"

namespace tresk::match {

void EndGameOtherCurrenciesFiller::Fill(const OtherCurrenciesInfo& info) {
  Info = info;
  // The server pays the word game's consonants for every online match, won or lost.
  const auto config = data::RemoteConfig();
  const auto wordGame = config ? config->SyncGuessTheWordConfig() : nullptr;
  const int consonantPrize = wordGame ? wordGame->consonantMatchPrize : 0;
  const bool shown = info.PlayMode == data::PlayMode::Multiplayer && consonantPrize > 0;
  if (consonants) consonants->SetText(Format("+{0}", consonantPrize));
  if (row) row.SetActive(shown);
}

}  // namespace tresk::match
