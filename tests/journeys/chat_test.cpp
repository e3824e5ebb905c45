/*
 * Plays the chat of a game table as a player would and checks what the screen then shows: phrases,
 * emojis, the conversation, bans, and lines passing between two seats. Small helpers open or close
 * the chat and read positions from rectangles given as left, top, width and height. Tests that
 * need special data stop the server, write its configuration and start it again before the
 * player's next start. Those with two seats build on `OnlineTable`, and keep one player's chat
 * closed while the other writes where balloons or unread counts matter.
 */
#include <functional>
#include <string>

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/online_table.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"

namespace tresk {
namespace {

// Asks for the rectangle afresh at each call, so the value belongs to the layout of that moment.
double Left(Player& player, const std::string& name) { return player.Where(name)[0].AsDouble(); }

// The phrases go out in the order 4, 1, 2, 3. After a restart the recent row has dropped 4, the
// oldest, and runs from the newest at the left: 3, 2, 1.
TEST(Chat, APhraseAtABotTableShowsOnTheBalloonAndIsRememberedAmongTheRecent) {
  Player anna;
  anna.StartAtHome();
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
  anna.Tap("ChatButton");
  anna.Tap("Phrases/Phrase_4");
  // One tap has to show in two places, the balloon at her own seat and the conversation in the
  // open chat.
  EXPECT_EQ(anna.Text("Near/Balloon/Bubble/Phrase"), "What a sweep!");
  EXPECT_EQ(anna.Text("Conversation/Comic/Bubble/Phrase"), "What a sweep!");
  // Three more phrases after the fourth push it out of the recent ones.
  for (const char* phrase : {"Phrases/Phrase_1", "Phrases/Phrase_2", "Phrases/Phrase_3"}) {
    anna.Tap(phrase);
  }
  anna.Quit();

  // Starting again shows that the recent phrases outlive the running game.
  anna.StartAtHome();
  anna.Tap("RefundTablePopup/Close");  // the match that she left
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
  anna.Tap("ChatButton");
  anna.WaitFor("Recents/Recent_1");
  // The number in the name is the phrase's own, not its place in the row: `Recent_4` is the phrase
  // sent first.
  EXPECT_FALSE(anna.Sees("Recents/Recent_4"));
  EXPECT_LT(Left(anna, "Recents/Recent_3"), Left(anna, "Recents/Recent_2"));
  EXPECT_LT(Left(anna, "Recents/Recent_2"), Left(anna, "Recents/Recent_1"));
  anna.Tap("EmojiTab");
  for (int slot = 0; slot < 8; ++slot) EXPECT_TRUE(anna.Sees(Format("Deck/Emoji_{0}", slot)));
}

// Expects the player at home with no popup in the way, and leaves her at the table with the chat
// open.
void OpenTheEmojiTab(Player& player) {
  player.Do("choose Table_1");
  player.WaitFor("GameTablePanel");
  player.Tap("ChatButton");
  player.Tap("EmojiTab");
}

/// A new player at each window size in each language, at a table with the chat's emoji tab open.
void WithTheEmojiTabAtEverySize(const std::function<void(Player&, const std::string& size,
                                                         const std::string& language)>& look) {
  for (const std::string language : {"en", "it"}) {
    for (const std::string size : {"450x800", "768x1024", "1080x2400"}) {
      // Puts the size and language into every failure inside `look`, as many of its checks don't
      // print them.
      SCOPED_TRACE(size + " " + language);
      // The player is made inside the loop, so nothing sent in one round can show among the recent
      // emojis of the next.
      Player player({.language = language, .size = size});
      player.StartAtHome();
      OpenTheEmojiTab(player);
      look(player, size, language);
    }
  }
}

// Tops grow down the screen, so a smaller value stands higher.
double Top(Player& player, const std::string& name) { return player.Where(name)[1].AsDouble(); }

// A rectangle with left 100 and width 50 has its middle at 125. Parts of different widths can so
// be compared for centring.
double MiddleOf(Player& player, const std::string& name) {
  const Json rect = player.Where(name);
  return rect[0].AsDouble() + rect[2].AsDouble() / 2;
}

// The emoji tab tells the deck, the recent emojis and all the player's emojis apart, one under
// the other, each part under its title in the middle of the page.
TEST(Chat, TheEmojiTabNamesTheDeckTheRecentAndAllTheEmojisEachUnderItsTitle) {
  WithTheEmojiTabAtEverySize(
      [](Player& anna, const std::string& size, const std::string& language) {
        // The words are checked in English alone, the layout in both languages.
        if (language == "en") {
          EXPECT_EQ(anna.Text("EmojiList/DeckTitle"), "Your favourite emojis");
          EXPECT_EQ(anna.Text("EmojiList/AllTitle"), "All your emojis");
        }
        EXPECT_FALSE(anna.Sees("EmojiList/RecentRow")) << "nothing sent yet";
        const auto deckCell = anna.Where("Deck/Emoji_0");
        anna.Tap("Deck/Emoji_0");
        // The recent emoji is named by its id, not by its deck slot: slot 0 of a new player's deck
        // holds emoji 301.
        const std::string recent = "EmojiList/RecentRow/Recents/Recent_301";
        anna.WaitFor(recent);
        const std::string title = "EmojiList/RecentRow/RecentTitle";
        if (language == "en") EXPECT_EQ(anna.Text(title), "Recent");
        // Listed as they should follow down the page. Entries 2 and 3, the recent title and the
        // recent emoji, are used again below.
        const double order[] = {Top(anna, "EmojiList/DeckTitle"),
                                Top(anna, "EmojiList/Deck"),
                                Top(anna, title),
                                Top(anna, recent),
                                Top(anna, "EmojiList/AllTitle"),
                                Top(anna, "EmojiList/Emojis")};
        for (int i = 1; i < 6; ++i) EXPECT_LT(order[i - 1], order[i]) << "section " << i;
        // Ordered tops alone would let the title overlap the deck. A cell with top 200 and height
        // 60 needs the title at 260 or lower.
        EXPECT_GE(order[2], deckCell[1].AsDouble() + deckCell[3].AsDouble()) << "below the deck";
        const Json titleRect = anna.Where(title);
        EXPECT_LE(titleRect[1].AsDouble() + titleRect[3].AsDouble(), order[3])
            << "the recent emojis under their title";
        // The last title is the reference, and the other parts may be two pixels off it.
        const double middle = MiddleOf(anna, "EmojiList/AllTitle");
        EXPECT_NEAR(MiddleOf(anna, "EmojiList/DeckTitle"), middle, 2);
        EXPECT_NEAR(MiddleOf(anna, title), middle, 2) << "the recent's title as the others";
        EXPECT_NEAR(MiddleOf(anna, recent), middle, 2) << "a lone recent emoji in the middle";
        anna.Shot(Format("/tmp/tresk/build/table_chat_emoji_tab_{0}_{1}.png", size, language));
      });
}

// Two emojis tapped in the same instant are two lines, not one line sent twice.
TEST(Chat, TwoEmojisSentAtOnceBothReachTheConversation) {
  Player anna;
  anna.StartAtHome();
  OpenTheEmojiTab(anna);
  // No time is stepped between the two taps, so the second comes before the first has had a second
  // to settle.
  anna.Do("tap-now Deck/Emoji_0");
  anna.Do("tap-now Deck/Emoji_3");
  anna.Step(1);
  int lines = 0;
  // One snapshot is kept for the whole count, so its entries outlive the loop and belong to the
  // same moment.
  const Json screen = anna.Do("screen");
  for (const Json& entry : screen["tappable"].Items()) {
    if (Contains(entry["path"].AsString(), "/Conversation/Content/Comic/")) ++lines;
  }
  // A count of one would mean that the second emoji was taken for a repeat of the first.
  EXPECT_EQ(lines, 2);
}

// Short lines stand one under the other in the conversation's box, whatever the window.
TEST(Chat, TwoShortLinesBothStandInsideTheConversation) {
  WithTheEmojiTabAtEverySize(
      [](Player& anna, const std::string& size, const std::string& language) {
        anna.Tap("Deck/Emoji_0");
        // The pause makes these two separate sends, unlike the two at once in the test above.
        anna.Step(0.5);
        anna.Tap("Deck/Emoji_3");
        anna.Step(1);
        const Json box = anna.Where("Conversation");
        const double top = box[1].AsDouble(), bottom = top + box[3].AsDouble();
        int lines = 0, inside = 0;
        const Json screen = anna.Do("screen");
        for (const Json& entry : screen["tappable"].Items()) {
          if (!Contains(entry["path"].AsString(), "/Conversation/Content/Comic/")) continue;
          ++lines;
          const Json& rect = entry["rect"];
          const double lineTop = rect[1].AsDouble(), lineBottom = lineTop + rect[3].AsDouble();
          // Both edges must be inside, with a pixel of slack each: in a box from 100 to 300, a
          // line from 99 to 301 still counts.
          if (lineTop >= top - 1 && lineBottom <= bottom + 1) ++inside;
        }
        // Without this floor an empty conversation would pass the next check, as zero equals zero.
        EXPECT_GE(lines, 2);
        EXPECT_EQ(inside, lines) << "every line whole in the box " << box.ToString();
        anna.Shot(Format("/tmp/tresk/build/table_chat_conversation_{0}_{1}.png", size, language));
      });
}

// The conversation keeps its newest line in sight as lines come, and the recent row's title on
// one line.
TEST(Chat, TheNewestLineOfTheConversationIsInSight) {
  Player anna;
  anna.StartAtHome();
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
  anna.Tap("ChatButton");
  for (int phrase = 1; phrase <= 6; ++phrase) {
    anna.Tap(Format("Phrases/Phrase_{0}", phrase));
    anna.Step(0.5);
  }
  anna.Step(1);
  // Takes a new screen at each call and wants the whole text under the conversation's path, so the
  // same words on a phrase button or a balloon don't count.
  const auto shown = [&](const std::string& text) {
    const Json texts = anna.Do("screen")["texts"];
    for (const Json& entry : texts.Items()) {
      if (entry["text"].AsString() == text && Contains(entry["path"].AsString(), "/Conversation/"))
        return true;
    }
    return false;
  };
  EXPECT_TRUE(shown("Thanks!")) << "the sixth phrase, the newest";
  EXPECT_FALSE(shown("Hello everyone!")) << "the first, long scrolled away";
  const Json texts = anna.Do("screen")["texts"];
  for (const Json& entry : texts.Items()) {
    if (entry["path"].AsString().ends_with("/RecentTitle")) {
      // The entry at index 3 is the height, which a title broken over two lines would push up.
      EXPECT_LT(entry["rect"][3].AsDouble(), 40) << "on one line";
    }
  }
  anna.Shot("/tmp/table_chat_newest.png");
}

// Returns once the button is gone, so the caller's next tap is made with the panel out of the way.
void CloseChat(Player& player) {
  player.Step(0.5);  // the panel is in
  player.Tap("TableChatPanel/Close");
  player.WaitUntilGone("TableChatPanel/Close");
}

TEST(Chat, TheDeckIsTheServersAndTakesOnlyOwnedEmojis) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  OpenTheEmojiTab(anna);
  // A new player's deck holds 301 to 308 in order, slot 7 being 308.
  EXPECT_TRUE(anna.Sees("Deck/Emoji_0/Shows_301"));
  EXPECT_TRUE(anna.Sees("Deck/Emoji_7/Shows_308"));
  // The server's answer arrives as JSON text inside the command's own JSON, hence the second
  // parse. The deck comes back as text, to compare all eight slots at once.
  const auto deck = [](Player& player, const std::string& request) {
    const Json answer =
        Json::Parse(player.Do("call Emoji_SetDeck " + request)["answer"].AsString());
    return answer["deck"].ToString();
  };
  // She doesn't own 401, so the answer is the deck unchanged.
  EXPECT_EQ(deck(anna, R"({"slotId":0,"emojiId":401})"), "[301,302,303,304,305,306,307,308]");

  // A newcomer who is given the pack of cards.
  anna.Kill();  // her part is over
  server.Kill();
  // Written while the server is down and before Bruno's first start, so that his new account is
  // made with the pack.
  server.WriteConfig("new_player.json", NewPlayerWith(R"("emoji.Carte": 1)"));
  server.Start();
  // Anna is declared first and so destroyed last, which keeps the pointer given here valid for as
  // long as Bruno exists.
  Player bruno({.server = server.Address(), .with = &anna});
  bruno.StartAtHome();
  // The same request as Anna's now replaces slot 0, since he owns the emoji.
  EXPECT_EQ(deck(bruno, R"({"slotId":0,"emojiId":401})"), "[401,302,303,304,305,306,307,308]");
  // Killing the game and starting it again shows that the changed deck was kept, not just held in
  // memory.
  bruno.Kill();
  bruno.StartAtHome();
  OpenTheEmojiTab(bruno);
  // Owning more emojis than the deck holds, he sees them below it, under their title.
  EXPECT_TRUE(bruno.Sees("More/Cells/Emoji_0/Shows_401"));
  // 401 already stands in the deck, so the others begin with 402.
  EXPECT_TRUE(bruno.Sees("More/Others/More_0/Shows_402"));
  EXPECT_EQ(bruno.Text("More/OthersTitle"), "Your other emojis");
  EXPECT_GT(Top(bruno, "More/OthersTitle"), Top(bruno, "More/Cells/Emoji_7"));
}

/// Starts the server again with these sanctions, each a JSON object, and no other.
void Sanction(ServerProcess& server, const std::string& sanctions) {
  // The file name is fixed, so each call replaces the earlier list. In the format, doubled braces
  // give single ones, and the sanctions go in as they are, which lets a caller pass several
  // separated by commas.
  server.Kill();
  server.WriteConfig("sanctions.json", Format(R"({{"type": "sanctions", "serverOnly": true,
      "content": {{"sanctions": [{0}]}}}})",
                                              sanctions));
  server.Start();
}

TEST(Chat, AChatBanIsToldOnceAndTakesTheFieldUntilItEnds) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  // The id and the time are read while she is playing, as the ban written below needs both.
  const std::string id = UserId(anna);
  const DateTime now = anna.Now();
  anna.Quit();
  // The ban began an hour ago, so it already holds, and ends in 24 hours. The lasting FOO entry
  // beside it must not change what follows: a temporary chat ban with its countdown.
  Sanction(server, Format(R"({{"userId": "{0}", "type": "CHAT", "status": "ACTIVE_TEMP",
      "start": "{1}", "end": "{2}"}},
      {{"userId": "{0}", "type": "FOO", "status": "ACTIVE_PERMANENT", "start": "{1}"}})",
                          id, now.AddHours(-1).ToString("O"), now.AddHours(24).ToString("O")));

  anna.StartAtHome();
  // This first tap comes too early and must do nothing. After six seconds in all, the second tap
  // closes the notice.
  anna.Tap("ChatBanNotification/GotIt");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("ChatBanNotification/GotIt")) << "before its wait is over";
  anna.Step(5);
  anna.Tap("ChatBanNotification/GotIt");
  anna.WaitUntilGone("ChatBanNotification/GotIt");
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
  anna.Tap("ChatButton");
  anna.WaitFor("ChatBan/Temporary/Countdown");
  EXPECT_FALSE(anna.Sees("Input/Field"));
  anna.Quit();

  anna.StartAtHome();
  anna.Step(1);
  // The ban still runs, but its notice was already acknowledged.
  EXPECT_FALSE(anna.Sees("ChatBanNotification"));
  anna.Quit();
  // 25 hours pass the ban's end at 24.
  anna.Skip(TimeSpan::FromHours(25));
  anna.StartAtHome();
  anna.Step(1);
  // The match left in the middle may have brought up its refund popup, which would stand before
  // the table's choice.
  if (anna.Sees("RefundTablePopup/Close")) anna.Tap("RefundTablePopup/Close");
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
  anna.Tap("ChatButton");
  anna.WaitFor("Input/Edit");
  EXPECT_FALSE(anna.Sees("ChatBan"));
}

TEST(Chat, AnAppBanHoldsTheGameAndATemporaryOneEndsInAFreshStart) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  const std::string id = UserId(anna);
  const DateTime now = anna.Now();
  anna.Quit();
  Sanction(server, Format(R"({{"userId": "{0}", "type": "APP", "status": "ACTIVE_PERMANENT",
      "start": "{1}"}})",
                          id, now.AddHours(-1).ToString("O")));
  anna.StartAtHome();
  anna.WaitFor("AppBanNotification/LabelC");
  // Gives other panels time to open: the ban must still be the last in the list after them.
  anna.Step(2);
  EXPECT_EQ(anna.Screen()["panels"].Items().Last(), "AppBanNotification");
  EXPECT_FALSE(anna.Sees("AppBanNotification/TimerArea"));
  anna.Quit();

  // Replaces the lasting ban, so that only the one ending in two minutes is left.
  Sanction(server, Format(R"({{"userId": "{0}", "type": "APP", "status": "ACTIVE_TEMP",
      "start": "{1}", "end": "{2}"}})",
                          id, now.AddHours(-1).ToString("O"), now.AddMinutes(2).ToString("O")));
  anna.StartAtHome();
  anna.WaitFor("AppBanNotification/TimerArea");
  // Three minutes pass the end while the notice is open, so it has to go by itself.
  anna.Skip(TimeSpan::FromMinutes(3));
  anna.WaitUntilGone("AppBanNotification");
  anna.StartAtHome();
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
}

TEST(Chat, ABanNoticeWithNoEndToCountToReadsAsALastingBanWithoutACountdown) {
  Player anna;
  anna.StartAtHome();
  // Opened by name with no sanction behind them, the notices have no end date to count to. Each is
  // paired with the opening words expected of a lasting ban.
  const std::pair<const char*, const char*> notices[] = {
      {"ChatBanNotification", "You will no longer be able to write in the chat. This includes:"},
      {"AppBanNotification",
       "For this reason you will no longer have access to your Tresk account"},
  };
  for (const auto& [notice, lead] : notices) {
    anna.Do(std::string("open ") + notice);
    anna.WaitFor(std::string(notice) + "/LabelC");
    anna.Step(1);
    EXPECT_EQ(anna.Text(std::string(notice) + "/LabelC"), lead);
    EXPECT_FALSE(anna.Sees(std::string(notice) + "/TimerArea")) << notice;
  }
}

class TableChat : public OnlineTable {
 protected:
  // Needs the chat closed at the start and leaves it closed, so calls can follow one another and
  // the speaker's table is free for play.
  void Say(Player& player, const std::string& text) {
    player.Tap("ChatButton");
    player.Tap("Input/Edit");
    player.Type(text);
    player.Enter();
    CloseChat(player);
  }
};

TEST_F(TableChat, ALineReachesTheOtherSeatStarredAndStaysInTheConversationOfTheMatch) {
  // Eleven points are meant to outlast the single hand played below, so the conversation is read
  // again within the same match.
  StartAt("Table_1", R"({"points": 11})");
  SitDown();
  Player& anna = online[0];
  Player& bruno = online[1];
  Say(anna, "ciao a tutti stronzo");
  bruno.WaitFor("Far/Balloon/Bubble/Text");
  // The first letter becomes a capital and the rude word keeps its length: seven letters give s,
  // five stars and o. The balloon breaks the line where the conversation's text does not.
  EXPECT_EQ(bruno.Text("Far/Balloon/Bubble/Text"), "Ciao a tutti \ns*****o");
  EXPECT_EQ(bruno.Text("ChatButton/Count"), "1");
  bruno.Tap("ChatButton");
  bruno.WaitFor("Conversation/Comic");
  // Opening the chat marks the line as read.
  EXPECT_FALSE(bruno.Sees("ChatButton/Count"));
  EXPECT_EQ(bruno.Text("Conversation/Comic/Bubble/Phrase"), "Ciao a tutti s*****o");
  CloseChat(bruno);

  online.PlayHand();
  for (Player* player : online.All()) player->Tap("Choices/Continue");
  bruno.Tap("ChatButton");
  EXPECT_EQ(bruno.Text("Conversation/Comic/Bubble/Phrase"), "Ciao a tutti s*****o");
  CloseChat(bruno);

  // She switches the chat off in her options, so Bruno's next line must bring her neither a
  // balloon nor an unread count.
  anna.Tap("Strip/Menu");
  anna.Step(0.5);
  anna.Tap("Options/Chat");
  anna.Step(0.5);
  anna.Back();
  Say(bruno, "eccomi");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("Far/Balloon/Bubble"));
  EXPECT_FALSE(anna.Sees("ChatButton/Count"));
}

// Lines that come while the chat is closed, each under its sender's name, end with the newest
// whole in sight, above the tabs, when it opens.
TEST_F(TableChat, TheNewestLineOfAnotherSeatIsWholeInSightWhenTheChatOpens) {
  StartAt("Table_1", R"({"points": 11})");
  SitDown();
  Player& anna = online[0];
  Player& bruno = online[1];
  // Anna's chat stays closed meanwhile, so the panel has to find its place at the newest line on
  // opening, not by following lines as they come.
  for (const char* line : {"uno", "due", "tre", "quattro"}) Say(bruno, line);
  anna.Step(2);
  anna.Tap("ChatButton");
  anna.WaitFor("Conversation/Comic");
  anna.Step(1);
  const Json view = anna.Where("TableChatPanel/Conversation");
  const Json tabs = anna.Where("TableChatPanel/Tabs");
  Optional<Json> newest;
  const Json screen = anna.Screen();
  for (const Json& entry : screen["texts"].Items()) {
    // The first letter is left out of the search because the game may turn it into a capital.
    if (Contains(entry["path"].AsString(), "/Conversation/") &&
        Contains(entry["text"].AsString(), "uattro")) {
      newest = entry["rect"];
    }
  }
  // Stops the test here, as the lines below read the rectangle inside.
  ASSERT_TRUE(newest.HasValue()) << "the newest line is drawn";
  const double bottom = (*newest)[1].AsDouble() + (*newest)[3].AsDouble();
  EXPECT_LE(bottom, view[1].AsDouble() + view[3].AsDouble() + 1) << newest->ToString();
  // Being inside the conversation's box is not enough if the tabs cover its lower part, so the
  // line must also end above them.
  EXPECT_LE(bottom, tabs[1].AsDouble()) << newest->ToString() << " under " << tabs.ToString();
}

/// Whether any of the other seats' balloons shows that.
bool OthersShow(Player& player, const std::string& part) {
  // The sender may sit at any of the three seats around the player.
  for (const char* seat : {"Right", "Far", "Left"}) {
    // `part` extends the bubble's path: "/Emoji" looks for an emoji in it, while an empty one
    // matches the bubble itself, whatever it holds.
    if (player.Sees(Format("{0}/TreskoneBalloon/Bubble{1}", seat, part))) return true;
  }
  return false;
}

TEST_F(TableChat, AnEmojiShowsOnTheSeatOfItsSenderAndABrokenPeerShowsNothing) {
  StartAt("TableS_1", R"({"points": 1, "players": 4, "treskone": true})");
  SitDown();
  Player& anna = online[0];
  Player& bruno = online[1];
  bruno.Tap("ChatButton");
  bruno.Tap("EmojiTab");
  bruno.Tap("Deck/Emoji_0/Shows_301");
  CloseChat(bruno);
  anna.Step(0.2);
  EXPECT_TRUE(OthersShow(anna, "/Emoji"));
  anna.Step(4);
  // A balloon left from the good emoji would be mistaken for one raised by the broken messages, so
  // the test stops if it is still there.
  ASSERT_FALSE(OthersShow(anna, ""));

  const auto matchId = bruno.Do("match-id")["matchId"].AsString();
  // A binary part too short for its id, an id that nobody knows, and a text that is no JSON.
  for (const char* state : {R"(["","{\"content\":\"\"}","AQAA"])",
                            R"(["","{\"content\":\"\"}","AQCZmQAA"])", R"(["","not JSON"])"}) {
    // Sent straight to the match, past the chat panel, which offers no way to write such messages.
    bruno.Do("send-state " + matchId + " 12 " + state);
  }
  anna.Step(0.5);
  // Looks for the bubble itself, so even an empty balloon would fail.
  EXPECT_FALSE(OthersShow(anna, ""));
  // A move still has to go through, which shows that the broken messages did not halt the match.
  online.PlayMoves(1);
}

}  // namespace
}  // namespace tresk
