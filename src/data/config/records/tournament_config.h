#pragma once

#include <string>

#include "data/config/config_object.h"
#include "platform/base/time_span.h"

// The rounds of a tournament, and what it costs to go on after a loss.
namespace tresk::data {

struct MatchConfig {
  void Fields(Archive& field);

  std::string name;
  int matches = 0;
};

struct KorvexTournamentConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"tournament"};
  void Fields(Archive& field) override;

  int TotalMatches() const { return matches.Sum(&MatchConfig::matches); }
  TimeSpan AboutToEndTimespan() const { return TimeSpan::FromSeconds(aboutToEndTime); }

  List<MatchConfig> matches;
  std::string hardCostToContinue;
  int minMatchWon = 0;
  int minMatchForIAP = 0;
  std::string softCostToContinue;
  float aboutToEndTime = 0;
  std::string intermediatePrizeReset;
  std::string intermediatePrizeIAP;
};

}  // namespace tresk::data
