#pragma once

#include <string>

#include "cloud/records/delta_response.h"
#include "data/currency/currency.h"

// The word game's state as the server sends it, and its calls' records.
namespace tresk::minigames {

/// One phrase of the catalogue.
struct Word {
  void Fields(Archive& field);

  std::string id;
  std::string solution;
  std::string definition;
  int difficulty = 0;
};

/// The player's current word. In `current` a hidden letter is "?"; `display` is the same phrase
/// as its tiles show it, position by position.
struct WordGameData {
  void Fields(Archive& field);

  /// The jackpot.
  data::Currency Prize() const { return data::Currency(currentPrize); }

  Word word;
  std::string current;
  std::string display;
  List<std::string> selected;
  List<int> lastFoundedChars;
  data::SerializationCurrency currentPrize;
  int availableAttempts = 0;
  bool complete = false;
  int resetted = 0;
  bool solved = false;
  bool newWord = false;
  std::string newWordDate;
};

/// The one value of `OnWordGameChanged`: the new state.
struct WordGameEventArgs {
  WordGameData Value;
};

struct WordGameNewWord_Request {
  void Fields(Archive& field);
  bool force = false;
};

struct WordGameSendChar_Request {
  void Fields(Archive& field);
  /// One character.
  std::string selectedChar;
};

struct WordGameSendSolution_Request {
  void Fields(Archive& field);
  std::string solution;
};

struct WordGameDataResponse {
  void Fields(Archive& field);
  WordGameData status;
};

/// The answer of each call that changes the word.
struct WordGameChangeResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  WordGameData status;
};

struct WordGameNewWord_Response : WordGameChangeResponse {};
struct WordGameSendChar_Response : WordGameChangeResponse {};
struct WordGameSendSolution_Response : WordGameChangeResponse {};

}  // namespace tresk::minigames
