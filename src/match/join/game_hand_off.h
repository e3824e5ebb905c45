#pragma once

#include "data/tables/table_config.h"
#include "platform/base/date_time.h"
#include "platform/base/static.h"
#include "rules/game_initializer.h"

namespace tresk::match {

/// What a join leaves for the installer of the match scene. It outlives that scene, which is built
/// anew for every hand.
struct GameHandOff {
  static inline const Static<Ref<data::TableConfig>> table;
  static inline const Static<Optional<rules::GameInitializer>> gameInitializer;
  /// Until then a rematch that left the player out is not answered with one against bots. The
  /// table and its end screen set it; the room reads it.
  static inline const Static<DateTime> autoRematchEnabledTime;
};

}  // namespace tresk::match
