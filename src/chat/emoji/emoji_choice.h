#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/base/action.h"
#include "platform/base/ref.h"

namespace tresk::chat {

class AnimatedEmoji;
class ChatElement;
class GameChatUI;

/// The context that a picker's panel is opened with: whom a direct message goes to, if anyone.
struct IEmojiPickerContext : navigation::IPanelContext {
  virtual std::string RecipientId() const = 0;
};

/// The emoji that the player tapped in a picker, and what the picker knew of where it goes.
struct ChosenEmoji {
  /// 0 when the cell shows nothing.
  int id = 0;
  Handle<AnimatedEmoji> emoji;
  /// The match chat's element, and its screen.
  Ref<ChatElement> element;
  Handle<GameChatUI> gameChatUI;
  /// The friend of a direct message; empty elsewhere.
  std::string recipientId;
};

/// What the place that shows a picker does with the chosen emoji: each place gives its own.
using EmojiSend = Action<const ChosenEmoji&>;

}  // namespace tresk::chat
