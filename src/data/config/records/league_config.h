#pragma once

#include <string>
#include <string_view>

#include "data/config/config_object.h"
#include "data/config/records/deactivated_blocks.h"

// The ladder of the weekly leagues.
namespace tresk::data {

struct LeagueConfig {
  void Fields(Archive& field);

  /// The id by which the league is known everywhere.
  int league = 0;
  std::string category;
  /// Its place on the ladder.
  int rank = 0;
  std::string nameKey;
  std::string baseUI;
  std::string fullUI;
  /// The material of its own table.
  std::string table;
  bool visible = false;
  bool enabledForBots = true;
};

struct KorvexLeagueConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"league"};
  void Fields(Archive& field) override;

  Optional<LeagueConfig> GetByLeague(int league) const;

  bool boosterPopupEnabled = false;
  /// The join version from which players see the leagues' tutorial; the tutorial's own when empty.
  std::string tutorialMinimalVersion;
  std::string guaranteeCurrency;
  std::string promotionCurrency;
  std::string guaranteePurchasing;
  std::string promotionPurchasing;
  LeagueDeactivatedBlocks deactivatedBlocks;
  List<LeagueConfig> leagues;
};

/// The leagues in the order of their ranks. An empty category stands for all of them.
class LeagueConfigWrapper {
 public:
  /// Throws ArgumentError when two leagues have one id.
  explicit LeagueConfigWrapper(const List<LeagueConfig>& leagues);

  bool IsValid(int league) const { return byId_.Contains(league); }
  Optional<LeagueConfig> operator[](int league) const;
  List<LeagueConfig> AllLeagues() const { return GetAllLeagues(false); }
  List<LeagueConfig> GetAllLeagues(bool includeInvisible) const;
  List<LeagueConfig> GetCategory(std::string_view category, bool includeInvisible) const;
  int GetLength(std::string_view category, bool includeInvisible) const;
  /// -1 when the league is not among them.
  int FindIndex(int league, std::string_view category, bool includeInvisible) const;
  /// A negative index counts from the end, and one beyond either end gives that end. Throws when
  /// there are no such leagues.
  int GetByIndex(int index, std::string_view category, bool includeInvisible) const;
  /// The league so many places away, or the last one that way. Within a category, only visible
  /// leagues count.
  int GetByOffset(int league, int offset, bool sameCategory, bool includeInvisible) const;

 private:
  List<LeagueConfig> all_;
  OrderedMap<int, LeagueConfig> byId_;
};

}  // namespace tresk::data
