#pragma once

namespace tresk {
class AppBuilder;
class Node;
}  // namespace tresk

namespace tresk::social {

class FriendsPanelFiller;

/// The friends panel's page of conversations, with its search.
void BuildConversationsPage(Node panel, const Node& page, FriendsPanelFiller& header);
/// "ConversationPanel", "DeleteConversationPopup" and "EmojiChatPanel".
void InstallConversationScreens(AppBuilder& app);
/// "FriendsPanel" and "FriendBalloonPanel".
void InstallFriendsScreens(AppBuilder& app);

}  // namespace tresk::social
