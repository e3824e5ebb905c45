#pragma once

#include <string>

#include "platform/engine/application/shared_asset.h"

namespace tresk::clubs {

/// Opens the club panels from wherever a club is shown.
class TeamController : public SharedAsset {
 public:
  void OpenMainPanel(bool reloadSearchContext);
  /// The player's own club.
  void OpenTeamInfo();
  void OpenSpecificTeamInfo(const std::string& clubId);
  void EditTeam();
};

}  // namespace tresk::clubs
