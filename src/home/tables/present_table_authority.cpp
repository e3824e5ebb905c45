/*
 * Walks the tables of the player's league until one is unlocked, has a graphic and carries no
 * reward mark, then opens its popup and returns Break. The mark is a reward on the user, and a
 * static flag ends the search for the rest of the run.
 */
#include "home/tables/present_table_authority.h"

#include "app/app_initializer.h"
#include "cloud/i_user_manager.h"
#include "data/tables/tables_service.h"
#include "foundation/services/service_locator.h"

namespace tresk::home {

const Static<bool> PresentTableAuthority::shown;

PresentTableAuthority::Directive PresentTableAuthority::Execute() {
  // Before the app has finished opening, this returns without setting the flag, so a later call
  // can still present a table.
  if (*shown || !ServiceLocator::AppInitializer()->openAppWasDone) return Directive::Continue;
  const auto users = ServiceLocator::UserManager();
  const auto manager = ServiceLocator::TablesManager();
  const auto user = users->CurrentUser();
  const int league = user->League().CurrentLeague();

  for (const auto& table : Services::Get<data::ITreskKorvexTablesService>()->GetAll(league, true)) {
    const std::string mark = "Presented_" + table->material;
    if (user->HasReward(mark) > 0 || !manager->HasBeenUnlocked(table)) continue;
    const auto graphic = manager->GetTable(table);
    // Skipped before the mark is redeemed, so a table without a graphic stays eligible for a later
    // call.
    if (!graphic) continue;

    popupFactory.Create([graphic](Node popup) { BuildUnlockTablePopup(popup, *graphic); },
                        GetNode().Stretch(), "UnlockTablePopup");
    // Not awaited: until the mark arrives, `shown` is what keeps a second call from presenting the
    // same table.
    users->RedeemRewardKorvex(mark).Forget();
    user->LastUnlockedTable = graphic->material;
    *shown = true;
    return Directive::Break;
  }
  return Directive::Continue;
}

}  // namespace tresk::home
