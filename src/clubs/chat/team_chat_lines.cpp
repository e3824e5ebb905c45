/*
 * Builds the nodes of a chat line and hands their handles to the cell, which fills them in later.
 * The same layout serves both sides and both bubble styles, which differ by the arguments alone.
 */
#include "clubs/chat/team_chat_lines.h"

#include "chat/widgets/chat_pieces.h"
#include "clubs/chat/chat_line_emoji.h"
#include "platform/engine/layout/layout_element.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {
namespace {

// Used for both the icon's size and the line emoji's standard height, so the two stay equal.
constexpr float kLineEmojiSize = 96;

}  // namespace

// The picture's own node carries the panel and is also its container, so no extra node is made.
ui::UserInfoPanel& BuildChatBadge(Node parent, std::string name) {
  const auto picture = kit::Avatar(parent, std::move(name), 48);
  auto& badge = picture.node.Add<ui::UserInfoPanel>();
  badge.container = picture.node;
  badge.userPic = picture;
  return badge;
}

Node BuildBadgePointer(Node parent, std::string name, bool badgeOnTheLeft) {
  return kit::Picture(parent, std::move(name),
                      badgeOnTheLeft ? "clubs/chat/pointer_left" : "clubs/chat/pointer_right")
      .node;
}

ChatLineParts BuildChatLine(Node node, bool mine, ChatBubble bubble) {
  ChatLineParts parts;
  // One anchor aligns both the column and the head inside it, so picture, name and bubble keep to
  // the same edge.
  const auto side = mine ? anchor::kRight : anchor::kLeft;
  const auto root = kit::Column(
      node, "Content", {.gap = 0, .padding = Insets::Symmetric(kit::kWide, 4), .align = side});
  root.Fill();
  parts.content = root;
  const auto head = kit::Row(root, "Head", {.gap = kit::kTight, .align = side});
  parts.head = head;
  parts.badge = ui::OpensProfile(BuildChatBadge(head, "Picture"));
  parts.senderName = kit::Caption(head, "Name", {}, {.oneLine = true});
  parts.gradeIcon = kit::Glyph(head, "Grade", "star", {.size = 32});
  const auto words = chat::BuildMessageBubble(root, mine, bubble == ChatBubble::Glass);
  parts.bubble = words.bubble;
  parts.message = words.text;
  // The bubble and the emoji are both built on every line, since the cell may need either; the
  // emoji starts hidden.
  const auto emoji = kit::Icon(root, "Emoji", {.size = kLineEmojiSize});
  auto& lineEmoji = emoji.node.Add<ChatLineEmoji>();
  lineEmoji.image = emoji;
  // The icon may already have a layout element, which is then reused.
  lineEmoji.layout = emoji.node.GetOrAdd<LayoutElement>();
  lineEmoji.standardHeight = kLineEmojiSize;
  parts.emoji = lineEmoji;
  emoji.node.SetActive(false);
  parts.time = kit::Caption(root, "Time", {}, {.tone = kit::Tone::Muted});
  return parts;
}

}  // namespace tresk::clubs
