#pragma once

#include <functional>
#include <string>

#include "chat/packs/chat_pack_config.h"
#include "chat/table/chat_element_collector.h"
#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class Animator;
}

namespace tresk::chat {

class ChatPackManager;

/// The sliding emoji panel of a conversation: every emoji of the owned packs, the recently sent
/// ones on top, and a tap sends the emoji into the conversation that hosts the panel. The recent
/// elements are the same ones that the table's chat keeps.
class EmojiPanel : public Component, public ChatElementCollector {
 public:
  void Awake() override;
  /// Rebuilt whenever it shows.
  void OnEnable() override { Refresh(); }

  List<Ref<EmojiPack>> Packs() const { return Emojis; }
  List<Ref<EmojiChat>> Recents() const { return RecentEmojis; }

  /// Flips the animator's "Visible"; the conversation's emoji button calls it.
  void TogglePanel();
  void Refresh();
  void OnChatButtonClick(Ref<ChatElement> element);

  /// The hosting conversation's send of a content; the emoji is recorded once it has completed.
  std::function<Promise<>(const std::string&)> sendContent;
  Ref<ChatPackManager> chatPackManager;
  Handle<Animator> animator;
  /// Builds an `EmojiChatView` on the new object.
  Template elementPrefab;
  Node contentHolder;
  Node recentHolder;
  /// The recent emojis' title, shown while there are some.
  Node recentTitle;

  /// Raised once a sent emoji has been recorded.
  Event<> onRefresh;

 private:
  Promise<> Send(Ref<EmojiChat> emoji);
};

}  // namespace tresk::chat
