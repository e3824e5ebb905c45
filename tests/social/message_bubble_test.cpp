#include <string>

#include "clubs/chat/team_chat_lines.h"
#include "data/user/tresk_user.h"
#include "platform/base/format.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/text/text.h"
#include "social/conversations/conversation_panel.h"
#include "social/conversations/friends_scenes.h"
#include "social/friends/friends_records.h"
#include "support/engine/canvas_test.h"

namespace tresk::social {
namespace {

constexpr float kRowWidth = 600;
constexpr const char* kLong =
    "Ciao Anna, come va? Domani sera giochiamo una partita a Treskone con Bruno e Carla?";

/// One message of a friend's conversation, or of the club's chat, laid out in a row of the list.
class MessageBubbles : public CanvasTest {
 protected:
  Node Row(const std::string& name) {
    const Node row = canvas.AddChild(name).Place(anchor::kTop, {0, top_}, {kRowWidth, 240});
    top_ -= 250;
    return row;
  }
  Node Conversation(bool mine, const std::string& words) {
    const Node row = Row(mine ? "CHAT_ME" : "CHAT_OTHER");
    BuildConversationMessage(row, mine ? "CHAT_ME" : "CHAT_OTHER");
    auto user = MakeRef<data::TreskUser>("anna", "");
    user->SetDisplayName("Anna");
    row.Get<ConversationPanelMessageElement>()->Fill(FriendChatMessage("id", "anna", "", words),
                                                     user);
    return row;
  }
  Node ClubLine(bool mine, const std::string& words) {
    const Node row = Row(mine ? "Club_ME" : "Club_OTHER");
    const auto line = clubs::BuildChatLine(row, mine);
    line.senderName->SetText(Text::Literal("Anna"));
    line.message->SetText(Text::Literal(words));
    Layout::RebuildNow(row);
    return row;
  }

 private:
  float top_ = 0;
};

// A message's bubble is as wide as its words, up to the row's width, where they wrap, and it stands
// on its writer's side under their picture and name, in a conversation as in the club's chat.
TEST_F(MessageBubbles, ABubbleIsAsWideAsItsWordsAndStandsWithItsWritersHeadOnTheirSide) {
  for (const bool club : {false, true}) {
    for (const bool mine : {true, false}) {
      for (const std::string words : {"ciao", kLong}) {
        const std::string what = Format("{0} {1} \"{2}\"", club ? "club" : "conversation",
                                        mine ? "mine" : "theirs", words.substr(0, 10));
        const Node row = club ? ClubLine(mine, words) : Conversation(mine, words);
        Step();
        const Rect bubble = row.FindDescendant("Bubble").WorldRect();
        const Rect text = row.FindDescendant("Bubble").FindDescendant("Text").WorldRect();
        const Rect picture = row.FindDescendant("Head").FindDescendant("Picture").WorldRect();
        const Rect content = row.FindDescendant("Content").WorldRect();
        const float inner = content.width - 2 * 28;  // the rows' side margins
        if (words == "ciao") {
          EXPECT_LT(bubble.width, inner / 3) << what;
        } else {
          EXPECT_NEAR(bubble.width, inner, 1) << what;
          EXPECT_GT(text.height, 2 * 30) << what << ": the words wrap";
        }
        EXPECT_TRUE(bubble.Intersection(text) == text) << what;
        // The writer's side: the bubble and the picture stand at the same edge.
        const float edge = mine ? content.XMax() - 28 : content.x + 28;
        EXPECT_NEAR(mine ? bubble.XMax() : bubble.x, edge, 1) << what;
        if (mine) {
          EXPECT_GT(picture.x, content.Center().x) << what;
        } else {
          EXPECT_NEAR(picture.x, edge, 1) << what;
        }
      }
    }
  }
  Shot("message_bubbles");
}

}  // namespace
}  // namespace tresk::social
