#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::chat {

/// The chat: its packs, the table's chat, the emoji deck, the socket chat service and broadcasts.
void Install(AppBuilder& app);

}  // namespace tresk::chat
