#include "server/minigames/guess_the_word.h"

#include <algorithm>

#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "server/core/server_builder.h"
#include "server/minigames/minigames.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace {

constexpr std::string_view kVowel = "guessTheWord.vowel";
constexpr std::string_view kConsonant = "guessTheWord.consonant";
constexpr std::string_view kToken = "guessTheWord.newWordToken";
constexpr std::string_view kNextVideoWord = "guessTheWord.nextVideoWord";
constexpr std::string_view kVowels = "aeiou";
constexpr char32_t kHidden = U'?';
constexpr size_t kMaxSolutionBytes = 400;

/// The published "guessTheWord", of which the server reads the rules of a word.
struct WordRules {
  void Fields(Archive& field) {
    field("attempts", attempts);
    field("consonantMatchPrize", consonantMatchPrize);
    field("prizeReduction", prizeReduction);
    field("resetCount", resetCount);
    field("storedWords", storedWords);
    field("weeklyGoal", weeklyGoal);
    field("weeklyPrize", weeklyPrize);
  }
  void Validate() const {
    if (attempts < 1) throw FormatError("A word needs an attempt");
    if (prizeReduction < 0 || consonantMatchPrize < 0 || resetCount < 0 || storedWords < 0)
      throw FormatError("The word game's rules cannot be negative");
  }

  int attempts = 3;
  int consonantMatchPrize = 1;
  double prizeReduction = 150;
  int resetCount = 1;
  int storedWords = 20;
  /// What the hub shows of the week: so many words solved, for so many tokens.
  int weeklyGoal = 5;
  int weeklyPrize = 50;
};

struct Phrase {
  void Fields(Archive& field) {
    field("id", id);
    field("solution", solution);
    field("display", display);
    field("definition", definition);
  }

  std::string id;
  /// Lower case and unaccented: what the letters and the typed solution are compared with.
  std::string solution;
  /// What the tiles show, place for place.
  std::string display;
  std::string definition;
};

/// The server-only "guessTheWordPhrases": the sayings of each language, and how a board lays them.
struct PhraseCatalogue {
  void Fields(Archive& field) {
    field("jackpot", jackpot);
    field("maxLettersPerLine", maxLettersPerLine);
    field("maxLines", maxLines);
    field("it", it);
    field("en", en);
  }
  void Validate() const {
    if (jackpot <= 0) throw FormatError("The word game needs a jackpot");
    if (it.IsEmpty() || en.IsEmpty()) throw FormatError("Each language needs its phrases");
    for (const auto* list : {&it, &en}) {
      for (const Phrase& phrase : *list) Check(phrase);
    }
  }
  /// A phrase that a board could not show, or a player could not type, stops the server.
  void Check(const Phrase& phrase) const {
    const auto fail = [&](std::string_view why) {
      throw FormatError(Format("The phrase {0} {1}", phrase.id, why));
    };
    if (phrase.id.empty()) fail("has no id");
    const std::u32string solution = ToCodePoints(phrase.solution);
    if (solution.size() != ToCodePoints(phrase.display).size()) fail("differs from its display");
    if (phrase.solution != ToLower(RemoveDiacritics(phrase.solution)))
      fail("is not in plain lower case");
    if (phrase.solution.find('?') != std::string::npos) fail("holds a question mark");
    if (phrase.solution.find("  ") != std::string::npos || Trim(phrase.solution) != phrase.solution)
      fail("has a space too many");
    if (std::none_of(solution.begin(), solution.end(),
                     [](char32_t c) { return c >= U'a' && c <= U'z'; }))
      fail("has no letter");
    // The board's rows, filled as it fills them.
    int lines = 0;
    int used = 0;
    for (const auto& word : Split(phrase.solution, ' ')) {
      const int length = static_cast<int>(ToCodePoints(word).size());
      if (length > maxLettersPerLine) fail("has a word longer than a row");
      if (lines == 0 || used + 1 + length > maxLettersPerLine) {
        ++lines;
        used = length;
      } else {
        used += 1 + length;
      }
    }
    if (lines > maxLines) fail("needs more rows than a board has");
  }

  const List<Phrase>& Of(std::string_view language) const { return language == "it" ? it : en; }

  int jackpot = 2000;
  int maxLettersPerLine = 12;
  int maxLines = 4;
  List<Phrase> it;
  List<Phrase> en;
};

/// The delay between two videos, from the rewarded videos' own configuration.
struct VideoDelay {
  void Fields(Archive& field) { field("delayMinutes", delayMinutes); }
  int delayMinutes = 10;
};

/// The player's present word, as the table keeps it.
struct WordState {
  std::string wordId;
  std::string language;
  std::u32string current;
  std::string selected;
  List<int> lastFound;
  int64_t prize = 0;
  int attempts = 0;
  bool complete = false;
  bool solved = false;
  int resetted = 0;
  DateTime since;
};

bool IsVowel(char32_t letter) {
  return kVowels.find(static_cast<char>(letter)) != std::string_view::npos;
}

Optional<WordState> Load(Call& call, const std::string& userId) {
  const auto row = call.Db().QueryRow(
      "SELECT word_id, language, current, selected, last_found, prize, attempts, complete, "
      "solved, resetted, since FROM guess_the_word WHERE user_id = ?",
      userId);
  if (!row) return {};
  return WordState{.wordId = (*row)[0].Text(),
                   .language = (*row)[1].Text(),
                   .current = ToCodePoints((*row)[2].Text()),
                   .selected = (*row)[3].Text(),
                   .lastFound = FromJson<List<int>>((*row)[4].Text()),
                   .prize = (*row)[5].Int(),
                   .attempts = static_cast<int>((*row)[6].Int()),
                   .complete = (*row)[7].Int() != 0,
                   .solved = (*row)[8].Int() != 0,
                   .resetted = static_cast<int>((*row)[9].Int()),
                   .since = DateTime::Parse((*row)[10].Text(), DateStyle::RoundtripKind)};
}

void Save(Call& call, const WordState& state) {
  call.Db().Execute(
      "INSERT INTO guess_the_word(user_id, word_id, language, current, selected, last_found, "
      "prize, attempts, complete, solved, resetted, since) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
      "?) ON CONFLICT(user_id) DO UPDATE SET word_id = excluded.word_id, language = "
      "excluded.language, current = excluded.current, selected = excluded.selected, last_found = "
      "excluded.last_found, prize = excluded.prize, attempts = excluded.attempts, complete = "
      "excluded.complete, solved = excluded.solved, resetted = excluded.resetted, since = "
      "excluded.since",
      call.UserId(), state.wordId, state.language, ToUtf8(state.current), state.selected,
      ToJson(state.lastFound), state.prize, state.attempts, state.complete ? 1 : 0,
      state.solved ? 1 : 0, state.resetted, state.since.ToString("O"));
}

/// The phrase of a state; an empty id when the catalogue has lost it since.
Phrase PhraseOf(Call& call, const WordState& state) {
  return call.Config<PhraseCatalogue>()
      .Of(state.language)
      .FirstOrDefault([&](const Phrase& phrase) { return phrase.id == state.wordId; });
}

int Difficulty(const Phrase& phrase) {
  std::string letters;
  for (const char32_t c : ToCodePoints(phrase.solution)) {
    if (c >= U'a' && c <= U'z' && letters.find(static_cast<char>(c)) == std::string::npos)
      letters += static_cast<char>(c);
  }
  return static_cast<int>(letters.size());
}

/// `WordGameData`. Until the word is over, the client learns no letter that it has not found:
/// `display` hides the same places as `current`, and the solution stays empty.
Json ToClient(const WordState& state, const Phrase& phrase) {
  const std::u32string full = ToCodePoints(phrase.display);
  std::u32string display = full;
  for (size_t i = 0; i < display.size() && i < state.current.size(); ++i) {
    if (!state.complete && state.current[i] == kHidden) display[i] = kHidden;
  }
  Json selected = Json::Array();
  for (const char letter : state.selected) selected.Add(std::string(1, letter));
  return Json::Object(
      {{"word", Json::Object({{"id", phrase.id},
                              {"solution", state.complete ? phrase.solution : std::string()},
                              {"definition", phrase.definition},
                              {"difficulty", Difficulty(phrase)}})},
       {"current", ToUtf8(state.current)},
       {"display", ToUtf8(display)},
       {"selected", selected},
       {"lastFoundedChars", ToJsonValue(state.lastFound)},
       {"currentPrize", Json::Object({{"type", "Coins"}, {"value", state.prize}})},
       {"availableAttempts", state.attempts},
       {"complete", state.complete},
       {"resetted", state.resetted},
       {"solved", state.solved},
       {"newWord", false},
       {"newWordDate", state.since.ToString("O")}});
}

Json Status(Call& call, const Optional<WordState>& state) {
  if (!state) return Json::Object();
  const auto phrase = PhraseOf(call, *state);
  if (!phrase.id.empty()) return ToClient(*state, phrase);
  return Json::Object();
}

/// A phrase of the player's language that none of the last words served repeats.
Phrase Draw(Call& call, const std::string& language, const std::string& exceptId) {
  const auto& phrases = call.Config<PhraseCatalogue>().Of(language);
  const int stored = call.Config<WordRules>().storedWords;
  List<std::string> recent;
  for (const auto& row : call.Db().Query(
           "SELECT word_id FROM guess_the_word_history WHERE user_id = ? ORDER BY served_at DESC, "
           "rowid DESC LIMIT ?",
           call.UserId(), stored)) {
    recent.Add(row[0].Text());
  }
  List<Phrase> fresh = phrases.Where(
      [&](const Phrase& phrase) { return phrase.id != exceptId && !recent.Contains(phrase.id); });
  if (fresh.IsEmpty()) {
    fresh = phrases.Where([&](const Phrase& phrase) { return phrase.id != exceptId; });
  }
  if (fresh.IsEmpty()) fresh = phrases;
  return Random::Shared().Pick(fresh);
}

WordState Begin(Call& call, int resetted, const std::string& exceptId) {
  const Player player(call);
  const std::string language = player.Data("language") == "it" ? "it" : "en";
  const Phrase phrase = Draw(call, language, exceptId);
  std::u32string current = ToCodePoints(phrase.solution);
  for (char32_t& c : current) {
    if (c >= U'a' && c <= U'z') c = kHidden;
  }
  call.Db().Execute(
      "INSERT INTO guess_the_word_history(user_id, word_id, served_at) VALUES(?, ?, ?)",
      call.UserId(), phrase.id, call.Now().ToUnixSeconds());
  return WordState{.wordId = phrase.id,
                   .language = language,
                   .current = current,
                   .prize = call.Config<PhraseCatalogue>().jackpot,
                   .attempts = call.Config<WordRules>().attempts,
                   .resetted = resetted,
                   .since = call.Now()};
}

/// The start of the week, Monday at midnight UTC, of which the hub counts the words solved.
DateTime WeekStart(DateTime now) {
  const int sinceMonday = (static_cast<int>(now.DayOfWeek()) + 6) % 7;
  return now.Date().AddDays(-sinceMonday);
}

/// Pays the jackpot of a solved word, once: the word is over from then on. The week's goal pays
/// its prize with the word that reaches it.
void Solve(Call& call, WordState& state, const Phrase& phrase) {
  state.current = ToCodePoints(phrase.solution);
  state.complete = true;
  state.solved = true;
  if (state.prize > 0) Player(call).Add("coins", state.prize);
  // The word in play is the one served last, whatever the clock said when the others were.
  call.Db().Execute(
      "UPDATE guess_the_word_history SET solved_at = ? WHERE rowid = (SELECT rowid FROM "
      "guess_the_word_history WHERE user_id = ? AND word_id = ? ORDER BY rowid DESC LIMIT 1)",
      call.Now().ToUnixSeconds(), call.UserId(), state.wordId);
  const auto& rules = call.Config<WordRules>();
  if (SolvedWordsInWeek(call, call.UserId(), call.Now()) == rules.weeklyGoal)
    Player(call).Add("tokens", rules.weeklyPrize);
}

Json Answer(Call& call, const WordState& state, const Phrase& phrase) {
  return Json::Object(
      {{"status", ToClient(state, phrase)}, {"userTransaction", Player(call).Transaction()}});
}

/// The word in play and its phrase; refused when there is none.
std::pair<WordState, Phrase> InPlay(Call& call) {
  auto state = Load(call, call.UserId());
  if (!state || state->complete) throw Conflict("No word is in play");
  auto phrase = PhraseOf(call, *state);
  if (phrase.id.empty()) throw Conflict("The word in play is no longer served");
  return {*state, phrase};
}

Json GetStatus(Call& call) {
  return Json::Object({{"status", Status(call, Load(call, call.UserId()))}});
}

/// Without `force`, a new word costs a token once the last one is over, and the word in play is
/// answered again as it stands. With it, the word in play is changed, as often as the rules let
/// it; a word that is over is followed by one that a video pays, once a video's delay.
Json NewWord(Call& call, const Json& request) {
  const Json& forceValue = request["force"];
  if (!forceValue.IsNull() && !forceValue.IsBool()) throw BadRequest("force is true or false");
  const bool force = forceValue.BoolOr(false);
  Player player(call);
  const auto state = Load(call, call.UserId());
  const bool inPlay = state && !state->complete && !PhraseOf(call, *state).id.empty();
  const std::string lastId = state ? state->wordId : std::string();
  WordState next;
  if (inPlay && !force) {
    return Answer(call, *state, PhraseOf(call, *state));
  } else if (inPlay) {
    if (state->resetted >= call.Config<WordRules>().resetCount)
      throw Conflict("The word cannot be changed again");
    next = Begin(call, state->resetted + 1, lastId);
  } else {
    const DateTime due = DateTime::TryParse(player.Data(kNextVideoWord), DateStyle::AssumeUniversal)
                             .ValueOr(DateTime::MinValue());
    if (force && call.Now() >= due) {
      player.SetData(kNextVideoWord,
                     call.Now().AddMinutes(call.Config<VideoDelay>().delayMinutes).ToString("O"));
    } else if (player.CanAfford(kToken, 1)) {
      player.Add(kToken, -1);
    } else {
      throw Conflict("A new word needs a token");
    }
    next = Begin(call, 0, lastId);
  }
  Save(call, next);
  PushQuickNotifications(call);
  return Answer(call, next, PhraseOf(call, next));
}

/// One letter, paid with a vowel or a consonant: it shows every place it holds, or else lowers the
/// jackpot. A letter played already is refused and costs nothing, so a repeat pays once.
Json SendChar(Call& call, const Json& request) {
  const std::string text = request["selectedChar"].StringOr("");
  const std::u32string letters = ToCodePoints(ToLower(text));
  if (letters.size() != 1 || letters[0] < U'a' || letters[0] > U'z')
    throw BadRequest("selectedChar is one letter from a to z");
  const char32_t letter = letters[0];
  auto [state, phrase] = InPlay(call);
  if (state.selected.find(static_cast<char>(letter)) != std::string::npos)
    throw Conflict("The letter was played already");
  Player player(call);
  const std::string_view currency = IsVowel(letter) ? kVowel : kConsonant;
  if (!player.CanAfford(currency, 1)) throw Conflict("No letter of that kind is left");
  player.Add(currency, -1);
  state.selected += static_cast<char>(letter);
  state.lastFound.Clear();
  const std::u32string solution = ToCodePoints(phrase.solution);
  for (size_t i = 0; i < solution.size() && i < state.current.size(); ++i) {
    if (solution[i] == letter && state.current[i] == kHidden) {
      state.current[i] = letter;
      state.lastFound.Add(static_cast<int>(i));
    }
  }
  if (state.lastFound.IsEmpty()) {
    const int64_t reduction = RoundToInt64(call.Config<WordRules>().prizeReduction);
    state.prize = std::max<int64_t>(0, state.prize - reduction);
  }
  if (state.current.find(kHidden) == std::u32string::npos) Solve(call, state, phrase);
  Save(call, state);
  if (state.complete) PushQuickNotifications(call);
  return Answer(call, state, phrase);
}

/// Each place of a solution must hold the phrase's letter, in any case, or the tile's own.
bool Matches(const std::u32string& typed, const Phrase& phrase) {
  const std::u32string solution = ToCodePoints(phrase.solution);
  const std::u32string display = ToCodePoints(ToLower(phrase.display));
  if (typed.size() != solution.size()) return false;
  for (size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] != solution[i] && typed[i] != display[i]) return false;
  }
  return true;
}

/// The whole phrase: right pays the jackpot; wrong takes an attempt, and the last one ends the
/// word.
Json SendSolution(Call& call, const Json& request) {
  const std::string text = request["solution"].StringOr("");
  if (text.empty() || text.size() > kMaxSolutionBytes || !IsValidUtf8(text))
    throw BadRequest("solution is the phrase as typed");
  auto [state, phrase] = InPlay(call);
  state.lastFound.Clear();
  if (Matches(ToCodePoints(ToLower(text)), phrase)) {
    Solve(call, state, phrase);
  } else {
    state.attempts = std::max(0, state.attempts - 1);
    if (state.attempts == 0) {
      // The word is lost, and nothing of it is kept from the player any longer.
      state.complete = true;
      state.current = ToCodePoints(phrase.solution);
    }
  }
  Save(call, state);
  if (state.complete) PushQuickNotifications(call);
  return Answer(call, state, phrase);
}

/// The quick notification "WordGame": one while a word is in play, since it was given.
Json Hook(Call& call, const std::string& userId) {
  const auto state = Load(call, userId);
  if (!state || state->complete) return QuickNotificationSince("WordGame", {});
  return QuickNotificationSince("WordGame", state->since);
}

/// The hub's cell: the words solved since Monday, towards the week's goal.
Json HubStatus(Call& call) {
  const auto& rules = call.Config<WordRules>();
  return MinigameStatusJson(
      "guessTheWord", rules.weeklyGoal,
      std::min<int64_t>(rules.weeklyGoal, SolvedWordsInWeek(call, call.UserId(), call.Now())),
      Json::Array({Json::Object({{"type", "Tokens"}, {"value", rules.weeklyPrize}})}));
}

/// Every online match, won or lost, pays its consonants.
void PayConsonants(Call& call, const MatchReport& match, Json&) {
  if (match.stakes.isTraining || match.outcome == MatchOutcome::Unfinished) return;
  const int prize = call.Config<WordRules>().consonantMatchPrize;
  if (prize > 0) Player(call).Add(kConsonant, prize);
}

}  // namespace

int64_t SolvedWordsInWeek(Call& call, const std::string& userId, DateTime moment) {
  const DateTime monday = WeekStart(moment);
  return call.Db()
      .QueryValue(
          "SELECT COUNT(*) FROM guess_the_word_history WHERE user_id = ? AND solved_at >= ? AND "
          "solved_at < ?",
          userId, monday.ToUnixSeconds(), monday.AddDays(7).ToUnixSeconds())
      .Int();
}

void InstallGuessTheWord(ServerBuilder& server) {
  server.Config<WordRules>("guessTheWord");
  server.Config<PhraseCatalogue>("guessTheWordPhrases");
  server.Config<VideoDelay>("rewardedVideos");
  server.Schema("guess_the_word", {R"(
    CREATE TABLE guess_the_word(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      word_id TEXT NOT NULL,
      language TEXT NOT NULL,
      current TEXT NOT NULL,
      selected TEXT NOT NULL,
      last_found TEXT NOT NULL,
      prize INTEGER NOT NULL,
      attempts INTEGER NOT NULL,
      complete INTEGER NOT NULL,
      solved INTEGER NOT NULL,
      resetted INTEGER NOT NULL,
      since TEXT NOT NULL);
    CREATE TABLE guess_the_word_history(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      word_id TEXT NOT NULL,
      served_at INTEGER NOT NULL,
      solved_at INTEGER);
    CREATE INDEX guess_the_word_history_user ON guess_the_word_history(user_id, served_at);
  )"});
  server.Rpc("GuessTheWord_GetStatus", GetStatus);
  server.Rpc("GuessTheWord_NewWord", NewWord);
  server.Rpc("GuessTheWord_SendChar", SendChar);
  server.Rpc("GuessTheWord_SendSolution", SendSolution);
  server.Use<QuickNotifications>().makers.push_back(Hook);
  server.Use<MatchHooks>().ended.push_back(PayConsonants);
  server.Use<MinigameStatuses>().makers.Add("guessTheWord", HubStatus);
}

}  // namespace tresk::server
