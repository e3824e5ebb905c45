#include <string>
#include <utility>

#include "platform/base/files.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"

namespace tresk {
namespace {

/// One saying, so that every word is known.
constexpr char kPhrases[] = R"({"type": "guessTheWordPhrases", "serverOnly": true, "content": {
    "jackpot": 2000, "maxLettersPerLine": 12, "maxLines": 4,
    "it": [{"id": "it_1", "solution": "chi cerca trova", "display": "chi cerca trova",
            "definition": "Proverbio"}],
    "en": [{"id": "en_1", "solution": "a clean sweep", "display": "a clean sweep",
            "definition": "At the card table"}]}})";

/// A saying of four lines, that fills the board's room on a phone.
constexpr char kLongPhrases[] = R"({"type": "guessTheWordPhrases", "serverOnly": true, "content": {
    "jackpot": 2000, "maxLettersPerLine": 12, "maxLines": 4,
    "it": [{"id": "it_1", "solution": "chi cerca trova", "display": "chi cerca trova",
            "definition": "Proverbio"}],
    "en": [{"id": "en_1", "solution": "a bird in the hand is worth two in the bush",
            "display": "a bird in the hand is worth two in the bush",
            "definition": "At the card table"}]}})";

int64_t Number(Player& player, const std::string& name) {
  return ParseInt64(Replace(player.Text(name), ",", ""));
}

std::string Key(const std::string& letter, const std::string& keyboard = "Body/Keyboard") {
  const std::string upper = ToUpper(letter);
  for (const char* row : {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"}) {
    if (std::string_view(row).find(upper) != std::string_view::npos) {
      return Format("{0}/Row{1}/Key{2}", keyboard, std::string(1, row[0]), upper);
    }
  }
  return upper;
}

/// A newcomer with two vowels, ten consonants and a free new word, and a Table_1 that is over in
/// one hand.
class WordGame : public testing::Test {
 public:
  /// A `weeklyGoal` of so many words solved in a week, in place of the published one.
  explicit WordGame(std::string size = "720x1280", int weeklyGoal = 0, std::string language = "en",
                    const char* phrases = kPhrases)
      : anna({.language = std::move(language),
              .size = std::move(size),
              .server = server.Address()}) {
    server.Kill();
    server.WriteConfig("guess_the_word_phrases.json", phrases);
    if (weeklyGoal > 0) {
      Json rules = Json::Parse(ReadFile(JoinPath(
          ExecutableDirectory(), "../assets/server/config/minigames/guess_the_word.json")));
      Json content = rules["content"];
      content.Set("weeklyGoal", weeklyGoal);
      rules.Set("content", content);
      server.WriteConfig("guess_the_word.json", rules.ToString());
    }
    server.WriteConfig("new_player.json", NewPlayerWith(R"("guessTheWord.vowel": 2)"));
    server.WriteTable("Table_1", {R"({"points": 1})"});
    server.Start();
    anna.StartAtHome();
  }

  /// From home, through the minigames' hub.
  void OpenWordGame() {
    OpenTheMinigamesHub(anna);
    anna.Tap("guessTheWord/Column/Play");
    anna.WaitFor("WordGamePanel");
    anna.Step(3);
  }
  /// Types the whole phrase in the answer's popup and confirms it.
  void Answer(const std::string& letters) {
    anna.Tap("Buttons/Answer");
    anna.WaitFor("WordGameAnsweringPopup");
    anna.Step(1);
    for (const char letter : letters) anna.Tap(Key(std::string(1, letter), "AnswerKeyboard"));
    anna.Tap("Buttons/Confirm");
  }
  /// From the new phrase's popup, the video that deals the next word, which begins.
  void WatchTheNextWordsVideo() {
    anna.Tap("WatchVideo");
    anna.WaitFor("NewWordVideoReward");
    anna.Step(1);
    anna.Tap("NewWordVideoReward/Card/Body/Watch");
    anna.WaitFor("AdScreen");
  }
  /// Solves the one saying, then closes the video that the new phrase's popup offers before it
  /// has played to its end.
  void SolveAndLeaveTheNextWordsVideoBeforeItsEnd() {
    Answer("acleansweep");
    anna.WaitFor("NewPhrasePopup");
    anna.Step(1);
    WatchTheNextWordsVideo();
    anna.Step(1);
    anna.Tap("AdClose");
  }
  /// Taps the key at every frame that it can be tapped, for so many frames.
  void TapEveryFrame(const std::string& letter, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      anna.Try("tap-now " + Key(letter));
      anna.Do("frame");
    }
  }
  void Play(const std::string& letter) {
    anna.Tap(Key(letter));
    anna.Step(3);
  }
  /// A balance of the top bar, read at home.
  int64_t AtHome(const std::string& balance) {
    anna.Do("open New Home");
    anna.WaitFor("New Home");
    anna.Step(3);
    return Number(anna, balance);
  }
  Json Status() {
    return Json::Parse(anna.Do(R"(call GuessTheWord_GetStatus "")")["answer"].AsString())["status"];
  }

  ServerProcess server;
  Player anna;
};

/// One whose first word solved reaches the week's goal.
class WordGameWithAGoalOfOneWord : public WordGame {
 public:
  WordGameWithAGoalOfOneWord() : WordGame("720x1280", 1) {}
};

/// On a tall screen, where the keyboard and its buttons stand well above the bottom.
class WordGameOnATallScreen : public WordGame {
 public:
  WordGameOnATallScreen() : WordGame("1080x2400") {}
};

TEST_F(WordGame, AMatchPaysAConsonantAndASolvedSayingPaysItsJackpotOnceThenAVideoDealsTheNext) {
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
  anna.Do("hand");
  anna.Step(3);
  EXPECT_TRUE(anna.Sees("OtherCurrencies/Consonants")) << "the end shows the match's consonant";
  EXPECT_EQ(anna.Text("OtherCurrencies/Consonants"), "+1");
  anna.Tap("Choices/Leave");
  anna.WaitFor("ChooseTablePanel");
  anna.Back();
  anna.WaitFor("New Home");

  // The free new word starts at once.
  const int64_t tokens = Number(anna, "Tokens");
  const int64_t coins = Number(anna, "Coins");
  OpenWordGame();
  EXPECT_EQ(Status()["word"]["id"], Json("en_1"));
  EXPECT_EQ(anna.Text("Balances/Consonants/Value"), "11");
  EXPECT_EQ(Number(anna, "Jackpot/Prize/Value"), 2000);

  Play("c");  // right: its one place shows
  EXPECT_EQ(Status()["current"], Json("? c???? ?????"));
  EXPECT_EQ(anna.Text("Balances/Consonants/Value"), "10");
  Play("o");  // wrong: the jackpot shrinks
  EXPECT_EQ(Number(anna, "Jackpot/Prize/Value"), 1850);
  Play("a");  // the last vowel
  EXPECT_EQ(anna.Text("Balances/Vowels/Value"), "0");

  anna.Tap(Key("e"));  // none left: the offer, and nothing is sent
  anna.WaitFor("WordGameVowelsPopup");
  anna.Step(1);
  anna.Tap("Pack1/Line/Buy");
  anna.WaitUntilGone("WordGameVowelsPopup");
  anna.Step(2);
  EXPECT_EQ(anna.Text("Balances/Vowels/Value"), "5");

  Play("l");  // a third right letter: the hint to type the whole phrase
  EXPECT_TRUE(anna.Sees("AnswerBalloon"));

  anna.Tap("Buttons/Answer");
  anna.WaitFor("WordGameAnsweringPopup");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("Buttons/Confirm"));
  // One keyboard at a time: the panel's own, and its buttons, are out of sight while the popup's
  // types, also where a tall screen leaves them clear of the popup's card.
  EXPECT_FALSE(anna.Sees("Body/Keyboard"));
  EXPECT_FALSE(anna.Sees("Buttons/ChangeWord"));
  EXPECT_FALSE(anna.Sees("AnswerBalloon")) << "Solve tapped is what the hint asked for";
  // The row of ten keys stays on the card's paper.
  const Json card = anna.Where("WordGameAnsweringPopup/Screen/Card");
  const Json first = anna.Where("AnswerKeyboard/RowQ/KeyQ");
  const Json last = anna.Where("AnswerKeyboard/RowQ/KeyP");
  EXPECT_GE(first[0].AsDouble() - card[0].AsDouble(), 32) << first.ToString() << card.ToString();
  EXPECT_GE(card[0].AsDouble() + card[2].AsDouble() - last[0].AsDouble() - last[2].AsDouble(), 32)
      << last.ToString() << card.ToString();
  for (const char letter : std::string("enswee"))
    anna.Tap(Key(std::string(1, letter), "AnswerKeyboard"));
  EXPECT_FALSE(anna.Sees("Buttons/Confirm")) << "a letter is still missing";
  anna.Tap(Key("p", "AnswerKeyboard"));
  const Json played = anna.Where("Board/Lines");
  anna.Tap("Buttons/Confirm");
  anna.WaitFor("NewPhrasePopup");
  anna.Step(4);
  EXPECT_EQ(Status()["solved"], Json(true));
  EXPECT_EQ(anna.Where("Board/Lines").ToString(), played.ToString())
      << "the phrase stays where it was played";
  EXPECT_FALSE(anna.Sees("AnswerBalloon")) << "the hint goes with the word";
  EXPECT_FALSE(anna.Sees("Buttons/ChangeWord"))
      << "a word that is over is not changed: the next comes from the popup";

  // No token left: the video deals the next saying.
  WatchTheNextWordsVideo();
  anna.WaitUntilGone("AdScreen");
  anna.Step(4);
  EXPECT_TRUE(anna.Sees("Body/Keyboard")) << "the panel's keyboard is back for the next saying";
  EXPECT_TRUE(anna.Sees("Buttons/ChangeWord")) << "and the next saying may be changed";
  const Json next = Status();
  EXPECT_EQ(next["complete"], Json(false));
  EXPECT_EQ(next["current"], Json("? ????? ?????"));
  EXPECT_EQ(next["currentPrize"]["value"], Json(2000));
  EXPECT_EQ(AtHome("Coins"), coins + 1850) << "the jackpot less one wrong letter, once";
  EXPECT_EQ(Number(anna, "Tokens"), tokens - 5) << "the vowels' pack";
}

// A solved word says what it won before the next phrase is offered: its jackpot, and the tokens
// of the week's goal that it reached, which then fly to their balances over the offer.
TEST_F(WordGameWithAGoalOfOneWord, ASolvedWordTellsItsJackpotAndTheWeeksGoalBeforeTheNextOffer) {
  const int64_t tokens = Number(anna, "Tokens");
  const int64_t coins = Number(anna, "Coins");
  OpenWordGame();
  Answer("acleansweep");
  anna.Step(1.2);  // the answer's least wait, and the first tiles turning
  ASSERT_TRUE(anna.Sees("Outcome/Card")) << "the win is told";
  EXPECT_FALSE(anna.Sees("WordGameAnsweringPopup")) << "in the answer's place";
  EXPECT_FALSE(anna.Sees("NewPhrasePopup")) << "before the next phrase is offered";
  EXPECT_EQ(anna.Text("Outcome/Card/Title"), "You guessed it!");
  EXPECT_EQ(anna.Text("Outcome/Card/Jackpot/Coins"), "+2,000");
  EXPECT_TRUE(anna.Sees("Outcome/Card/Weekly/Tokens"));
  EXPECT_EQ(anna.Text("Outcome/Card/Weekly/Tokens"), "+50");
  anna.WaitFor("NewPhrasePopup");
  EXPECT_FALSE(anna.Sees("Outcome/Card")) << "the offer takes its place";
  anna.WaitFor("Tokens");  // the balances come in over the offer for the gains
  anna.Step(4);
  EXPECT_EQ(AtHome("Tokens"), tokens + 50) << "the week's goal, once";
  EXPECT_EQ(Number(anna, "Coins"), coins + 2000);
}

// A video left before its end asks for no word: the finished word stays, with its offer.
TEST_F(WordGame, AVideoLeftBeforeItsEndGivesNoNewWord) {
  OpenWordGame();
  SolveAndLeaveTheNextWordsVideoBeforeItsEnd();
  anna.WaitUntilGone("AdScreen");
  anna.Step(4);
  const Json status = Status();
  EXPECT_EQ(status["complete"], Json(true)) << status.ToString();
  EXPECT_EQ(status["word"]["id"], Json("en_1"));
  EXPECT_TRUE(anna.Sees("NewPhrasePopup")) << "the next phrase is offered again";
}

// The server pays a word for a video once a video's delay after the last: until then the next
// phrase is offered for tokens only, and after it by video again.
TEST_F(WordGame, AVideoIsOfferedForTheNextWordOnlyOnceAVideosDelayIsOver) {
  OpenWordGame();  // the free word
  Answer("acleansweep");
  anna.WaitFor("NewPhrasePopup");
  anna.Step(1);
  WatchTheNextWordsVideo();
  anna.WaitUntilGone("AdScreen");
  anna.Step(4);
  ASSERT_EQ(Status()["complete"], Json(false)) << "the video's word";
  Answer("acleansweep");
  anna.WaitFor("NewPhrasePopup");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("WithoutToken/Buttons/BuyNewWord"));
  EXPECT_FALSE(anna.Sees("WithoutToken/Buttons/WatchVideo")) << "the server would refuse it";
  EXPECT_FALSE(anna.Sees("Words/Buy")) << "its words offer no video either";
  EXPECT_EQ(anna.Text("Words/BuyOnly"), "Get a new phrase with tokens.");

  anna.Skip(TimeSpan::FromMinutes(10));
  anna.Do("open New Home");
  anna.WaitFor("New Home");
  OpenWordGame();
  anna.WaitFor("NewPhrasePopup");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("WithoutToken/Buttons/WatchVideo"));
  EXPECT_EQ(anna.Text("Words/Buy"), "Get a new phrase with tokens, or watch a video.");
  EXPECT_FALSE(anna.Sees("Words/BuyOnly"));
}

// The hint to solve covers no key of the keyboard, nor a tile of the phrase, nor takes a tap meant
// for a key, on a phone, a tall phone or a tablet, in either language, also where a saying of four
// lines fills the board's room.
struct HintScreen {
  const char* size;
  const char* language;
  bool fourLines = false;
};

class WordGameOnEachScreen : public WordGame, public testing::WithParamInterface<HintScreen> {
 public:
  WordGameOnEachScreen()
      : WordGame(GetParam().size, 0, GetParam().language,
                 GetParam().fourLines ? kLongPhrases : kPhrases) {}
};

TEST_P(WordGameOnEachScreen, TheHintToSolveLeavesTheKeysAndThePhraseInSightAndReach) {
  const bool english = std::string_view(GetParam().language) == "en";
  OpenWordGame();
  const char* right = !english ? "car" : GetParam().fourLines ? "bah" : "cal";
  for (const char* letter = right; *letter; ++letter) Play(std::string(1, *letter));
  ASSERT_TRUE(anna.Sees("AnswerBalloon")) << "after three right letters";
  anna.Step(0.5);
  const Json balloon = anna.Where("AnswerBalloon");
  for (const char* row : {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"}) {
    for (const char* key = row; *key; ++key) {
      const Json rect = anna.Where(Key(std::string(1, *key)));
      EXPECT_FALSE(Overlap(balloon, rect))
          << *key << " " << rect.ToString() << " under " << balloon.ToString();
    }
  }
  EXPECT_FALSE(Overlap(balloon, anna.Where("Buttons/Answer"))) << balloon.ToString();
  EXPECT_FALSE(Overlap(balloon, anna.Where("Board/Lines"))) << balloon.ToString();
  EXPECT_FALSE(Overlap(balloon, anna.Where("Balances/Consonants"))) << balloon.ToString();
  if (!GetParam().fourLines) {
    EXPECT_FALSE(Overlap(balloon, anna.Where("Jackpot")))
        << "a phrase of two lines leaves the hint its room above the keys: " << balloon.ToString();
  }
  // A wrong consonant, tapped while the hint shows, is played: it costs a consonant.
  const int64_t consonants = Number(anna, "Balances/Consonants/Value");
  Play(english ? "v" : "z");
  EXPECT_EQ(Number(anna, "Balances/Consonants/Value"), consonants - 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WordGameOnEachScreen,
                         testing::Values(HintScreen{"450x800", "en"}, HintScreen{"450x800", "it"},
                                         HintScreen{"768x1024", "en"}, HintScreen{"768x1024", "it"},
                                         HintScreen{"1080x2400", "en"},
                                         HintScreen{"1080x2400", "it"},
                                         HintScreen{"450x800", "en", true},
                                         HintScreen{"1080x2400", "en", true}));

// A tall screen is used whole: the keyboard and its buttons keep to the bottom, and the hint with
// the phrase stands in the middle of the room between the jackpot and the keyboard.
TEST_F(WordGameOnATallScreen, TheKeyboardKeepsToTheBottomAndThePhraseToTheMiddle) {
  OpenWordGame();
  const Json body = anna.Where("WordGamePanel/Screen/Body");
  const Json top = anna.Where("Body/Top");
  const Json keyboard = anna.Where("Body/Keyboard");
  const Json buttons = anna.Where("Body/Buttons");
  const Json hint = anna.Where("Phrase/Hint");
  const Json lines = anna.Where("Board/Lines");
  const auto bottom = [](const Json& rect) { return rect[1].AsDouble() + rect[3].AsDouble(); };
  // Pictures count downwards; the column's margin is 24 of the 720 columns, 36 pixels here.
  EXPECT_LE(bottom(body) - bottom(buttons), 40) << buttons.ToString() << " in " << body.ToString();
  const double room = (bottom(top) + keyboard[1].AsDouble()) / 2;
  const double phrase = (hint[1].AsDouble() + bottom(lines)) / 2;
  EXPECT_NEAR(phrase, room, 40) << hint.ToString() << lines.ToString() << " between "
                                << top.ToString() << keyboard.ToString();
}

// Each tile that the board turns sounds as it turns: the tap of a letter found, and the error of
// each letter of a wrong solution. Those sounds are named by their files.
TEST_F(WordGame, TheTilesThatTurnSoundRightOrWrong) {
  OpenWordGame();
  const auto heard = [&](const std::string& clip) {
    anna.Step(3);
    const Json answer = anna.Do("sounds");
    int times = 0;
    for (const Json& each : answer["sounds"].Items()) times += each.AsString() == clip ? 1 : 0;
    return times;
  };
  heard("");
  anna.Tap(Key("c"));
  EXPECT_EQ(heard("ui/sounds/tap"), 2) << "the key's and the tile's";
  anna.Tap("Buttons/Answer");
  anna.WaitFor("WordGameAnsweringPopup");
  anna.Step(1);
  for (const char letter : std::string("zzzzzzzzzz"))
    anna.Tap(Key(std::string(1, letter), "AnswerKeyboard"));
  heard("");
  anna.Tap("Buttons/Confirm");
  EXPECT_EQ(heard("ui/sounds/error"), 10) << "one for each letter typed";
}

TEST_F(WordGame, ALetterThatIsNeverAnsweredLeavesTheGameAfterItsWaitAndCostsNothing) {
  OpenWordGame();
  anna.Do("stall GuessTheWord_SendChar");
  anna.Expect("Generic Error while calling Api");
  anna.Expect("Request timeout");
  anna.Tap(Key("s"));
  anna.Step(10);
  EXPECT_TRUE(anna.Sees("WordGamePanel")) << "still waiting";
  anna.Step(25);
  anna.WaitFor("MetagamesPanel");
  EXPECT_FALSE(anna.Sees("WordGamePanel")) << "the wait ran out, and the game was left";
  EXPECT_EQ(Status()["selected"], Json::Array()) << "no letter was spent";
  anna.Back();  // the back key works again
  anna.WaitFor("New Home");
}

// The answer's keys only type, and take no tap as its popup goes: they guess no letter, where they
// would spend a consonant or send one that was played already.
TEST_F(WordGame, TheAnswersKeysTypeAndGuessNoLetterAsItsPopupGoes) {
  OpenWordGame();
  anna.Tap("Buttons/Answer");
  anna.WaitFor("WordGameAnsweringPopup");
  anna.Step(1);
  anna.Back();
  EXPECT_FALSE(anna.Try("tap-now " + Key("s", "AnswerKeyboard"))["ok"].AsBool())
      << "a key took a tap as its popup went";
  anna.Step(3);
  EXPECT_EQ(Status()["selected"], Json::Array()) << "no letter was guessed";
  EXPECT_EQ(anna.Text("Balances/Consonants/Value"), "10");
}

// The keys play nothing while a word is being set up: no letter as the changed word is on its way,
// nor a letter played already as the screen comes back with the server's word; once the word is
// set up, they play.
TEST_F(WordGame, TheKeysPlayNothingWhileAWordIsSetUp) {
  const auto tapThroughTheSetup = [&](const std::string& letter) { TapEveryFrame(letter, 90); };
  OpenWordGame();
  Play("s");
  anna.Do("late GuessTheWord_NewWord");
  anna.Tap("Buttons/ChangeWord");
  tapThroughTheSetup("c");
  anna.Do("heal");
  anna.Step(3);
  EXPECT_EQ(Status()["selected"], Json::Array()) << "no letter was sent for the new word";
  EXPECT_EQ(anna.Text("Balances/Consonants/Value"), "9");
  Play("s");

  anna.Kill();
  anna.StartAtHome();
  anna.Do("open WordGamePanel");
  tapThroughTheSetup("s");
  anna.Step(3);
  EXPECT_TRUE(anna.Sees("WordGamePanel")) << "no refusal closed the game";
  EXPECT_EQ(Status()["selected"], Json::Array({Json("s")}));
  Play("c");
  EXPECT_EQ(Status()["selected"], Json::Array({Json("s"), Json("c")})) << "the keys play again";
}

// A letter whose answer is late or lost may have been played: the game, which leaves, comes back
// with the server's word, and where a letters' offer over it keeps it open, it asks for that word
// in place. A lost solution leaves the game with its answer's popup.
TEST_F(WordGame, ALetterOrASolutionWhoseAnswerIsLostIsNotPlayedAgain) {
  anna.Expect("Generic Error while calling Api");
  anna.Expect("Request timeout");
  OpenWordGame();
  anna.Do("late GuessTheWord_SendChar 1");
  anna.Tap(Key("c"));
  anna.Step(29);
  TapEveryFrame("c", 120);
  anna.WaitFor("MetagamesPanel");
  anna.Tap("guessTheWord/Column/Play");
  TapEveryFrame("c", 180);
  anna.Do("heal");
  anna.Step(3);
  ASSERT_TRUE(anna.Sees("WordGamePanel")) << "no refusal of the letter sent again closed it";
  EXPECT_FALSE(anna.CanTap(Key("c"))) << "the server's word shows its letter played";
  Play("a");
  Play("e");  // no vowel left
  anna.Do("lose GuessTheWord_SendChar 1");
  anna.Tap(Key("l"));
  anna.Tap(Key("i"));
  anna.WaitFor("WordGameVowelsPopup");
  anna.Step(31);
  anna.Back();
  anna.WaitUntilGone("WordGameVowelsPopup");
  anna.Step(2);
  ASSERT_TRUE(anna.Sees("WordGamePanel"));
  EXPECT_FALSE(anna.CanTap(Key("l"))) << "the server's word shows its letter played";
  TapEveryFrame("l", 30);
  const int64_t consonants = Number(anna, "Balances/Consonants/Value");
  Play("n");
  EXPECT_EQ(Number(anna, "Balances/Consonants/Value"), consonants - 1) << "the keys play again";

  anna.Do("lose GuessTheWord_SendSolution 1");
  Answer("zzz");  // s, w and p are hidden
  anna.Step(31);
  anna.WaitFor("MetagamesPanel");
  EXPECT_FALSE(anna.Sees("WordGameAnsweringPopup"));
}

// One call at a time: an answer confirmed while a letter is on its way sends nothing, where it
// would give up on the letter, which the server may yet play, and send the answer as the game's
// leaving wiped it; a letter tapped while an answer is on its way sends nothing either.
TEST_F(WordGame, ALetterOnItsWayAndAnAnswerOnItsWayAreNeverSentTogether) {
  OpenWordGame();
  anna.Do("stall GuessTheWord_SendChar");
  anna.Tap(Key("s"));
  anna.Step(1);
  anna.Tap("Buttons/Answer");
  anna.WaitFor("WordGameAnsweringPopup");
  anna.Step(1);
  for (int letter = 0; letter < 11; ++letter) anna.Tap(Key("b", "AnswerKeyboard"));
  anna.Tap("Buttons/Confirm");
  anna.Step(3);
  EXPECT_EQ(Status()["availableAttempts"], Json(3)) << "no answer was sent";
  EXPECT_TRUE(anna.Sees("WordGamePanel")) << "the letter was not given up on";
  anna.Do("heal");
  anna.Step(3);
  ASSERT_EQ(Status()["selected"], Json::Array({Json("s")}));

  // Nor does a letter tapped while an answer is on its way, its popup closed.
  anna.Do("stall GuessTheWord_SendSolution");
  anna.Tap("Buttons/Confirm");
  anna.Step(1);
  anna.Back();
  anna.WaitUntilGone("WordGameAnsweringPopup");
  anna.Do("tap-now " + Key("c"));
  anna.Step(3);
  EXPECT_EQ(Status()["selected"], Json::Array({Json("s")})) << "no letter was sent";
  anna.Do("heal");
}

// A letters' pack bought once its offer has been closed leaves the game open: the purchase closes
// only its offer, where a plain back would close the game beneath it.
TEST_F(WordGame, APackBoughtAfterItsOfferWasClosedLeavesTheGameOpen) {
  OpenWordGame();
  Play("a");
  Play("e");  // no vowel left
  anna.Tap(Key("i"));
  anna.WaitFor("WordGameVowelsPopup");
  anna.Step(1);
  anna.Do("late Purchasing_CompletePurchase");
  anna.Tap("Pack1/Line/Buy");
  anna.Step(1);
  anna.Back();
  anna.Step(3);
  ASSERT_FALSE(anna.Sees("WordGameVowelsPopup")) << "closed with its purchase on its way";
  anna.Do("heal");
  anna.Step(10);
  EXPECT_TRUE(anna.Sees("WordGamePanel")) << "the game stays";
  EXPECT_FALSE(anna.Sees("WordGameVowelsPopup"));
  EXPECT_EQ(anna.Text("Balances/Vowels/Value"), "5");
}

// The key is held only while the game shows: a player who leaves by the screen's own button
// while a letter is on its way can go back from the screens that follow.
TEST_F(WordGame, ALetterOnItsWayHoldsTheBackKeyOnlyWhileTheGameShows) {
  OpenWordGame();
  anna.Do("stall GuessTheWord_SendChar");
  anna.Tap(Key("s"));
  anna.Step(1);
  anna.Back();
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("WordGamePanel")) << "the key waits for the letter";
  anna.Tap("WordGamePanel/Screen/TopBar/Back");
  anna.WaitFor("MetagamesPanel");
  anna.Step(1);
  anna.Back();
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("New Home")) << "the hub goes back at once";
  anna.Do("heal");
}

// A game opened straight from home, with no hub below it, is left through the hub, whose Back
// goes home rather than to the game again.
TEST_F(WordGame, AGameOpenedWithNoHubBelowItIsLeftThroughTheHubToHome) {
  anna.Do("open WordGamePanel");
  anna.WaitFor("WordGamePanel");
  anna.Step(3);
  anna.Back();
  anna.WaitFor("MetagamesPanel");
  anna.Step(1);
  anna.Back();
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("New Home")) << "the hub's Back goes home";
  EXPECT_FALSE(anna.Sees("WordGamePanel"));
}

TEST_F(WordGame, TwoQuickTapsBuyOneNewWordAndSendOneSolution) {
  const int64_t tokens = Number(anna, "Tokens");
  OpenWordGame();
  // Three wrong answers lose the word; the second tap of each is ignored.
  anna.Tap("Buttons/Answer");
  anna.WaitFor("WordGameAnsweringPopup");
  anna.Step(1);
  for (int attempt = 0; attempt < 3; ++attempt) {
    for (int letter = 0; letter < 11; ++letter) anna.Tap(Key("b", "AnswerKeyboard"));
    anna.Do("tap-now Buttons/Confirm");
    anna.Do("tap-now Buttons/Confirm");
    anna.Step(4);
    EXPECT_EQ(Status()["availableAttempts"], Json(2 - attempt)) << "one call per answer";
  }
  anna.WaitFor("NewPhrasePopup");
  anna.Step(1);
  anna.Do("tap-now BuyNewWord");
  anna.Do("tap-now BuyNewWord");
  anna.Step(4);
  EXPECT_EQ(Status()["complete"], Json(false));
  EXPECT_EQ(AtHome("Tokens"), tokens - 10) << "one purchase";
}

// As a word ends, at every size and in either language, the new phrase's popup stands where the
// keyboard was: the phrase just played and its hint stay in sight above it.
TEST_F(WordGame, TheNewPhrasesPopupLeavesThePhraseAndItsHintInSightAtEverySize) {
  bool played = false;
  anna.AtEverySize([&](const char* size, const char* language) {
    OpenWordGame();
    if (!played) {  // later visits find the word over and open the popup at once
      played = true;
      for (const char* letter : {"c", "a", "l"}) Play(letter);
      anna.Tap("Buttons/Answer");
      anna.WaitFor("WordGameAnsweringPopup");
      anna.Step(1);
      for (const char letter : std::string("ensweep"))
        anna.Tap(Key(std::string(1, letter), "AnswerKeyboard"));
      anna.Tap("Buttons/Confirm");
    }
    anna.WaitFor("NewPhrasePopup");
    anna.Step(4);
    const Json hint = anna.Where("Phrase/Hint");
    const Json lines = anna.Where("Board/Lines");
    // So does the video's popup that its Video button opens.
    for (const std::string popup : {"NewPhrasePopup", "NewWordVideoReward"}) {
      if (popup == "NewWordVideoReward") {
        anna.Tap("WatchVideo");
        anna.WaitFor(popup);
        anna.Step(2);
      }
      for (const std::string& part : {popup + "/Screen/Card", popup + "/Screen/Card/Title"}) {
        const Json covering = anna.Where(part);
        EXPECT_FALSE(Overlap(covering, hint))
            << size << " " << language << ": " << part << covering.ToString() << hint.ToString();
        EXPECT_FALSE(Overlap(covering, lines))
            << size << " " << language << ": " << part << covering.ToString() << lines.ToString();
      }
    }
  });
}

/// On the short screens of phones and the squarer ones of tablets.
class WordGameAtASize : public WordGame, public testing::WithParamInterface<const char*> {
 public:
  WordGameAtASize() : WordGame(GetParam()) {}
};

// The toast of a video left before its end stands clear of the new phrase's buttons, which the
// player taps next.
TEST_P(WordGameAtASize, TheToastOfAnUnfinishedVideoLeavesTheNextPhrasesButtonsInSight) {
  OpenWordGame();
  SolveAndLeaveTheNextWordsVideoBeforeItsEnd();
  anna.WaitFor("Toast");
  anna.Step(1.5);
  ASSERT_EQ(anna.Text("Toast/Plate/Message"), "Video not finished");
  const Json toast = anna.Where("Toast/Plate");
  for (const std::string button : {"BuyNewWord", "WatchVideo"}) {
    const Json rect = anna.Where("NewPhrasePopup/Screen/Card/Body/WithoutToken/Buttons/" + button);
    EXPECT_FALSE(Overlap(rect, toast)) << button << rect.ToString() << toast.ToString();
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WordGameAtASize, testing::Values("450x800", "768x1024"));

}  // namespace
}  // namespace tresk
