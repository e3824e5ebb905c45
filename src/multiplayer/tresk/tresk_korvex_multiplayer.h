#pragma once

#include "multiplayer/compat/korvex_multiplayer.h"

namespace tresk {
class Container;
}

namespace tresk::multiplayer {

/// The game's online play: its table arguments, times and bots over the online layer. The server's
/// label seeds the deal and seats the players, so that every device plays the same match.
class TreskKorvexMultiplayer final : public KorvexMultiplayer {
 public:
  /// Takes the connection status, the app's lifecycle and the bot factory from the container.
  explicit TreskKorvexMultiplayer(Container& container);
};

}  // namespace tresk::multiplayer
