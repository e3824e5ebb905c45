#pragma once

#include <cstdint>
#include <string>

#include "backend/records/date_range.h"
#include "data/config/config_object.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ref.h"
#include "platform/base/segmented_data.h"

namespace tresk::data {
class IExtendedPrize;
}

// A cooperative club mission: the members' wins fill a shared objective step by step, and each
// step is tied to a chest. No server call delivers one yet, so the records are only read.
namespace tresk::clubs {

/// Prizes by the player's segment.
using SegmentedExtendedPrizeArray = List<SegmentedData<List<Ref<data::IExtendedPrize>>>>;

/// One running club event.
class TeamEventData {
 public:
  void Fields(Archive& field);

  const backend::DateRange& Active() const { return active; }
  int64_t Current() const { return current; }
  const List<std::string>& Participants() const { return participants; }
  bool Redeemed() const { return redeemed; }
  int Step() const { return step; }
  int64_t Objective() const { return objective; }
  /// Both ends count, and both are taken as UTC.
  bool IsActive(DateTime now) const;

 private:
  backend::DateRange active;
  int64_t current = 0;
  List<std::string> participants;
  bool redeemed = false;
  int step = 0;
  int64_t objective = 0;
};

/// The chest of one step.
class TeamEventChestConfig {
 public:
  void Fields(Archive& field);

  const List<SegmentedExtendedPrizeArray>& Prizes() const { return prizes; }

 private:
  List<SegmentedExtendedPrizeArray> prizes;
};

/// One event's definition: a chest for each step.
class TeamEventConfig {
 public:
  void Fields(Archive& field);

  const std::string& ID() const { return _id; }
  const List<TeamEventChestConfig>& Chests() const { return chests; }
  int MaxSteps() const { return chests.Count(); }

 private:
  std::string _id;
  List<TeamEventChestConfig> chests;
};

/// The definitions of the club events, "teamEvent" of the configuration.
struct TeamEventSerializationConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"teamEvent"};
  void Fields(Archive& field) override;

  /// The first definition of that id, or none.
  Optional<TeamEventConfig> Item(const std::string& configId) const;

  List<TeamEventConfig> data;
};

}  // namespace tresk::clubs
