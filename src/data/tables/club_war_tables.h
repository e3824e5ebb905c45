#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/async/promise.h"
#include "platform/base/optional.h"

namespace tresk::data {

/// What a club war tells the floors below it of its tables, its bombs and its chat, from its own
/// `Install` with `app.Add(ClubWarHooks{...})`. Without a war, no table is a war's.
struct ClubWarHooks {
  /// "MedievalWar" or "TeamWar".
  std::string war;
  /// Whether the table is one of the war's; false without the war's configuration.
  std::function<bool(std::string_view tableId)> isWarTable;
  /// Whether a match at the table spends a gem, asked as the match starts.
  std::function<Promise<bool>(std::string tableId)> usesGems;
  /// The player's bombs and the most that may be held; none without the configuration.
  std::function<Optional<std::pair<int64_t, int>>()> bombs;
  /// Whether a war chat's message comes from the player's own club.
  std::function<bool(const std::string& userId)> isOwnSide;
};

/// The war whose table that is, or none.
const ClubWarHooks* ClubWarOfTable(std::string_view tableId);

}  // namespace tresk::data
