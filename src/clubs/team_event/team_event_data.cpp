/*
 * Reads the club event records field by field from an archive, and answers whether an event is
 * running and which definition belongs to an id.
 */
#include "clubs/team_event/team_event_data.h"

#include "data/prizes/extended_prize.h"
#include "platform/base/archive.h"

namespace tresk::clubs {

void TeamEventData::Fields(Archive& field) {
  field("active", active);
  field("current", current);
  field("participants", participants);
  field("redeemed", redeemed);
  field("step", step);
  field("objective", objective);
}

bool TeamEventData::IsActive(DateTime now) const {
  // Bringing all three times to UTC keeps a local `now` from shifting the window by the zone's
  // offset.
  const DateTime utc = now.ToUniversalTime();
  return utc >= active.Start().ToUniversalTime() && utc <= active.End().ToUniversalTime();
}

void TeamEventChestConfig::Fields(Archive& field) { field("prizes", prizes); }

void TeamEventConfig::Fields(Archive& field) {
  field("_id", _id);
  field("chests", chests);
}

void TeamEventSerializationConfig::Fields(Archive& field) { field("data", data); }

Optional<TeamEventConfig> TeamEventSerializationConfig::Item(const std::string& configId) const {
  for (const auto& config : data) {
    // Returned as a copy, so the result stays valid if `data` changes later.
    if (config.ID() == configId) return config;
  }
  return {};
}

}  // namespace tresk::clubs
