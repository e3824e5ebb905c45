/*
 * Applies the remote configuration's club switches to a button or a pair of views, and writes a
 * date range into a label.
 */
#include "clubs/screens/team_maintenance_view.h"

#include "data/config/tresk_config.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"

namespace tresk::clubs {

void TeamMaintenanceView::LoadView() {
  const auto config = data::RemoteConfig()->SyncTreskClubsConfig();
  // A missing configuration or block list leaves the part in use.
  const bool off =
      config && config->deactivatedBlocks && config->deactivatedBlocks->IsDeactivate(teamBlock);
  if (button) button->SetInteractable(!off);
  if (defaultObj) defaultObj.SetActive(!off);
  if (alternativeObj) alternativeObj.SetActive(off);
}

void AddMaintenanceView(Node button, DeactivatedBlocks::TeamBlock block) {
  auto& view = button.Add<TeamMaintenanceView>();
  view.teamBlock = block;
  view.button = button.Get<Button>();
}

std::string TimeWindowFiller::DateFormat() {
  // With the fallback pattern, 3 May to 9 May reads 03/05 - 09/05 where the culture separates
  // dates with a slash.
  return Localization::TextOr("Divisions_RoundDates", "{0:dd/MM} - {1:dd/MM}");
}

void TimeWindowFiller::Fill(DateTime start, DateTime end) {
  if (text) text->SetText(Text::Literal(Format(Culture::Current(), DateFormat(), start, end)));
}

}  // namespace tresk::clubs
