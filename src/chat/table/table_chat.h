#pragma once

#include "platform/engine/scene/node.h"

namespace tresk {
class AppBuilder;
class Container;
}  // namespace tresk

namespace tresk::chat {

inline constexpr char kTableChatPanel[] = "TableChatPanel";

/// What a table scene takes of the chat. The chat service: online over the match session,
/// offline through the room, and none in a tutorial.
void BindChatService(Container& container, bool online, bool tutorial);
/// The balloon of a seat by its index counter-clockwise from the player's, and at a seat that a
/// table of four uses, the balloon that takes its place there.
void BuildSeatBalloons(Node seat, int seatIndex);
/// The chat button with its count, and the receiver that shows what is said at the table.
void BuildTableChat(Node screen);
/// Whether the table, the settings and the player's bans leave the chat button.
bool ChatButtonAllowed(Container& container);

void InstallTableChat(AppBuilder& app);

}  // namespace tresk::chat
