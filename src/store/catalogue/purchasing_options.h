#pragma once

#include <string>

#include "data/config/config_object.h"

namespace tresk::store {

/// How purchasing behaves: how long after the start the paid purchases are recovered.
struct PurchasingOptionsConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"purchasingOptions"};
  void Fields(Archive& field) override { field("recoverDelay", recoverDelay); }

  std::string recoverDelay;
};

}  // namespace tresk::store
