/*
 * Checks the parts of the chat that need no scene: the binary and text forms of a move, line
 * breaking, word filtering, the lookup of elements by id and the timing of a sheet animation. Two
 * small builders make packs from bare ids, and the tests put these in a configuration that the
 * reader or the lookup searches. The other tests are tables of inputs and exact results.
 */
#include "chat/filter/censorship.h"
#include "chat/moves/chat_move_format.h"
#include "chat/packs/chat_pack_config.h"
#include "support/runtime_test.h"

namespace tresk::chat {
namespace {

class ChatLogic : public RuntimeTest {};

Ref<ChatPack> Phrases(std::initializer_list<int> ids) {
  auto pack = MakeRef<TextPack>();
  for (const int id : ids) pack->contents.Add(TextChat::Create(id, Format("Key_{0}", id)));
  return pack;
}

Ref<ChatPack> Emojis(std::initializer_list<int> ids) {
  auto pack = MakeRef<EmojiPack>();
  for (const int id : ids) {
    auto emoji = MakeRef<EmojiChat>();
    emoji->id = id;
    pack->contents.Add(emoji);
  }
  return pack;
}

TEST_F(ChatLogic, AMoveNamesItsElementBySixBytesAndAnUnknownOrBrokenOneNamesNone) {
  const auto config = MakeRef<ChatPackConfig>();
  config->packs = {Phrases({1234})};
  const std::string bytes = ChatSerializer().Serialize(*TextChat::Create(1234, "Key"));
  // The id is in the last four bytes, lowest first: D2 04 is 0xD2 + 4 * 256 = 210 + 1024 = 1234.
  // The length is given because the string holds zero bytes, at which a plain C string would end.
  EXPECT_EQ(bytes, std::string("\x01\x00\xD2\x04\x00\x00", 6));
  ChatDeserializer reader(config);
  const auto read = [&](std::string binary) {
    const auto element = reader.Deserialize({.Text = "{}", .Binary = std::move(binary)});
    return element ? element->id : 0;
  };
  EXPECT_EQ(read(bytes), 1234);
  // Bytes after the sixth are ignored.
  EXPECT_EQ(read(bytes + "xy"), 1234);
  // The first two bytes count as well: with 2 in place of 1 the same id finds nothing. The shorter
  // inputs below end inside the header or the id.
  EXPECT_EQ(read(std::string("\x02\x00\xD2\x04\x00\x00", 6)), 0);
  EXPECT_EQ(read(std::string("\x01\x00\xD2", 3)), 0);
  EXPECT_EQ(read(std::string("\x01", 1)), 0);
  EXPECT_EQ(read(""), 0);
  EXPECT_EQ(read(std::string("\x01\x00\x99\x00\x00\x00", 6)), 0);
  EXPECT_THROW(ChatDeserializer(nullptr), ArgumentNullError);
}

TEST_F(ChatLogic, TheTextPartIsReadOnlyWhenItSaysSomething) {
  EXPECT_EQ(ReadMoveText(R"({"content":"ciao a tutti"})"), "Ciao a tutti");
  // The first letter here takes two bytes in UTF-8, so raising the first byte alone would not do.
  EXPECT_EQ(ReadMoveText(R"({"content":"èccomi"})"), "Èccomi");
  for (const char* nothing : {"", "Continue", R"({"content":""})", "[1]", R"({"other":1})"}) {
    EXPECT_FALSE(ReadMoveText(nothing)) << nothing;
  }
}

TEST_F(ChatLogic, ALongTextBreaksIntoTwoLinesForItsBalloon) {
  // A text of 16 characters stays whole, while one of 17 already gets a break, with an empty
  // second line. With no space near the middle the cut falls after 17 characters, inside the word.
  // A second line that is too long keeps 17 characters and gains three dots.
  const std::pair<const char*, const char*> cases[] = {
      {"Good luck everybody", "Good luck \neverybody"},
      {"Well played, my friend, see you soon", "Well played, my friend, \nsee you soon"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopq\nrstuvwxyz"},
      {"a bcdefghijklmnopqrst", "a bcdefghijklmnop\nqrst"},
      {"What a wonderful sweep that was, congratulations to all",
       "What a wonderful sweep \nthat was, congrat..."},
      {"abcdefghijklmnopq", "abcdefghijklmnopq\n"},
      {"abcdefghijklmnop", "abcdefghijklmnop"},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(TrimMessage(text), trimmed) << text;
}

TEST_F(ChatLogic, TheFilterStarsTheInsideOfWholeListedWords) {
  // A digit or a sign ends a word, but a further letter does not, so the longer word stays. Case
  // is ignored in matching and kept in the result: seven letters become the first, five stars and
  // the last.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"  ciao  ", "ciao"},
      {"sei uno STRONZO!", "sei uno S*****O!"},
      {"stronzo1 e cretino", "s*****o1 e c*****o"},
      {"stronzissimo", "stronzissimo"},
      {"strònzo", "strònzo"},
      {"cretino stronzo", "c*****o s*****o"},
  };
  for (const auto& [text, censored] : cases) EXPECT_EQ(Censorship::Censor(text), censored) << text;
}

TEST_F(ChatLogic, TheLookupPrefersTheEmojiBundleAndTheFirstOfTwinIds) {
  ChatPackConfig config;
  config.packs = {Phrases({7, 8}), Phrases({7}), nullptr};
  EXPECT_EQ(config.FindById(7), config.packs[0]->Contents()[0]);
  EXPECT_TRUE(TakeError("Multiple chat elements with id 7\n\t[TextChat: Id=7, Phrase=Key_7]"));
  EXPECT_FALSE(config.FindById(99));
  config.packsMegaPack = {Emojis({8})};
  // The lookups above ran with the old bundles, so the reload must come between the change and the
  // next search. Id 8 is now both a phrase and an emoji.
  config.ReloadCacheForcedMegaPack();
  EXPECT_TRUE(config.FindById(8).Is<EmojiChat>());
}

TEST_F(ChatLogic, ASheetPlaysItsLoopsThenRestsOnTheFirstFrame) {
  EmojiSheetAnimation animation;
  animation.Reset(3, {.animationFrameTime = 0.1f, .numberOfLoops = 2, .animationPauseTime = 1});
  std::string frames;
  // Each step of 0.11 s passes one frame time of 0.1 s. Six steps play two loops of three frames,
  // nine more rest on frame 0, and the next, 1.1 s after the loops ended, shows frame 1.
  for (int step = 0; step < 21; ++step) frames += ToText(animation.Advance(0.11f));
  EXPECT_EQ(frames, "120120000000000120120");
}

}  // namespace
}  // namespace tresk::chat
