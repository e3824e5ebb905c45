/*
 * Maps the word game's settings to their configuration keys. The codes of the items for sale form
 * an object of their own under "purchasing", with their keys listed by GuessTheWordPurchasing, so
 * a new item needs both a member and a line there.
 */
#include "data/config/records/minigame_configs.h"

namespace tresk::data {

void GuessTheWordPurchasing::Fields(Archive& field) {
  field("newWord", newWord);
  field("vowelPack1", vowelPack1);
  field("vowelPack2", vowelPack2);
  field("vowelPack3", vowelPack3);
  field("consonantPack1", consonantPack1);
  field("consonantPack2", consonantPack2);
}

void KorvexGuessTheWordConfig::Fields(Archive& field) {
  field("type", type);
  field("attempts", attempts);
  field("consonantMatchPrize", consonantMatchPrize);
  field("prizeReduction", prizeReduction);
  field("resetCount", resetCount);
  field("storedWords", storedWords);
  field("adNotFoundTimeout", adNotFoundTimeout);
  field("adUnitsAndroid", adUnitsAndroid);
  field("adUnitsiOS", adUnitsiOS);
  field("purchasing", purchasing);
}

}  // namespace tresk::data
