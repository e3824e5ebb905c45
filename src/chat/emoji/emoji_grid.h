#pragma once

#include "platform/base/action.h"
#include "platform/engine/scene/template.h"

namespace tresk::chat {

class ChatElement;
class ChatElementCollector;

/// Where a panel of emojis lays them out: the conversation's panel and the club's picker alike.
struct EmojiGrid {
  /// Builds an `EmojiChatView` on the new object.
  const Template& elementPrefab;
  Node contentHolder;
  Node recentHolder;
  /// The recent emojis' title, shown while there are some.
  Node recentTitle;
};

/// Lays out the recent emojis, newest first, and then every owned one once, as views that call
/// `tapped`; what the holders held before goes.
void LayEmojis(const EmojiGrid& grid, const ChatElementCollector& collected,
               const Action<Ref<ChatElement>>& tapped);

}  // namespace tresk::chat
