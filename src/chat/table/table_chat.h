#pragma once

#include <functional>

#include "navigation/slots.h"
#include "platform/base/date_time.h"
#include "platform/base/optional.h"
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

/// The places of the table's chat panel that moderation furnishes: the lock that mutes the
/// table, with what it hides, and the tabs that a chat ban takes away.
struct TableChatPlaces {
  Node popup;
  /// At the card's top: a row for the lock's button, and under it the box that the button opens.
  Node lockRow;
  Node lockBox;
  /// What the lock's box hides while it shows.
  Node conversation;
  Node tabs;
  /// Hidden layers: the one shown while the player may chat, and the one while banned.
  Node baseTab;
  Node blockedTab;
};

enum class TableChatSlot {
  /// Furnishes `TableChatPlaces` once the panel is built: the table's lock, the ban's blocker.
  Moderation,
};
using TableChatPart = navigation::Slot<TableChatSlot, const TableChatPlaces&>;

/// Whether the player may not chat now: a ban, lasting or until `end` (absent: no end known).
struct ChatBanState {
  bool banned = false;
  bool permanent = false;
  Optional<DateTime> end;
};

/// What moderation tells the chat's input of the player's ban, added with `app.Add`.
struct ChatBanCheck {
  std::function<ChatBanState()> state;
};

}  // namespace tresk::chat
