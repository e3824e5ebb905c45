#pragma once

#include <cstdint>
#include <string>

#include "platform/base/date_time.h"

namespace tresk::server {

class Call;
class ServerBuilder;

/// The word game: a saying to guess letter by letter, with vowels and consonants that the player
/// owns, for a jackpot that shrinks with each wrong letter. "GuessTheWord_GetStatus",
/// "GuessTheWord_NewWord", "GuessTheWord_SendChar" and "GuessTheWord_SendSolution", the quick
/// notification "WordGame", and the consonants that each online match pays.
void InstallGuessTheWord(ServerBuilder& server);

/// The words that a player has solved in the week that holds `moment`, from Monday at midnight
/// UTC: those solved in a later week, as before a clock that went back, are not counted.
int64_t SolvedWordsInWeek(Call& call, const std::string& userId, DateTime moment);

}  // namespace tresk::server
