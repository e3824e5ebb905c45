#include "chat/packs/chat_views.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "platform/net/api_errors.h"
#include "social/conversations/conversation_panel.h"
#include "social/conversations/conversations_list.h"
#include "social/friends/friends_records.h"
#include "support/engine/canvas_test.h"

namespace tresk::social {
namespace {

/// A message element and a preview, each with a text and an emoji, reused for one content after
/// another as a recycled row is.
class ConversationViews : public CanvasTest {
 protected:
  ConversationViews() {
    element.message = element.GetNode().AddChild("Text").Add<Text>();
    element.messageBubble = element.message->GetNode();
    element.emojiObject = element.GetNode().AddChild("Emoji");
    element.emojiObject.Add<Image>();
    element.emojii = element.emojiObject.Add<chat::EmojiFromId>();
    preview.message = preview.GetNode().AddChild("Text").Add<Text>();
    const Node emoji = preview.GetNode().AddChild("Emoji");
    emoji.Add<Image>();
    preview.emoji = emoji.Add<chat::EmojiFromId>();
  }
  void Show(const std::string& content) {
    const FriendChatMessage message("id", "friend", "", content);
    element.Fill(message, nullptr);
    preview.Show(&message);
  }

  ConversationPanelMessageElement& element =
      canvas.AddChild("Message").Add<ConversationPanelMessageElement>();
  MessageContent& preview = canvas.AddChild("Preview").Add<MessageContent>();
};

TEST_F(ConversationViews, AnEmojiTokenShowsTheEmojiAndAnyOtherContentItsText) {
  Show("%%12%%");
  EXPECT_TRUE(element.emojiObject.ActiveSelf());
  EXPECT_FALSE(element.messageBubble.ActiveSelf());
  EXPECT_EQ(element.emojii->id, 12);
  EXPECT_TRUE(preview.emoji->GetNode().ActiveSelf());
  EXPECT_EQ(preview.emoji->id, 12);

  // What a player typed between two "%%" is shown as typed, in place of the last emoji.
  for (const std::string content : {"%%abc%%", "%%%%", "ciao"}) {
    Show(content);
    EXPECT_FALSE(element.emojiObject.ActiveSelf()) << content;
    EXPECT_TRUE(element.messageBubble.ActiveSelf()) << content;
    EXPECT_EQ(element.message->GetText(), content);
    EXPECT_FALSE(preview.emoji->GetNode().ActiveSelf()) << content;
    EXPECT_EQ(preview.message->GetText(), content);
  }
}

// A send that the chat refuses is no send: the emoji picker keeps it out of the recents.
TEST_F(ConversationViews, ASendThatTheChatRefusesCountsAsFailed) {
  chat::ChatSendMessageResponse answer;
  const auto refused = SendWithToast(Promise<chat::ChatSendMessageResponse>::Fulfilled(answer));
  Step();
  ASSERT_EQ(refused.State(), PromiseState::Fulfilled);
  EXPECT_FALSE(refused.Result());
  answer.success = true;
  const auto sent = SendWithToast(Promise<chat::ChatSendMessageResponse>::Fulfilled(answer));
  Step();
  EXPECT_TRUE(sent.Result());

  // A line that the server refuses for its rate is told in the same way, and is no fault.
  const auto tooSoon = SendWithToast(Promise<chat::ChatSendMessageResponse>::Rejected(
      net::ApiResponseException(429, "Too many requests: try again later")));
  Step();
  ASSERT_EQ(tooSoon.State(), PromiseState::Fulfilled);
  EXPECT_FALSE(tooSoon.Result());
  EXPECT_TRUE(
      Logged(LogSeverity::Warning)
          .Contains("[Conversation] The message was not sent: Too many requests: try again later"));
}

}  // namespace
}  // namespace tresk::social
