#pragma once

#include "chat/table/chat_element_collector.h"
#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"

namespace tresk::chat {
class ChatPackManager;
}

namespace tresk::clubs {

/// The club chat's emoji grid: the emojis sent last, then every emoji of the owned packs. A tap
/// sends the emoji to the club, keeps it among the recent ones at once, and closes the picker.
class TeamChatEmojiiFiller : public Component, public chat::ChatElementCollector {
 public:
  void Awake() override;
  /// Rebuilt whenever it shows.
  void OnEnable() override { Fill({}); }
  void Fill(Ref<navigation::IPanelContext> context);
  List<Ref<chat::EmojiPack>> Packs() const { return Emojis; }
  List<Ref<chat::EmojiChat>> Recents() const { return RecentEmojis; }
  void OnChatButtonClick(Ref<chat::ChatElement> element);

  Ref<chat::ChatPackManager> chatPackManager;
  /// Builds an `EmojiChatView` on the new object.
  Template elementPrefab;
  Node contentHolder;
  Node recentHolder;
  /// The recent emojis' title, shown while there are some.
  Node recentTitle;

 private:
  bool ownManager_ = true;
  void Place(Node holder, const Ref<chat::EmojiChat>& emoji);
};

/// Sends the text to the club chat; a failure shows "MessageSendError".
Promise<bool> SendTeamChatOrTell(std::string text);

void BuildTeamEmojiChatPanel(Node popup);

}  // namespace tresk::clubs
