/*
 * Tests two parts of the chat at the table: the input that opens from an edit button, and the
 * comic balloon that shows an emoji. For the input, field events drive the manager, which opens or
 * closes the panel and swaps the two buttons according to text, focus and pointer. For the
 * balloon, the tests follow a pool of animated emojis, looked up by id and cut down from the
 * oldest end. Both fixtures wire by hand the members that the components expect before use.
 */
#include "chat/table/chat_conversation.h"
#include "chat/table/game_chat_ui.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/text/text.h"
#include "support/engine/touch_test.h"

namespace tresk::chat {
namespace {

/// The field's row as the table builds it: the field opens from the edit button.
class TableChatInput : public TouchTest {
 protected:
  TableChatInput() {
    input.inputFieldContainer = canvas;
    input.chatBanContainer = canvas.AddChild("Ban");
    input.temporaryChatBan = input.chatBanContainer.AddChild("Temporary");
    input.permanentChatBan = input.chatBanContainer.AddChild("Permanent");
    field.textComponent = field.GetNode().AddChild("Text").Stretch().Add<Text>();
    input.inputField = field;
    // Panel and field are the same node here, so closing the panel also switches off the field.
    input.panel = field.GetNode();
    // Both buttons have the same place and size, and the tests expect one of them to show at a
    // time.
    input.okButton = Area(canvas, {60, 60}, {200, 0});
    input.editButton = Area(canvas, {60, 60}, {200, 0});
    field.onValueChanged.Subscribe(input, &ChatInputManager::OnInputChanged);
    field.onEndEdit.Subscribe(input, &ChatInputManager::OnEndEdit);
    field.GetNode().SetActive(false);
    // Switched off and on once all is wired, so that what the manager does on becoming active
    // finds its members set.
    input.GetNode().SetActive(false);
    input.GetNode().SetActive(true);
  }
  // Text and keys go in before a single step, so they arrive in the same frame.
  void Type(std::string text, std::initializer_list<Key> keys = {}) {
    Input::TypeText(std::move(text));
    for (const Key key : keys) Input::PressKey(key);
    Step();
  }

  InputField& field = Area(canvas, {300, 60}).Add<InputField>();
  ChatInputManager& input = canvas.AddChild("Input").Add<ChatInputManager>();
};

TEST_F(TableChatInput, TheEditButtonOpensTheFieldWhichClosesOnceTheTextIsDone) {
  EXPECT_FALSE(field.GetNode().ActiveSelf());
  EXPECT_TRUE(input.editButton.ActiveSelf());
  EXPECT_FALSE(input.okButton.ActiveSelf());
  input.TogglePanel();
  Step();
  EXPECT_TRUE(field.GetNode().ActiveSelf());
  EXPECT_TRUE(field.IsFocused()) << "the keyboard comes up with the panel";
  Type("ciao");
  EXPECT_TRUE(input.okButton.ActiveSelf());
  EXPECT_FALSE(input.editButton.ActiveSelf());
  Type("", {Key::Enter});
  EXPECT_FALSE(input.Visible());
  EXPECT_FALSE(field.GetNode().ActiveSelf());
  EXPECT_EQ(field.GetText(), "") << "a closed panel leaves the field empty";
  EXPECT_TRUE(input.editButton.ActiveSelf());
  EXPECT_FALSE(input.okButton.ActiveSelf());
}

TEST_F(TableChatInput, AnEmptyFieldThatLosesTheFocusClosesUnlessThePointerIsOnTheEditButton) {
  // Opens the panel and leaves it empty by a tap elsewhere. The first step lets the field take the
  // focus, without which the tap would end no editing, and the pointer flag must be set before the
  // tap that reads it.
  const auto leaveEmpty = [&](bool overEdit) {
    input.SetPanelVisible(true);
    Step();
    input.SetOverEditButton(overEdit);
    Tap({0, 400});
    return input.Visible();
  };
  EXPECT_FALSE(leaveEmpty(false));
  EXPECT_TRUE(leaveEmpty(true));
  // The call before left the panel open, so this toggle closes it and the next part starts from a
  // closed panel.
  input.SetOverEditButton(false);
  input.TogglePanel();
  EXPECT_FALSE(input.Visible());
  input.SetPanelVisible(true);
  Step();
  Type("ciao");
  Tap({0, 400});
  EXPECT_TRUE(input.Visible()) << "a typed text that is not done stays";
  EXPECT_EQ(field.GetText(), "ciao");
}

// A balloon with the emoji area and still picture that it needs; the pool is read directly.
class ConversationComic : public TouchTest {
 protected:
  ConversationComic() {
    comic.emojiArea = canvas.AddChild("EmojiArea");
    // The balloon writes the emoji's size into this element.
    comic.emojiArea.Add<LayoutElement>();
    comic.emoji = comic.emojiArea.AddChild("Emoji").Add<Image>();
  }
  // The sprite is filled in because an animated emoji without one makes no instance.
  static BalloonContents Animated(int id, float height = 96) {
    return {.sprite = "smile", .animatedEmoji = AnimatedEmojiTemplate{id, height}};
  }
  List<int> Pooled() const {
    List<int> ids;
    for (const auto& emoji : comic.pool) ids.Add(emoji->animatedEmojiId);
    return ids;
  }

  ChatConversationComic& comic = canvas.AddChild("Comic").Add<ChatConversationComic>();
};

TEST_F(ConversationComic, AnAnimatedEmojiTakesThePlaceOfThePictureAndIsMadeOnceForEachId) {
  comic.Setup(Animated(7, 120), "");
  Step();
  EXPECT_FALSE(comic.emoji->Enabled()) << "the still picture is hidden";
  EXPECT_EQ(comic.emojiArea.Get<LayoutElement>()->Height().preferred, 120);
  EXPECT_EQ(comic.emojiArea.Get<LayoutElement>()->Width().min, 120);
  // Hidden by hand, so that its showing again must come from the call that follows.
  comic.pool[0]->GetNode().SetActive(false);
  comic.ActivateEmoji({7, 120});
  EXPECT_EQ(Pooled(), (List<int>{7}));
  EXPECT_TRUE(comic.pool[0]->GetNode().ActiveSelf()) << "the pooled one shows again";

  // With room for two, the pool goes from 7, 8 to 8, 9 when 9 comes in.
  comic.poolLimit = 2;
  comic.ActivateEmoji({8, 96});
  // Kept beforehand, since afterwards `pool[0]` is emoji 8. A node handle tests false once its
  // node is destroyed, which the step below allows for.
  const Node oldest = comic.pool[0]->GetNode();
  comic.ActivateEmoji({9, 96});
  Step();
  EXPECT_EQ(Pooled(), (List<int>{8, 9}));
  EXPECT_FALSE(oldest) << "the oldest is destroyed";
}

TEST_F(ConversationComic, AnAnimatedEmojiWithoutAPictureOrAStillOneMakesNoInstance) {
  BalloonContents noPicture = Animated(7);
  // Just the sprite is removed; the animated template stays, so it is the missing picture that
  // prevents the instance.
  noPicture.sprite.clear();
  comic.Setup(noPicture, "");
  EXPECT_TRUE(comic.pool.IsEmpty());
  comic.Setup({.sprite = "smile"}, "");
  EXPECT_TRUE(comic.pool.IsEmpty());
  EXPECT_TRUE(comic.emoji->Enabled());
  EXPECT_EQ(comic.emojiArea.Get<LayoutElement>()->Height().preferred, comic.defaultHeight);
}

}  // namespace
}  // namespace tresk::chat
