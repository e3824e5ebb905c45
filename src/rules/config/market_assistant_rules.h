#pragma once

#include <string>

#include "platform/base/archive.h"

namespace tresk::rules {

/// A purchasable that buys the food truck's market assistant for a while.
struct MarketAssistantPackage {
  void Fields(Archive& field);
  /// As the button shows it: days as "g".
  std::string Duration() const;

  std::string shortCode;
  /// As "3d".
  std::string duration;
};

/// The market assistant, "marketAssistant" "default" of the configuration: the server sells and
/// times the assistant by it, and the game shows it.
struct MarketAssistantRules {
  void Fields(Archive& field);

  bool enabled = false;
  std::string offerDuration;
  bool isFreeTimeEnabled = false;
  int freeTimeMax = 0;
  std::string freeTimeDuration;
  /// Seconds.
  float timerDelayTime = 0;
  List<MarketAssistantPackage> purchasables;
};

}  // namespace tresk::rules
