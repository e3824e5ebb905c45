/*
 * Pairs the members of the two score records with text keys for an Archive; a key is separate from
 * its member's name in code.
 */
#include "accounts/legacy/temporary_score_data.h"

#include "platform/base/archive.h"

namespace tresk::accounts {

void DynamoScoreData::Fields(Archive& field) {
  field("scoreAll", scoreAll);
  field("scoreDay", scoreDay);
  field("scoreWeek", scoreWeek);
  field("lastSent", lastSent);
}

void TemporaryScoreData::Fields(Archive& field) {
  field("singlePlayer", singlePlayer);
  field("multiplayer", multiplayer);
  field("fortunato", fortunato);
  field("abbandoni", abbandoni);
}

}  // namespace tresk::accounts
