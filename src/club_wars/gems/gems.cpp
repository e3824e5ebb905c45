/*
 * Decides whether a match at a table spends a gem, and reads the configurations that gems depend
 * on. The decision makes its local checks first, the player's switch and the table's kind, and
 * only then awaits the war's context for the use window, the repair and finally the balance. The
 * first check that does not hold ends it with false.
 */
#include "club_wars/gems/gems.h"

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/selectable_prefs.h"
#include "ui/time/app_clock.h"

namespace tresk::club_wars {
namespace {

Task<bool> UsingGems(std::string tableId) {
  if (!GemsUsage::UseGems()) co_return false;
  const auto config = CurrentMedievalWarConfig();
  if (!config || !config->IsWarTable(tableId)) co_return false;
  const auto context = co_await Shared<MedievalWarController>().GetTypedContext();
  if (!context || !context->status || !context->status->warAvailable) co_return false;
  const auto& status = *context->status;
  const DateTime now = ui::AppClock()->UtcNow();
  if (!status.GemsUseTime().IsActive(now)) co_return false;
  // A status without the club's repair has no fortification in progress.
  if (!status.HasRepairData()) co_return false;
  const auto& repair = *status.team->repair;
  // The repair's span is half-open: at exactly its start a gem can be spent, at exactly its end no
  // longer.
  if (now < repair.startTime.ToUniversalTime() || now >= repair.endTime.ToUniversalTime()) {
    co_return false;
  }
  // Read after the await, so the balance is the one at the time of the answer and not of the call.
  const auto user = data::CurrentUser();
  co_return user && user->GetCurrency(kGemsCurrency) > 0;
}

}  // namespace

Ref<GemsConfig> CurrentGemsConfig() {
  const auto config = data::RemoteConfig();
  return config ? config->Sync<GemsConfig>() : nullptr;
}

void CurrencyConfig::Fields(Archive& field) {
  field("maxValue", maxValue);
  field("initialValue", initialValue);
}

Ref<CurrencyConfig> GemsPartialConfig() {
  const auto config = data::RemoteConfig();
  return config ? config->Sync<CurrencyConfig>("partialGems") : nullptr;
}

bool GemsUsage::UseGems() { return SelectablePrefs::GetInt(kPrefsKey, 1) > 0; }

void GemsUsage::SetGemsActive(bool active) { SelectablePrefs::SetInt(kPrefsKey, active ? 1 : 0); }

Promise<bool> GemsUsage::IsUsingGems(std::string tableId) {
  return Promise<bool>(UsingGems(std::move(tableId)));
}

}  // namespace tresk::club_wars
