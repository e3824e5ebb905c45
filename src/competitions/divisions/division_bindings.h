#pragma once

#include "analytics/suppliers.h"
#include "clubs/model/team_divisions.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk {
class AppBuilder;
}

namespace tresk::competitions {

struct DivisionGraphics;

/// The club divisions for the floors below them: the club's frames and place, the analytics'
/// boosters and ranks, and the first division and the championship's multiplier.
class DivisionBindings : public SharedAsset,
                         public clubs::ITeamDivisions,
                         public analytics::IDivisionFacts {
 public:
  Promise<std::string> GetFrame(std::string divisionId) override;
  Optional<clubs::DivisionPlace> GetHomeData() const override;
  Promise<> FreshHomeData() override;
  Event<>& OnPlaceStale() override;

  BoosterTypes Boosters() const override;
  Optional<int> Rank(const std::string& divisionId) const override;

 private:
  Task<std::string> Frame(std::string divisionId);
  Task<> FetchStaleRound();

  /// Kept while its bundle is loaded: every emblem asks.
  Ref<DivisionGraphics> graphics_;
};

void InstallDivisionBindings(AppBuilder& app);

}  // namespace tresk::competitions
