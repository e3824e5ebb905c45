#pragma once

#include <string>

#include "platform/base/action.h"
#include "ui/kit/kit.h"

namespace tresk {
class InputField;
class Text;
}  // namespace tresk

// What the club chat and the conversations with friends build alike.
namespace tresk::chat {

struct ChatInputOptions {
  kit::Words placeholder;
  Action<> onEmoji;
  /// When the player has done typing, whatever the field holds; the send button ends the
  /// editing as Enter does (`KeyboardStatus::Done`).
  Action<const std::string&> onEndEdit;
};

struct ChatInputRow {
  /// More buttons may follow in it.
  kit::Box row;
  Handle<InputField> field;
};

/// The row under a chat: the emoji button, the text field and the send button.
ChatInputRow BuildChatInputRow(Node parent, const ChatInputOptions& options);

/// A message's bubble and its words, on the side of whoever wrote them.
struct MessageBubble {
  Node bubble;
  Handle<Text> text;
};
/// As wide as its words, up to its column's width, where they wrap; on glass for `glass`, else
/// on paper.
MessageBubble BuildMessageBubble(Node parent, bool mine, bool glass = false);

/// A cell of an emoji grid: its picture, which sends it when tapped.
void BuildEmojiCell(Node node);

}  // namespace tresk::chat
