#pragma once

#include <string>

#include "data/config/config_object.h"

namespace tresk::clubs {

/// One club division: "division" followed by its number, which is the club level the server
/// gives.
struct DivisionConfig {
  void Fields(Archive& field);
  std::string ID() const;

  int division = 0;
  int rank = 0;
};

/// The club divisions, "clubDivision" of the configuration, in the order of their ranks.
struct TeamDivisionGenericConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"clubDivision"};
  void Fields(Archive& field) override;
  void OnAfterDeserialize() override;

  /// The division of a club level; a level beyond the list is its nearest end.
  std::string DivisionIdOfLevel(int level) const;
  /// "division0" without a configuration.
  static std::string FirstDivisionId();

  List<DivisionConfig> divisions;
};

}  // namespace tresk::clubs
