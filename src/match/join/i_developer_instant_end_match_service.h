#pragma once

#include "foundation/async/promise.h"

namespace tresk::data {
class TableConfig;
}

namespace tresk::match {

/// Before a developer's match: play it, or end it at once as a win, a draw or a loss.
class IDeveloperInstantEndMatchService {
 public:
  virtual ~IDeveloperInstantEndMatchService() = default;

  /// Shows the menu, and yields true once the developer has chosen an instant end, false to play.
  virtual Promise<bool> OpenInstantEndMatchMenu(Ref<data::TableConfig> table) = 0;
  /// 0 a draw, 1 a win, any other value of 0 or more a loss, and a negative one plays the match.
  virtual void InstantEndMatch(int choice) = 0;
};

}  // namespace tresk::match
