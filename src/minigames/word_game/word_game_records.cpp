/*
 * Lists the members of the word game's records for an archive, each under a string key that is
 * separate from the C++ name, so renaming a member leaves the key as it was, while changing a key
 * changes the serialized form.
 */
#include "minigames/word_game/word_game_records.h"

namespace tresk::minigames {

void Word::Fields(Archive& field) {
  field("id", id);
  field("solution", solution);
  field("definition", definition);
  field("difficulty", difficulty);
}

void WordGameData::Fields(Archive& field) {
  field("word", word);
  field("current", current);
  field("display", display);
  field("selected", selected);
  field("lastFoundedChars", lastFoundedChars);
  field("currentPrize", currentPrize);
  field("availableAttempts", availableAttempts);
  field("complete", complete);
  field("resetted", resetted);
  field("solved", solved);
  field("newWord", newWord);
  field("newWordDate", newWordDate);
}

void WordGameNewWord_Request::Fields(Archive& field) { field("force", force); }

void WordGameSendChar_Request::Fields(Archive& field) { field("selectedChar", selectedChar); }

void WordGameSendSolution_Request::Fields(Archive& field) { field("solution", solution); }

void WordGameDataResponse::Fields(Archive& field) { field("status", status); }

// The base's fields join `status` in one record. The new-word, letter and solution responses add
// no members and inherit this method.
void WordGameChangeResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("status", status);
}

void WordGameStatus_QueryResponse::Fields(Archive& field) { field("wordGame", wordGame); }

// `answer` is not listed, so the archive gets only the call's own input; `force` is an int here
// but a bool in `WordGameNewWord_Request`.
void WordGameNewWord::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("force", force);
}

// The key is "mChar" here, but "selectedChar" in `WordGameSendChar_Request`, so the two forms are
// not interchangeable.
void WordGameSendChar::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("mChar", mChar);
}

void WordGameSendSolution::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("mSolution", mSolution);
}

}  // namespace tresk::minigames
