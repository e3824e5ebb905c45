#pragma once

namespace tresk::server {

class ServerBuilder;

/// The player's deck of eight emojis, which the open-app answer carries as "emojiDeck", and the
/// emoji packs that the store offers.
void InstallEmojis(ServerBuilder& server);

}  // namespace tresk::server
