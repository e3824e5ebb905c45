/*
 * Plays the word game through its calls: starting a word, sending letters and solutions, and
 * reading the status, the app's notification count and the minigames hub. The fixture replaces the
 * phrases with one saying per language, so every answer, mask and prize can be written out in
 * advance. Vowels, consonants and word tokens are balances that the calls spend, and coins or
 * tokens are what solved words pay. Later tests move the clock to reach video delays and week
 * boundaries, and the last one starts servers with phrases that must be rejected.
 */
#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

// These three are balance names, read and topped up through the same Balance and Give as coins and
// tokens.
constexpr char kVowel[] = "guessTheWord.vowel";
constexpr char kConsonant[] = "guessTheWord.consonant";
constexpr char kToken[] = "guessTheWord.newWordToken";

/// One saying of each language, so that every word is known: "chi cerca trova", "no pain, no gain".
constexpr char kPhrases[] = R"({"type": "guessTheWordPhrases", "serverOnly": true, "content": {
    "jackpot": 2000, "maxLettersPerLine": 12, "maxLines": 4,
    "it": [{"id": "it_1", "solution": "chi cerca trova", "display": "chi cerca trova",
            "definition": "Proverbio"}],
    "en": [{"id": "en_1", "solution": "no pain, no gain", "display": "No pain, no gain",
            "definition": "A saying"}]}})";

class WordGame : public ServerTest {
 public:
  // Configuration is written in the constructor, since SetUp starts the server. The cheap table is
  // for the test that plays online matches.
  WordGame() {
    server.WriteConfig("guess_the_word_phrases.json", kPhrases);
    server.WriteConfig("cheap.json", kCheapTable);
  }

  void SetUp() override {
    ServerTest::SetUp();
    anna = SignIn("anna");
  }

  // This and the helpers below fix the player to Anna. They hide the inherited functions of the
  // same names, which is why the calls inside need the ServerTest:: prefix.
  int64_t Balance(const std::string& currency) { return ServerTest::Balance(anna, currency); }
  void Give(const std::string& currency, int64_t amount) {
    ServerTest::Give(anna, currency, amount);
  }
  // With `force` false a word costs a token, or the current one is returned if still in play. With
  // `force` true the word in play is changed, or a finished one is followed by a word paid for
  // with a video.
  Json NewWord(bool force) {
    return Rpc(anna, "GuessTheWord_NewWord",
               Format(R"({{"force": {0}}})", force ? "true" : "false"))["status"];
  }
  Json Letter(const std::string& letter) {
    return Rpc(anna, "GuessTheWord_SendChar",
               Json::Object({{"selectedChar", letter}}).ToString())["status"];
  }
  Json Solution(const std::string& solution) {
    return Rpc(anna, "GuessTheWord_SendSolution",
               Json::Object({{"solution", solution}}).ToString())["status"];
  }
  // Sends the payload exactly as given and returns the status, which is how malformed and refused
  // requests are compared.
  int StatusOf(const std::string& id, const std::string& payload) {
    return ServerTest::StatusOf(anna->client->RpcAsync(anna->session, id, payload));
  }
  // Reads the count from the WordGame entry of OpenApp's answer. It stays -1 when there is no such
  // entry, so a missing entry is not taken for a count of 0.
  int64_t WordGameCount() {
    int64_t count = -1;
    const Json answer = Rpc(anna, "OpenApp", "{}");
    for (const Json& entry : answer["notificationsHooks"].Items()) {
      if (entry["type"].StringOr("") == "WordGame")
        count = entry["notification"]["count"].AsInt64();
    }
    return count;
  }

  Ref<TestUser> anna;
};
TRESK_OVER_BOTH_TRANSPORTS(WordGame);

TEST_P(WordGame, ATokenStartsAWordWhoseLettersStayHiddenAndAskingAgainChangesNothing) {
  EXPECT_EQ(Balance(kVowel), 5);
  EXPECT_EQ(Balance(kConsonant), 10);
  EXPECT_EQ(Balance(kToken), 1);
  // Before the first word the status is an empty object, not an error.
  EXPECT_EQ(Rpc(anna, "GuessTheWord_GetStatus")["status"], Json::Object());
  EXPECT_EQ(WordGameCount(), 0);

  const Json word = NewWord(false);
  EXPECT_EQ(Balance(kToken), 0);
  EXPECT_EQ(word["word"]["id"], Json("en_1"));
  EXPECT_EQ(word["word"]["solution"], Json(""));  // the answer never travels before the end
  // Only letters are masked; spaces and the comma show from the start.
  EXPECT_EQ(word["current"], Json("?? ????, ?? ????"));
  EXPECT_EQ(word["display"], Json("?? ????, ?? ????"));
  EXPECT_EQ(word["currentPrize"], Json::Parse(R"({"type": "Coins", "value": 2000})"));
  EXPECT_EQ(word["availableAttempts"], Json(3));
  EXPECT_EQ(word["complete"], Json(false));
  EXPECT_EQ(WordGameCount(), 1);

  // The balance is already 0, so this succeeds only because the word in play is returned without
  // asking for a token.
  EXPECT_EQ(NewWord(false), word);  // a repeat, free
  EXPECT_EQ(Rpc(anna, "GuessTheWord_GetStatus")["status"], word);
  EXPECT_EQ(Balance(kToken), 0);
}

TEST_P(WordGame, ARightLetterShowsEveryPlaceAndAWrongOneLowersTheJackpotEachPayingOnce) {
  NewWord(false);
  const Json right = Letter("n");
  EXPECT_EQ(right["current"], Json("n? ???n, n? ???n"));
  EXPECT_EQ(right["display"], Json("N? ???n, n? ???n"));
  // Zero-based positions in "no pain, no gain", counting spaces and the comma: n stands at 0, 6, 9
  // and 15. The one consonant spent below pays for all four.
  EXPECT_EQ(right["lastFoundedChars"], Json::Parse("[0, 6, 9, 15]"));
  EXPECT_EQ(right["selected"], Json::Parse(R"(["n"])"));
  EXPECT_EQ(Balance(kConsonant), 9);

  const Json wrong = Letter("E");  // read in lower case
  EXPECT_EQ(wrong["lastFoundedChars"], Json::Array());
  // A wrong letter takes 150 off the jackpot: 2000 - 150 = 1850.
  EXPECT_EQ(wrong["currentPrize"]["value"], Json(1850));
  EXPECT_EQ(Balance(kVowel), 4);

  // Played already, not a letter, or not paid for: refused, and nothing is spent.
  Give(kConsonant, -9);
  // 409 means a well-formed letter that cannot be played now; 400 means that the request holds no
  // single playable letter.
  for (const auto& [payload, status] :
       std::vector<std::pair<std::string, int>>{{R"({"selectedChar": "n"})", 409},
                                                {R"({"selectedChar": "e"})", 409},
                                                {R"({"selectedChar": "g"})", 409},
                                                {R"({"selectedChar": "ab"})", 400},
                                                {R"({"selectedChar": "?"})", 400},
                                                {R"({"selectedChar": "é"})", 400},
                                                {R"({"selectedChar": 7})", 400},
                                                {R"({})", 400}}) {
    EXPECT_EQ(StatusOf("GuessTheWord_SendChar", payload), status) << payload;
  }
  EXPECT_EQ(Balance(kVowel), 4);
  // Letters are listed in the order played and in lower case, the "E" included.
  EXPECT_EQ(Rpc(anna, "GuessTheWord_GetStatus")["status"]["selected"],
            Json::Parse(R"(["n", "e"])"));
}

TEST_P(WordGame, ARightSolutionPaysTheJackpotLessTheWrongLettersOnceAndShowsTheWhole) {
  NewWord(false);
  // Neither z nor u is in the saying, so the prize falls to 2000 - 2 * 150 = 1700.
  Letter("z");
  Letter("u");
  const int64_t coins = Balance("coins");
  const Json solved = Solution("no pain  no gain");  // a space for the comma: wrong
  // A wrong solution uses one of the three attempts but leaves the prize alone, as the 1700 paid
  // below shows.
  EXPECT_EQ(solved["availableAttempts"], Json(2));
  EXPECT_EQ(solved["complete"], Json(false));

  // Capitals do not matter in a solution, though the punctuation does.
  const Json won = Solution("NO PAIN, NO GAIN");
  EXPECT_EQ(won["complete"], Json(true));
  EXPECT_EQ(won["solved"], Json(true));
  EXPECT_EQ(won["current"], Json("no pain, no gain"));
  EXPECT_EQ(won["display"], Json("No pain, no gain"));
  // The solution is sent only now that the word is complete.
  EXPECT_EQ(won["word"]["solution"], Json("no pain, no gain"));
  EXPECT_EQ(Balance("coins"), coins + 1700);
  EXPECT_EQ(WordGameCount(), 0);

  // The word is over: nothing more is taken or paid.
  EXPECT_EQ(StatusOf("GuessTheWord_SendSolution", R"({"solution": "no pain, no gain"})"), 409);
  EXPECT_EQ(StatusOf("GuessTheWord_SendChar", R"({"selectedChar": "p"})"), 409);
  EXPECT_EQ(Balance("coins"), coins + 1700);
  EXPECT_EQ(StatusOf("GuessTheWord_NewWord", R"({"force": false})"), 409);  // no token left
  // The form of a request is checked before the state of the game: these give 400 although there
  // is no token left and the word is over.
  EXPECT_EQ(StatusOf("GuessTheWord_NewWord", R"({"force": "yes"})"), 400);
  EXPECT_EQ(StatusOf("GuessTheWord_SendSolution", R"({"solution": ""})"), 400);
  EXPECT_EQ(StatusOf("GuessTheWord_SendSolution", R"({"solution": 12})"), 400);
}

TEST_P(WordGame, ThreeWrongSolutionsLoseTheWordAndTheLastLetterFoundWinsIt) {
  NewWord(false);
  // Three wrong attempts complete the word unsolved, and the saying is then shown in full.
  for (int attempt = 0; attempt < 3; ++attempt) Solution("no gain no pain!");
  const Json lost = Rpc(anna, "GuessTheWord_GetStatus")["status"];
  EXPECT_EQ(lost["complete"], Json(true));
  EXPECT_EQ(lost["solved"], Json(false));
  EXPECT_EQ(lost["display"], Json("No pain, no gain"));

  Give(kToken, 1);
  Give(kVowel, 10);
  NewWord(false);
  const int64_t coins = Balance("coins");
  Json status;
  // These are the six different letters of the saying, so the last one, g, uncovers it all and
  // wins without a solution being sent. None is wrong, so the full 2000 is paid.
  for (const char* letter : {"n", "o", "p", "a", "i", "g"}) status = Letter(letter);
  EXPECT_EQ(status["complete"], Json(true));
  EXPECT_EQ(status["solved"], Json(true));
  EXPECT_EQ(Balance("coins"), coins + 2000);
}

TEST_P(WordGame, AWordInPlayChangesOnceAndAVideoPaysAWordOnceItsDelayHasPassed) {
  NewWord(false);
  // There is only one English saying, so the change shows in the reset count and not in the id.
  const Json changed = NewWord(true);
  EXPECT_EQ(changed["resetted"], Json(1));
  EXPECT_EQ(changed["currentPrize"]["value"], Json(2000));
  EXPECT_EQ(StatusOf("GuessTheWord_NewWord", R"({"force": true})"), 409);  // once a word

  for (int attempt = 0; attempt < 3; ++attempt) Solution("wrong");
  // The lost word is replaced with no token held. The new word has its own count of changes, back
  // at 0.
  const Json byVideo = NewWord(true);
  EXPECT_EQ(byVideo["complete"], Json(false));
  EXPECT_EQ(byVideo["resetted"], Json(0));
  EXPECT_EQ(Balance(kToken), 0);

  for (int attempt = 0; attempt < 3; ++attempt) Solution("wrong");
  EXPECT_EQ(StatusOf("GuessTheWord_NewWord", R"({"force": true})"), 409);  // the next video waits
  // Ten minutes are enough for the next video to be accepted.
  Clock::Jump(TimeSpan::FromMinutes(10));
  EXPECT_EQ(NewWord(true)["complete"], Json(false));
}

TEST_P(WordGame, AnItalianPlayerGetsAnItalianSaying) {
  // Set before the first word is asked for, since the language decides which list the saying comes
  // from.
  server.Run(anna->Id(), [&](Call& call) { Player(call).SetData("language", "it"); });
  const Json word = NewWord(false);
  EXPECT_EQ(word["word"]["id"], Json("it_1"));
  EXPECT_EQ(word["current"], Json("??? ????? ?????"));
}

TEST_P(WordGame, EveryOnlineMatchPaysAConsonantOnceWonOrLost) {
  for (const auto& [matchId, result] :
       std::vector<std::pair<std::string, int>>{{"m1", 1}, {"m2", 2}}) {
    // A negative outcome leaves the result out, which gives the request for StartMatch; 1 and 2
    // add a won or a lost score for EndMatch.
    const auto request = [&](int outcome) {
      Json match = Json::Object({{"matchConfigKey", "Cheap"}, {"matchId", matchId}});
      if (outcome >= 0) {
        match.Set("matchResult",
                  Json::Object({{"result", outcome},
                                {"teamId", 0},
                                {"matchScore",
                                 outcome == 1 ? Json::Array({11, 4}) : Json::Array({4, 11})}}));
      }
      return match.ToString();
    };
    ASSERT_EQ(Rpc(anna, "StartMatch", request(-1))["Confirm"], true);
    Rpc(anna, "EndMatch", request(result));
    Rpc(anna, "EndMatch", request(result));  // a repeat pays nothing
  }
  // Four EndMatch calls but two matches: 10 + 2 = 12.
  EXPECT_EQ(Balance(kConsonant), 12);
}

TEST_P(WordGame, TheHubCountsTheWeeksSolvedWordsAndTheFifthPaysItsTokensOnce) {
  Give(kToken, 6);
  const int64_t tokens = Balance("tokens");
  // Returns a null value when the hub has no cell for this game, which then fails the comparisons.
  const auto hub = [&] {
    const Json answer = Rpc(anna, "Minigames_GetStatus");
    for (const Json& cell : answer["status"].Items()) {
      if (cell["id"] == Json("guessTheWord")) return cell;
    }
    return Json();
  };
  // The fifth word pays 50 tokens and the sixth nothing, while the hub's count stops at its target
  // of 5.
  for (int word = 0; word < 6; ++word) {
    NewWord(false);
    Solution("no pain, no gain");
  }
  EXPECT_EQ(Balance("tokens"), tokens + 50);
  EXPECT_EQ(hub(), Json::Parse(R"({"id": "guessTheWord", "targetValue": 5, "currentValue": 5,
                                   "prizes": [{"type": "Tokens", "value": 50}]})"));
  Clock::Jump(TimeSpan::FromDays(7));
  EXPECT_EQ(hub()["currentValue"], Json(0));
}

/// Started on a Monday morning.
class WordGameWeeks : public WordGame {
 public:
  // The clock is set before the server setup and sign-in, so everything in the test begins in the
  // same week. From a Monday, one day back falls in the week before.
  void SetUp() override {
    Clock::SetUtcTicks(Utc("2025-03-10T10:00:00Z").Ticks());
    WordGame::SetUp();
  }
};
TRESK_OVER_BOTH_TRANSPORTS(WordGameWeeks);

// Around the end of a week, with the clock a day back and a week on: each week's fifth word pays
// its tokens once, and the words of one week do not count in another.
TEST_P(WordGameWeeks, EachWeeksFifthWordPaysOnceWhenTheClockGoesADayBackAndAWeekOn) {
  // With the token a new player has this makes 13, enough for the 4 + 1 + 1 + 5 + 1 = 12 words
  // below.
  Give(kToken, 12);
  const int64_t tokens = Balance("tokens");
  const auto solve = [&](int words) {
    for (int word = 0; word < words; ++word) {
      NewWord(false);
      Solution("no pain, no gain");
    }
  };
  solve(4);
  const auto dayBack = [] { Clock::SetUtcTicks(DateTime::UtcNow().AddDays(-1).Ticks()); };
  dayBack();  // Sunday, the week before
  // The fifth word in all, but the first of that earlier week, so it pays nothing.
  solve(1);
  EXPECT_EQ(Balance("tokens"), tokens) << "that week has one word solved";
  Clock::Jump(TimeSpan::FromDays(1));
  // Back on Monday, this joins the four solved there and makes five.
  solve(1);
  EXPECT_EQ(Balance("tokens"), tokens + 50) << "this week's fifth";
  Clock::Jump(TimeSpan::FromDays(7));
  solve(5);
  // A day back from the second Monday is the Sunday of the first week, which already has its five
  // words and its payment. The word solved there adds nothing, so the total stays at 2 * 50 = 100.
  dayBack();
  solve(1);
  EXPECT_EQ(Balance("tokens"), tokens + 100) << "once a week";
}

/// The shipped catalogue starts every server of the tests; these phrases keep one from starting.
class WordGamePhrases : public RuntimeTest {};

TEST_F(WordGamePhrases, APhraseThatABoardCannotShowOrAPlayerCannotTypeStopsTheServer) {
  // In turn: a single word of 26 letters, a saying of 52 characters, a "?", which is also the sign
  // for a hidden letter, a doubled space, a capital in the solution, an accented letter, and a
  // display one letter shorter than its solution.
  for (
      const char* phrase : {
          R"({"id": "a", "solution": "precipitevolissimevolmente", "display": "precipitevolissimevolmente"})",
          R"({"id": "b", "solution": "uno due tre quattro cinque sei sette otto nove dieci",
               "display": "uno due tre quattro cinque sei sette otto nove dieci"})",
          R"({"id": "c", "solution": "chi?", "display": "chi?"})",
          R"({"id": "d", "solution": "due  spazi", "display": "due  spazi"})",
          R"({"id": "e", "solution": "Maiuscola", "display": "Maiuscola"})",
          R"({"id": "f", "solution": "perché", "display": "perché"})",
          R"({"id": "g", "solution": "corta", "display": "cort"})",
      }) {
    // A new server for each phrase, as every one of them is expected to fail at Start.
    TestServer server(TransportKind::Direct);
    // The phrase goes into both languages, so neither list holds a valid saying. The doubled
    // braces are literal ones for Format.
    server.WriteConfig("guess_the_word_phrases.json",
                       Format(R"({{"type": "guessTheWordPhrases", "serverOnly": true, "content": {{
                                  "it": [{0}], "en": [{0}]}}}})",
                              phrase));
    EXPECT_ANY_THROW(server.Start()) << phrase;
  }
}

}  // namespace
}  // namespace tresk::server
