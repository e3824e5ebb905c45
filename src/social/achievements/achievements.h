#pragma once

#include <cstdint>
#include <string>

#include "data/user/statistics.h"
#include "foundation/async/promise.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"

namespace tresk::data {
class TreskUser;
struct UserChangedEventArgs;
}  // namespace tresk::data

namespace tresk::social {

/// The kinds of achievement; 76 has none.
enum class Achievement {
  Win10 = 0,
  Win50,
  Win100,
  Win300,
  WinH,
  Win10H,
  Win50H,
  Win100H,
  Win500H,
  Win1000H,
  Win5000H = 10,
  Win3Row,
  Win5Row,
  Win10Row,
  Play5,
  Play50,
  Play100,
  Play500,
  Tresk = 18,
  Tresk10,
  Tresk50,
  Tresk100,
  Tresk3H,
  Tresk5H,
  WinEasy = 24,
  WinEasy3,
  WinEasy10,
  WinEasy50,
  WinEasy100,
  WinMedium = 29,
  WinMedium3,
  WinMedium10,
  WinMedium50,
  WinMedium100,
  WinHard = 34,
  WinHard3,
  WinHard10,
  WinHard50,
  WinHard100,
  Sette = 39,
  Sette3,
  Sette10,
  Sette50,
  Sette100,
  Primiera = 44,
  Primiera3,
  Primiera10,
  Primiera50,
  Primiera100,
  Denari = 49,
  Denari3,
  Denari10,
  Denari50,
  Denari100,
  Re = 54,
  Re3,
  Re10,
  Re50,
  Re100,
  Napola3 = 59,
  Napola4,
  Napola5,
  Napoleone,
  Draw = 63,
  Draw10,
  Draw50,
  Draw100,
  Tournament = 67,
  Play10T,
  Play50T,
  Play100T,
  Play21 = 71,
  Win10Multi,
  Win50Multi,
  Win100Multi,
  Socialize = 75,
  Ruffiano = 77,
  FollowSocial = 78
};

/// One achievement, evaluated for one set of statistics.
struct AchievementData {
  AchievementData() = default;
  /// With no statistics, `statValue` stays -1. A kind without a row gives an empty record.
  AchievementData(Achievement kind, const Optional<data::TreskStatistics>& statistics);

  /// Between 0 and 1: a yes/no achievement is 1 once its statistic is at least 1.
  float Value() const;
  bool Unlocked() const { return Value() >= 1; }
  /// Whether the step before it on its ladder is still to be done.
  static bool IsFuture(const AchievementData& row, const data::TreskStatistics& statistics);
  /// In the order of the kinds; without the single-player ones for a player of currencies.
  static List<AchievementData> GetUserAchievements(const data::TreskUser& user);
  /// The titles that the new record has unlocked and the old one had not.
  static List<std::string> NewlyUnlocked(const data::TreskUser& before,
                                         const data::TreskUser& after);

  Achievement kind = Achievement::Win10;
  /// Fixed and upper-case: the achievement's identity.
  std::string title;
  std::string description;
  std::string spriteName;
  std::string openUrl;
  int number = -1;
  int64_t statValue = -1;
  Optional<Achievement> lockedBy;
  std::string GPGid;
  bool IsSingleplayer = false;
};

/// Redeems the reward of an achievement that a link completes: "commentInStore" or
/// "followFacebook". False when the server grants nothing.
Promise<bool> AchievementRedeem(std::string achievmentId);

}  // namespace tresk::social
