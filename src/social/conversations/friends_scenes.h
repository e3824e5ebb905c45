#pragma once

#include "platform/engine/scene/node.h"

namespace tresk {
class AppBuilder;
class Text;
}  // namespace tresk

namespace tresk::social {

class FriendsPanelFiller;

/// A message of a conversation's list, the cell of `kind` ("CHAT_ME", "CHAT_OTHER"): the sender's
/// picture and name over a bubble, or an emoji, and its time, on the sender's side.
void BuildConversationMessage(Node node, const std::string& kind);

/// The friends panel's page of conversations, with its search.
void BuildConversationsPage(Node panel, const Node& page, FriendsPanelFiller& header);
/// "ConversationPanel", "DeleteConversationPopup" and "EmojiChatPanel".
void InstallConversationScreens(AppBuilder& app);
/// "FriendsPanel" and "FriendBalloonPanel".
void InstallFriendsScreens(AppBuilder& app);

}  // namespace tresk::social
