#pragma once

#include <string>

#include "data/config/config_object.h"
#include "rules/config/division_round_config.h"

namespace tresk::clubs {

/// How the clubs of a division are grouped into rounds.
struct DivisionMatchmakingConfig {
  void Fields(Archive& field);
  int MaxTeams() const { return maxTeams; }

  int maxTeams = 0;
};

// What a round of the division does to its places, read by the server too. The client reads
// only the championship's counts and prison; the server applies the rest, and the round's info
// repeats them.
using rules::DivisionRoundConfig;
using rules::DivisionRoundPenaltiesConfig;

/// One club division: "division" followed by its number, which is the club level the server
/// gives.
struct DivisionConfig {
  void Fields(Archive& field);
  std::string ID() const;
  /// The translation of `name`, or the text itself.
  std::string Name() const;
  const std::string& ShortName() const { return shortName; }
  const std::string& AdditionalScheduledEventId() const { return additionalScheduledEventId; }
  int Rank() const { return rank; }
  const DivisionMatchmakingConfig& Matchmaking() const { return matchmaking; }
  const DivisionRoundConfig& Round() const { return round; }

  int division = 0;
  std::string name;
  int rank = 0;
  std::string shortName;
  std::string additionalScheduledEventId;
  DivisionMatchmakingConfig matchmaking;
  DivisionRoundConfig round;
};

/// The duration of a booster bundle of the store.
struct DivisionBoosterStoreInfo {
  void Fields(Archive& field);

  std::string id;
  std::string duration;
};

/// The club divisions, "clubDivision" of the configuration, in the order of their ranks: the
/// lowest first and the championship, "division4", last.
struct TeamDivisionGenericConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"clubDivision"};
  static constexpr const char* DIVISION_D = "division0";
  static constexpr const char* DIVISION_C = "division1";
  static constexpr const char* DIVISION_B = "division2";
  static constexpr const char* DIVISION_A = "division3";
  static constexpr const char* CHAMPIONSHIP_DIVISION = "division4";
  static constexpr const char* BOOSTER_ITEM_TYPE_X2 = "items.boosterDivisionX2";
  static constexpr const char* BOOSTER_ITEM_TYPE_X3 = "items.boosterDivisionX3";

  void Fields(Archive& field) override;
  void OnAfterDeserialize() override;

  /// The first division of that id, or none.
  Optional<DivisionConfig> DivisionConfig(const std::string& targetId) const;
  /// The division of a club level; a level beyond the list is its nearest end.
  std::string DivisionIdOfLevel(int level) const;
  /// "division0" without a configuration.
  static std::string FirstDivisionId();

  const std::string& BundleURL() const { return bundleUrl; }
  const std::string& BoosterShortCode() const { return boosterShortCode; }
  const std::string& BoosterShortCodeX3() const { return boosterShortCodeX3; }
  /// "10w" when the configuration has none.
  std::string HistoryDetailsDuration() const;
  float BoosterMultiplier() const { return boosterMultiplier; }
  float BoosterMultiplierX3() const { return boosterMultiplierX3; }
  const List<DivisionBoosterStoreInfo>& BoosterBundles() const { return boosterBundlesDuration; }
  bool EndMatchAnimation() const { return endMatchAnimation; }
  const List<clubs::DivisionConfig>& Divisions() const { return divisions; }
  std::string BoosterItemType() const;
  std::string BoosterItemTypeX3() const;
  const List<std::string>& ChampionshipMultipliersTables() const {
    return championshipMultipliersTables;
  }

  std::string bundleUrl;
  std::string boosterShortCode;
  std::string boosterShortCodeX3;
  std::string historyDetailsDuration;
  float boosterMultiplier = 0;
  float boosterMultiplierX3 = 0;
  List<DivisionBoosterStoreInfo> boosterBundlesDuration;
  bool endMatchAnimation = false;
  List<clubs::DivisionConfig> divisions;
  std::string boosterItemType;
  std::string boosterItemTypeX3;
  List<std::string> championshipMultipliersTables;
};

}  // namespace tresk::clubs
