#include "chat/emoji/emoji_picker.h"
#include "platform/engine/controls/button.h"
#include "support/engine/touch_test.h"

namespace tresk::chat {
namespace {

class EmojiPickerCellTest : public TouchTest {
 protected:
  EmojiChatPanelElementFiller& cell =
      *BuildEmojiPickerCell(canvas, "Cell", 96, &EmojiChatPanelElementFiller::SendGameEmojiMessage);

  Node Copy() const { return cell.emojiContainer.Children()[0]; }
};

TEST_F(EmojiPickerCellTest, AFillWithTheSameTemplateOnlyScalesAndAnotherReplacesTheCopy) {
  cell.Fill({.animatedEmojiId = 7}, 301, EmojiScaleMode::HalfSize, "friend-1", false);
  Step();
  ASSERT_EQ(cell.emojiContainer.ChildCount(), 1);
  const Node first = Copy();
  EXPECT_EQ(first.Name(), "Shows_301");
  EXPECT_FLOAT_EQ(first.LocalScale().x, 0.5f);
  EXPECT_EQ(cell.currentRecipientId, "friend-1");
  EXPECT_TRUE(cell.sendMessage->Interactable());
  // The copy takes no tap: the cell's own button does.
  EXPECT_FALSE(cell.CurrentEmoji()->button->Interactable());
  EXPECT_TRUE(HitTest(View::WorldToScreen(first.WorldRect().Center())).IsChildOf(cell.GetNode()));

  cell.Fill({.animatedEmojiId = 7}, 301, EmojiScaleMode::OneThirdSize, "friend-1", false);
  Step();
  EXPECT_EQ(Copy(), first);
  EXPECT_FLOAT_EQ(first.LocalScale().x, 1.f / 3);

  cell.Fill({.animatedEmojiId = 8}, 302, EmojiScaleMode::HalfSize, "friend-1", true);
  Step();
  ASSERT_EQ(cell.emojiContainer.ChildCount(), 1);
  EXPECT_EQ(Copy().Name(), "Shows_302");
  EXPECT_TRUE(cell.CurrentEmoji()->animationOnClick);

  cell.Clear();
  Step();
  EXPECT_FALSE(cell.CurrentEmoji());
  EXPECT_EQ(cell.emojiContainer.ChildCount(), 0);
}

TEST_F(EmojiPickerCellTest, ACellWithoutAnEmojiSendsNothing) {
  // No emoji, no recipient and no navigator: each send must return before reaching them.
  cell.SendEmojiMessage();
  cell.SendTeamEmojiMessage();
  cell.SendGameEmojiMessage();
  cell.Fill({.animatedEmojiId = 7}, 301, EmojiScaleMode::HalfSize, "", false);
  cell.SendEmojiMessage();
  EXPECT_TRUE(Logged(LogSeverity::Error).IsEmpty());
}

}  // namespace
}  // namespace tresk::chat
