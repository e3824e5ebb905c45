#include "support/journey/player.h"

namespace tresk {
namespace {

double Left(Player& player, const std::string& name) { return player.Where(name)[0].AsDouble(); }

TEST(Chat, APhraseAtABotTableShowsOnTheBalloonAndIsRememberedAmongTheRecent) {
  Player anna;
  anna.StartAtHome();
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
  anna.Tap("ChatButton");
  anna.Tap("Phrases/Phrase_4");
  EXPECT_EQ(anna.Text("Near/Balloon/Bubble/Phrase"), "What a sweep!");
  EXPECT_EQ(anna.Text("Conversation/Comic/Bubble/Phrase"), "What a sweep!");
  for (const char* phrase : {"Phrases/Phrase_1", "Phrases/Phrase_2", "Phrases/Phrase_3"}) {
    anna.Tap(phrase);
  }
  anna.Quit();

  anna.StartAtHome();
  anna.Tap("RefundTablePopup/Close");  // the match that she left
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
  anna.Tap("ChatButton");
  anna.WaitFor("Recents/Recent_1");
  EXPECT_FALSE(anna.Sees("Recents/Recent_4"));
  EXPECT_LT(Left(anna, "Recents/Recent_3"), Left(anna, "Recents/Recent_2"));
  EXPECT_LT(Left(anna, "Recents/Recent_2"), Left(anna, "Recents/Recent_1"));
  anna.Tap("EmojiTab");
  for (int slot = 0; slot < 8; ++slot) EXPECT_TRUE(anna.Sees(Format("Deck/Emoji_{0}", slot)));
}

}  // namespace
}  // namespace tresk
