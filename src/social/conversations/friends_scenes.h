#pragma once

#include "platform/engine/scene/node.h"

namespace tresk {
class AppBuilder;
class Text;
}  // namespace tresk

namespace tresk::social {

class FriendsPanelFiller;

/// A message's bubble in a conversation and its words, on the side of whoever wrote it.
struct MessageBubble {
  Node bubble;
  Handle<Text> text;
};
MessageBubble BuildMessageBubble(const Node& parent, bool mine);

/// The friends panel's page of conversations, with its search.
void BuildConversationsPage(Node panel, const Node& page, FriendsPanelFiller& header);
/// "ConversationPanel", "DeleteConversationPopup" and "EmojiChatPanel".
void InstallConversationScreens(AppBuilder& app);
/// "FriendsPanel" and "FriendBalloonPanel".
void InstallFriendsScreens(AppBuilder& app);

}  // namespace tresk::social
