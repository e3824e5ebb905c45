#pragma once

#include <string>

#include "backend/records/server_call.h"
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

// The previous backend's query layer, which served only the status; nothing calls it now.

struct WordGameStatus : backend::ServerCallData {};

struct WordGameStatus_QueryResponse : backend::ServerCallResponse {
  void Fields(Archive& field);
  WordGameData wordGame;
};

struct WordGameNewWord : backend::ServerCallData {
  void Fields(Archive& field);
  const Optional<WordGameNewWord_Response>& DeltaBase() const { return answer; }

  int force = 0;
  Optional<WordGameNewWord_Response> answer;
};

struct WordGameSendChar : backend::ServerCallData {
  void Fields(Archive& field);
  const Optional<WordGameSendChar_Response>& DeltaBase() const { return answer; }

  std::string mChar;
  Optional<WordGameSendChar_Response> answer;
};

struct WordGameSendSolution : backend::ServerCallData {
  void Fields(Archive& field);
  const Optional<WordGameSendSolution_Response>& DeltaBase() const { return answer; }

  std::string mSolution;
  Optional<WordGameSendSolution_Response> answer;
};

}  // namespace tresk::minigames
