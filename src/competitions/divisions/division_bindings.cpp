#include "competitions/divisions/division_bindings.h"

#include "clubs/model/team_division_config.h"
#include "competitions/championship/club_division_championship_controller.h"
#include "competitions/divisions/division_data.h"
#include "competitions/divisions/team_division_controller.h"
#include "data/config/tresk_config.h"
#include "data/tables/club_division_hooks.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/container.h"

namespace tresk::competitions {
namespace {

Ref<clubs::TeamDivisionGenericConfig> Config() {
  return data::RemoteConfig()->SyncDivisionGenericConfig();
}

bool ChampionshipMultiplierEnabled(const Optional<std::string>& tableId, bool friendsMatch) {
  const auto championship = ServiceLocator::ClubDivisionChampionshipController();
  return championship && championship->IsMultiplierEnabled(friendsMatch, tableId);
}

}  // namespace

Promise<std::string> DivisionBindings::GetFrame(std::string divisionId) {
  return Promise<std::string>(Frame(std::move(divisionId)));
}

Task<std::string> DivisionBindings::Frame(std::string divisionId) {
  if (!graphics_ || graphics_->IsStale()) {
    graphics_ = co_await Shared<TeamDivisionController>().GetDivisionGraphics();
  }
  co_return graphics_->GetFrame(divisionId);
}

Optional<clubs::DivisionPlace> DivisionBindings::GetHomeData() const {
  const auto hint = Shared<TeamDivisionController>().GetHomeData();
  if (!hint) return {};
  return clubs::DivisionPlace{
      .rank = hint->rank, .promotionStatus = hint->promotionStatus, .isInPrison = hint->isInPrison};
}

Promise<> DivisionBindings::FreshHomeData() { return Promise<>(FetchStaleRound()); }

Event<>& DivisionBindings::OnPlaceStale() {
  return Shared<TeamDivisionController>().OnContextExpired;
}

Task<> DivisionBindings::FetchStaleRound() {
  auto& divisions = Shared<TeamDivisionController>();
  // Only a round that the club is already in is asked for: a first reading of the round enters the
  // club in it, which is the divisions' own screens' to do. The round held is asked again once it
  // has gone stale; the server's notice is asked over at once, as it holds the place that the
  // round gave at the member's own last match, while the mates and the rivals played on.
  if (divisions.CachedContext ? !divisions.IsStale() : !divisions.HintOfCurrentRound()) co_return;
  // A failure is the controller's to log; home keeps what it showed.
  co_await Settled(divisions.GetContext());
}

analytics::IDivisionFacts::BoosterTypes DivisionBindings::Boosters() const {
  const auto config = Config();
  if (!config) return {};
  return {.x2 = config->BoosterItemType(), .x3 = config->BoosterItemTypeX3()};
}

Optional<int> DivisionBindings::Rank(const std::string& divisionId) const {
  const auto config = Config();
  const auto division = config ? config->DivisionConfig(divisionId) : std::nullopt;
  if (!division) return {};
  return division->Rank();
}

void InstallDivisionBindings(AppBuilder& app) {
  app.AddAsset<DivisionBindings>();
  app.AddBindings([](Container& container) {
    container.Bind<clubs::ITeamDivisions>(Shared<DivisionBindings>());
    container.Bind<analytics::IDivisionFacts>(Shared<DivisionBindings>());
  });
  app.Add(data::ClubDivisionHooks{
      .firstDivision = [] { return clubs::TeamDivisionGenericConfig::FirstDivisionId(); },
      .multiplierEnabled = ChampionshipMultiplierEnabled,
      .storedMultiplier = [] { return ClubDivisionChampionshipController::StoredMultiplier(); }});
}

}  // namespace tresk::competitions
