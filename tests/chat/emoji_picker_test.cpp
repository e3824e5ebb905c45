/*
 * Tests one cell of the emoji picker, which shows a copy of an animated emoji and hands a
 * description of it to a send callback. Filling the cell decides between keeping the present copy
 * and making a new one, and the callback's records show what a tap would pass on. The records then
 * go to the real send functions to check that they turn away incomplete choices.
 */
#include "chat/emoji/emoji_picker.h"
#include "clubs/chat/team_chat_operations.h"
#include "platform/engine/controls/button.h"
#include "social/conversations/conversation_panel.h"
#include "support/engine/touch_test.h"

namespace tresk::chat {
namespace {

class EmojiPickerCellTest : public TouchTest {
 protected:
  // Counted by reference so that the callback can hold its own share of the list.
  struct Sent : RefCounted {
    std::vector<ChosenEmoji> all;
  };
  Ref<Sent> sent = MakeRef<Sent>();
  // Declared after `sent`, which its initializer copies; members are initialized in the order of
  // declaration.
  EmojiChatPanelElementFiller& cell = *BuildEmojiPickerCell(
      canvas, "Cell", 96,
      {kNoOwner, [sent = sent](const ChosenEmoji& chosen) { sent->all.push_back(chosen); }});

  // Needs a filled cell, as it takes the first child without a check.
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
  // Comparing nodes, not names, proves that the copy was reused: template 7 is unchanged and just
  // the scale went from 1/2 to 1/3.
  EXPECT_EQ(Copy(), first);
  EXPECT_FLOAT_EQ(first.LocalScale().x, 1.f / 3);

  cell.Fill({.animatedEmojiId = 8}, 302, EmojiScaleMode::HalfSize, "friend-1", true);
  Step();
  // A count of one after the step shows that the old copy is gone and not merely covered.
  ASSERT_EQ(cell.emojiContainer.ChildCount(), 1);
  EXPECT_EQ(Copy().Name(), "Shows_302");
  EXPECT_TRUE(cell.CurrentEmoji()->animationOnClick);

  cell.Clear();
  Step();
  EXPECT_FALSE(cell.CurrentEmoji());
  EXPECT_EQ(cell.emojiContainer.ChildCount(), 0);
}

TEST_F(EmojiPickerCellTest, ACellHandsWhatItShowsToItsSendAndNoSendTakesAnEmptyCell) {
  cell.Send();
  cell.Fill({.animatedEmojiId = 7}, 301, EmojiScaleMode::HalfSize, "friend-1", false);
  cell.Send();
  ASSERT_EQ(sent->all.size(), 2u);
  // An empty cell still calls back, with id 0, so it is for the receiver to refuse it.
  EXPECT_EQ(sent->all[0].id, 0);
  EXPECT_EQ(sent->all[1].id, 301);
  EXPECT_EQ(sent->all[1].emoji, cell.CurrentEmoji());
  EXPECT_EQ(sent->all[1].recipientId, "friend-1");

  // No emoji, no recipient and no navigator: each send must return before reaching them.
  social::SendEmojiMessage(sent->all[0]);
  // An id without an emoji is not enough to send either.
  social::SendEmojiMessage({.id = 301});
  clubs::SendTeamEmojiMessage(sent->all[0]);
  EXPECT_TRUE(Logged(LogSeverity::Error).IsEmpty());
}

}  // namespace
}  // namespace tresk::chat
