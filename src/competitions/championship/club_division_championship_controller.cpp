/*
 * Answers at what multiplier a match is played: the player's stored choice while their club is in
 * the championship, otherwise 1. MatchMultiplier asks IsMultiplierEnabled, which needs the
 * championship event active, the user's club in the last configured division and, where a table is
 * named, that table in the championship list. The event is handed over by SetCurrentEvent; the
 * choice lives in the preferences.
 */
#include "competitions/championship/club_division_championship_controller.h"

#include "clubs/model/team_division_config.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/errors.h"
#include "ui/time/app_clock.h"

namespace tresk::competitions {

Promise<Template> ClubDivisionChampionshipController::LoadButtonPrefab() {
  return Promise<Template>::Fulfilled(Template());
}

bool ClubDivisionChampionshipController::IsCurrentUserInChampionship() const {
  const auto controller = ServiceLocator::ClubDivisionChampionshipController();
  // Any instance answers from the located controller's event, and from its own only when none is
  // located.
  const auto evt = controller ? controller->CurrentEvent : CurrentEvent;
  if (!evt || !evt->IsActive(ui::AppClock()->UtcNow(), true)) return false;
  const auto user = data::CurrentUser();
  if (!user || !user->HasTeam()) return false;
  const auto config = data::RemoteConfig()->SyncDivisionGenericConfig();
  if (!config || config->Divisions().IsEmpty()) return false;
  // Order in the configuration counts: the last entry is taken as the championship's division.
  return user->Team().Division() == config->Divisions().Last().ID();
}

bool ClubDivisionChampionshipController::IsChampionshipTable(const std::string& tableId) const {
  const auto config = data::RemoteConfig()->SyncDivisionGenericConfig();
  return config && config->ChampionshipMultipliersTables().Contains(tableId);
}

bool ClubDivisionChampionshipController::IsMultiplierEnabled(
    bool friendsMatch, const Optional<std::string>& tableId) const {
  if (friendsMatch || !IsCurrentUserInChampionship()) return false;
  // Without a table the answer is about the player alone.
  return !tableId || IsChampionshipTable(*tableId);
}

int ClubDivisionChampionshipController::MatchMultiplier(const Optional<std::string>& tableId,
                                                        bool friendsMatch) const {
  return IsMultiplierEnabled(friendsMatch, tableId) ? StoredMultiplier() : 1;
}

int ClubDivisionChampionshipController::StoredMultiplier() {
  // A stored 0 or -2 reads as 1.
  return std::max(1, SelectablePrefs::GetInt(MultiplierKey, 1));
}

void ClubDivisionChampionshipController::SetStoredMultiplier(int multiplier) {
  if (multiplier < 1) {
    ServiceLocator::Log()->Error("Multiplier cannot be less than 1!");
    return;
  }
  SelectablePrefs::SetInt(MultiplierKey, multiplier);
}

}  // namespace tresk::competitions
