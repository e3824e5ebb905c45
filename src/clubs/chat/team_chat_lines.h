#pragma once

#include <string>

#include "platform/engine/scene/node.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Image;
class Text;
}  // namespace tresk

namespace tresk::clubs {

class ChatLineEmoji;

/// What a chat line's cell fills: the sender's head over a bubble or an emoji, then the time.
/// The cell's own component takes these handles; nothing here knows which chat it is.
struct ChatLineParts {
  Node content;
  Node head;
  Handle<ui::UserInfoPanel> badge;
  Handle<Text> senderName;
  Handle<Image> gradeIcon;
  Node bubble;
  Handle<Text> message;
  Handle<ChatLineEmoji> emoji;
  Handle<Text> time;
};

enum class ChatBubble {
  Card,   // paper: the club's own lines
  Glass,  // a rival club's lines, set apart from the own
};

/// The player's small picture, which opens the profile when the caller says so.
ui::UserInfoPanel& BuildChatBadge(Node parent, std::string name);

/// A golden wedge beside a badge that points at it, so that a card tells whose it is. Stand it
/// next to the badge with no gap: its far side keeps the text beyond at a small distance.
Node BuildBadgePointer(Node parent, std::string name, bool badgeOnTheLeft);

/// Builds one line on `node`, on the right when it is the player's own, its emoji hidden.
ChatLineParts BuildChatLine(Node node, bool mine, ChatBubble bubble = ChatBubble::Card);

}  // namespace tresk::clubs
