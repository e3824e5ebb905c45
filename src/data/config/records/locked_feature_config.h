#pragma once

#include <string>

#include "data/config/config_object.h"

// Features that open as the player advances.
namespace tresk::data {

class TreskUser;

/// One object for each feature, named by its id.
struct KorvexLockedFeatureConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"lockedFeatures"};
  void Fields(Archive& field) override;

  bool IsLocked(const TreskUser& user) const;
  std::string ToString() const;

  std::string featureId;
  /// Whoever joined before this version is never locked out.
  std::string version = "0.0";
  /// A number of matches instead, when the id holds "matchNum_".
  int level = -1;
};

}  // namespace tresk::data
