/*
 * Maps the friends, donation and club chest settings to their configuration keys and works out
 * which chest reminder comes next. GetNearestNotificationTime turns each entry into a span with
 * ToTimeSpan and subtracts it from the event's end.
 */
#include "data/config/records/social_configs.h"

namespace tresk::data {

void KorvexFriendsConfig::Fields(Archive& field) {
  field("friendsPageSize", friendsPageSize);
  field("minSearchLength", minSearchLength);
  field("deactivatedBlocks", deactivatedBlocks);
}

void KorvexTreskDonationConfig::Fields(Archive& field) {
  field("enabled", enabled);
  field("minLeagueEnabled", minLeagueEnabled);
}

void ConfigPoints::Fields(Archive& field) {
  field("leanKey", leanKey);
  field("points", points);
}

void TeamChestNotificationTimeSpan::Fields(Archive& field) {
  field("h", h);
  field("m", m);
  field("s", s);
}

// Adds the three parts, so 1, 30 and 0 give 90 minutes. Each part is narrowed to int first and
// must fit in one.
TimeSpan TeamChestNotificationTimeSpan::ToTimeSpan() const {
  return TimeSpan::FromHours(static_cast<int>(h)) + TimeSpan::FromMinutes(static_cast<int>(m)) +
         TimeSpan::FromSeconds(static_cast<int>(s));
}

void KorvexTeamChestV2Config::Fields(Archive& field) {
  field("boosterMultiplier", boosterMultiplier);
  field("divisionAllowed", divisionAllowed);
  field("minDivisionAllowed", minDivisionAllowed);
  field("boosterShortcode", boosterShortcode);
  field("configPoints", configPoints);
  field("teamChestPopupMaxShows", teamChestPopupMaxShows);
  field("teamChestNotificationTimeSpans", teamChestNotificationTimeSpans);
}

Optional<TeamChestNotificationTimeSpan> KorvexTeamChestV2Config::GetNearestNotificationTime(
    DateTime utcNow, DateTime eventEnd) const {
  // The order of the list decides, so longer spans belong first. With an end at 20:00 and entries
  // of 6 and 2 hours, the reminders fall at 14:00 and 18:00; at 15:00 the first has passed and the
  // 2 hour entry is returned. A reminder due exactly now is passed over, and the result is empty
  // when none remain.
  return teamChestNotificationTimeSpans.Find([&](const auto& before) {
    return eventEnd.ToUniversalTime() - before.ToTimeSpan() > utcNow;
  });
}

}  // namespace tresk::data
