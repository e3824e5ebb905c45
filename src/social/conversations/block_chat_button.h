#pragma once

#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}
namespace tresk::match {
class ICurrentRoom;
}

namespace tresk::social {

/// The lock of the table's chat: mutes every other player at the table for this player, or
/// unmutes them. The muted players are kept on the device, for every match.
class BlockChatButton : public Component {
 public:
  static constexpr const char* LOCK_DESC_KEY = "Chat_Lock_Description";
  static constexpr const char* UNLOCK_DESC_KEY = "Chat_Unlock_Description";
  static constexpr const char* LOCK_BUTTON_KEY = "Chat_Lock_Button";
  static constexpr const char* UNLOCK_BUTTON_KEY = "Chat_Unlock_Button";
  static constexpr const char* BLOCK_USERS_CHAT_KEY = "BlockUsersChat";

  void Inject(Container& container) override;
  void Awake() override;
  void OnEnable() override;
  /// Every other player at the table is muted; so is a table without others.
  bool IsBlocked() const;
  void InitContainer(bool canBlock);
  void ButtonBehaviour();
  void BlockUsers();
  void UnblockUsers();
  void ShowContainer();

  Node Content;
  Node lockContainer;
  Handle<Text> desc;
  Handle<Text> button;
  Node chatMessagesContainer;

 private:
  Handle<match::ICurrentRoom> room_;
};

}  // namespace tresk::social
