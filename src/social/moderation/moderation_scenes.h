#pragma once

#include "platform/engine/scene/node.h"

namespace tresk::chat {
struct TableChatPlaces;
}

namespace tresk::social {

void BuildAppBanNotification(Node popup);
void BuildHelpDeskNotification(Node popup);
void BuildChatBanNotification(Node popup);
/// The table chat's lock, which mutes the others at the table, and the blocker that takes the
/// tabs away from a player banned from the chat.
void BuildTableChatModeration(Node popup, const chat::TableChatPlaces& places);

}  // namespace tresk::social
