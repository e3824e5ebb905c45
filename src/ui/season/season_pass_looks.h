#pragma once

#include <string>

#include "foundation/async/promise.h"

// What the screens below the season pass show of it: the current season's pictures. The season
// pass binds it in the run's container; until it does, there is no season to show.
namespace tresk::ui {

class ISeasonPassLooks {
 public:
  virtual ~ISeasonPassLooks() = default;

  /// The season's header picture, once its bundle has loaded; rejects without a season.
  virtual Promise<std::string> Background() = 0;
  /// The icon of the season's golden table ticket, likewise.
  virtual Promise<std::string> TableTicket() = 0;
};

/// Empty while the season pass has bound none.
Handle<ISeasonPassLooks> SeasonPassLooks();

}  // namespace tresk::ui
