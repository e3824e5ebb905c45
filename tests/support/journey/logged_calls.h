#pragma once

#include <cstdlib>

#include "platform/base/files.h"
#include "platform/base/list.h"
#include "support/journey/player.h"

namespace tresk {

/// While it stands, the players' games log what they send to the server, from their next start:
/// the developer tools' level and TRESK_LOG both say "info". A journey then counts a call's sends
/// with `LogLinesWith({"SEND: id:Pickaxe_GetStatus"})`. Make it before those starts.
class LoggedCalls {
 public:
  explicit LoggedCalls(const List<Player*>& players) {
    setenv("TRESK_LOG", "info", 1);
    for (Player* player : players) {
      CreateDirectories(player->ProfileFolder());
      WriteFile(JoinPath(player->ProfileFolder(), "preferences.json"),
                R"({"localLogsLevel":"Info"})");
    }
  }
  ~LoggedCalls() { unsetenv("TRESK_LOG"); }
  LoggedCalls(const LoggedCalls&) = delete;
  LoggedCalls& operator=(const LoggedCalls&) = delete;
};

}  // namespace tresk
