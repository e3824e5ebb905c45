/*
 * Holds the settings for friends, donations and the club chest, with small helpers that interpret
 * the raw values. Each configuration object names its type through kConfigType and lists its keys
 * in Fields, while nested structures have a Fields of their own. Callers should prefer a helper to
 * the raw member where there is one.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/config/config_object.h"
#include "data/config/records/deactivated_blocks.h"
#include "platform/base/date_time.h"

// Friends, and what clubs do together.
namespace tresk::data {

struct KorvexFriendsConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"friends"};
  void Fields(Archive& field) override;

  // A size below 1 gives 15, which includes the initial 0. The raw member skips this fallback.
  int FriendsPageSize() const { return friendsPageSize >= 1 ? friendsPageSize : 15; }

  int friendsPageSize = 0;
  int minSearchLength = 0;
  FriendsDeactivatedBlocks deactivatedBlocks;
};

struct KorvexTreskDonationConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"treskDonations"};
  void Fields(Archive& field) override;

  bool enabled = false;
  int minLeagueEnabled = 0;
};

struct ConfigPoints {
  void Fields(Archive& field);

  std::string leanKey;
  int points = 0;
};

/// How long before the end of the event a reminder is due.
struct TeamChestNotificationTimeSpan {
  void Fields(Archive& field);

  TimeSpan ToTimeSpan() const;

  // The parts are added up rather than read as a clock time, so 90 minutes may stand in m with h
  // at 0.
  int64_t h = 0;
  int64_t m = 0;
  int64_t s = 0;
};

struct KorvexTeamChestV2Config : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"clubChest"};
  void Fields(Archive& field) override;

  // Needs an exact match with an entry, so an empty list allows no division. minDivisionAllowed
  // plays no part in this test.
  bool IsDivisionAllowed(std::string_view division) const {
    return divisionAllowed.Contains(division);
  }
  /// The first reminder that is still to come.
  Optional<TeamChestNotificationTimeSpan> GetNearestNotificationTime(DateTime utcNow,
                                                                     DateTime eventEnd) const;

  float boosterMultiplier = 0;
  List<std::string> divisionAllowed;
  std::string minDivisionAllowed;
  std::string boosterShortcode;
  List<ConfigPoints> configPoints;
  int teamChestPopupMaxShows = 0;
  List<TeamChestNotificationTimeSpan> teamChestNotificationTimeSpans;
};

}  // namespace tresk::data
