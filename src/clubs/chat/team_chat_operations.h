#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/ref.h"

namespace tresk::chat {
class IKorvexChat;
struct ChatMessageList;
struct ChosenEmoji;
}  // namespace tresk::chat

// The player's club chat calls, over the chat service, in the player's own club.
namespace tresk::clubs {

/// The chat service, or none in a game without it.
Ref<chat::IKorvexChat> ClubChatService();

/// Sends a text (or an emoji token) as the player's message; gives the content that went out.
Promise<std::string> SendTeamChat(std::string message);
/// The page older than `lastMessageId` (the newest without one), gathered until it holds the
/// configured number of messages or the club has no older ones.
Promise<chat::ChatMessageList> GetTeamChat(std::string lastMessageId);

/// Sends the text to the club chat; a failure shows "MessageSendError".
Promise<bool> SendTeamChatOrTell(std::string text);
/// The club's send of an emoji picker: "%%{id}%%" to the player's club, and back at once.
void SendTeamEmojiMessage(const chat::ChosenEmoji& chosen);

}  // namespace tresk::clubs
