/*
 * Gathers the install functions of the game's folders into one ordered list, which the program's
 * entry point passes on to the launcher. The functions are not called here; the list just names
 * them. Installing the server link is an entry of its own, placed ahead of the backend.
 */
#include "main/folders.h"

#include "accounts/install.h"
#include "analytics/install.h"
#include "app/install.h"
#include "backend/install.h"
#include "chat/install.h"
#include "cloud/install.h"
#include "club_wars/install.h"
#include "clubs/install.h"
#include "competitions/install.h"
#include "data/install.h"
#include "devtools/install.h"
#include "events/install.h"
#include "food_truck/install.h"
#include "foundation/install.h"
#include "ftue/install.h"
#include "home/install.h"
#include "main/server_link.h"
#include "match/install.h"
#include "match/match_flow.h"
#include "minigames/install.h"
#include "monetization/install.h"
#include "multiplayer/install.h"
#include "navigation/install.h"
#include "platform/sdk/install.h"
#include "progression/install.h"
#include "social/install.h"
#include "store/install.h"
#include "support/install.h"
#include "tombola/install.h"
#include "ui/install.h"

namespace tresk {

// The array is static, so the returned span stays valid after the call, and each call gives a view
// of the same array. A new folder needs both its include above and an entry here, since the
// include alone does not install it. The span keeps the order in which the entries are written.
std::span<const InstallFunction> InstalledFolders() {
  // clang-format off
  static constexpr InstallFunction kFolders[] = {
      sdk::Install,
      foundation::Install,
      InstallServerLink,
      backend::Install,
      data::Install,
      cloud::Install,
      navigation::Install,
      ui::Install,
      app::Install,
      analytics::Install,
      accounts::Install,
      home::Install,
      match::Install,
      multiplayer::Install,
      support::Install,
      store::Install,
      monetization::Install,
      social::Install,
      chat::Install,
      events::Install,
      competitions::Install,
      food_truck::Install,
      minigames::Install,
      tombola::Install,
      progression::Install,
      club_wars::Install,
      clubs::Install,
      ftue::Install,
      devtools::Install,
  };
  // clang-format on
  return kFolders;
}

}  // namespace tresk
