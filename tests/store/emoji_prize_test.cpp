/*
 * Checks that an emoji prize counts its emoji number times its quantity or range, and that prizes
 * of different emojis can merge.
 */
#include "store/prizes/emoji_prize.h"
#include "support/engine/engine_test.h"

namespace tresk::store {
namespace {

class EmojiPrizes : public EngineTest {};

TEST_F(EmojiPrizes, CountEmojisByTheirNumberAndMergeWhateverTheEmoji) {
  const auto prize = MakeRef<EmojiPrize>();
  prize->type = "Emoji";
  prize->emojiNumber = 3;
  prize->SetQuantity(2);
  const auto tile =
      Spawn<EmojiPrizeElement>([](EmojiPrizeElement& element) { element.useFormat = false; });
  EXPECT_EQ(tile->FormatValue(*prize, false), "6");
  // Five emojis times one to two gives 5 to 10.
  prize->emojiNumber = 5;
  prize->SetRange({1, 2});
  EXPECT_EQ(tile->FormatValue(*prize, false), "5 - 10");
  prize->SetRange({0, 0});
  prize->SetQuantity(5);
  tile->hideTextIfOne = true;
  EXPECT_EQ(tile->FormatValue(*prize, false), "");

  // 2^32 + 1 wraps to 1 in 32 bits, which a clone then keeps.
  prize->SetQuantity(4294967297);
  EXPECT_EQ(prize->Quantity(), 1);
  const auto other = prize->Clone();
  EXPECT_EQ(other->Quantity(), 1);
  auto different = MakeRef<EmojiPrize>();
  different->type = "Emoji";
  // Another preview does not stop the two from merging.
  different->previewID = 42;
  EXPECT_TRUE(prize->CanAggregate(*different));
}

}  // namespace
}  // namespace tresk::store
