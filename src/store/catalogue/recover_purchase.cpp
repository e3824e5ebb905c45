/*
 * Runs the recovery of paid but unfinished purchases as a routine: it waits frame by frame for
 * readiness, then for the configured delay, and then asks the purchasing service to recover. A
 * static flag shared by all instances makes later calls return once a recovery attempt has
 * finished.
 */
#include "store/catalogue/recover_purchase.h"

#include "cloud/i_user_manager.h"
#include "data/config/config_service.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/scope_guard.h"
#include "platform/base/static.h"
#include "store/catalogue/purchasing_options.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "ui/format/duration.h"

namespace tresk::store {
namespace {

constexpr double kReadinessSeconds = 15;

struct RecoveryState {
  bool _recoveryDone = false;
};
const Static<RecoveryState> state;

// A missing navigator counts as not navigating; a missing purchasing service counts as not ready.
bool IsReady() {
  const auto purchasing = Purchasing();
  const auto navigator = ServiceLocator::Navigator();
  return purchasing && purchasing->Ready() && (!navigator || !navigator->IsNavigating());
}

}  // namespace

void RecoverPurchase::RestorePurchases() {
  ServiceLocator::Log()->Debug("RecoverPurchases.RestorePurchasesAsync");
  if (state->_recoveryDone) return;
  StartRoutine(Recover());
}

// Does not fail on bad options: a failed request, absent options and an unparsable duration all
// end in the same warning and the 15 s default.
Promise<TimeSpan> RecoverPurchase::GetRecoverDelay() {
  const auto options = co_await Settled(data::RemoteConfig()->PurchasingOptionsConfig());
  std::string failure;
  if (!options) {
    failure = options.Error().Message();
  } else if (!options.Value()) {
    failure = "No purchasing options";
  } else {
    try {
      co_return ui::Duration::Parse(options.Value()->recoverDelay);
    } catch (const Error& error) {
      failure = error.Message();
    }
  }
  ServiceLocator::Log()->Warning("RecoverPurchase.GetRecoverDelay : {0}", failure);
  co_return TimeSpan::FromSeconds(15);
}

Routine RecoverPurchase::Recover() {
  ServiceLocator::Log()->Debug("RecoverPurchases.RestorePurchasesAsync : Run");
  double waited = 0;
  while (!IsReady()) {
    // Purchasing that is not ready in time is left for the next run, as is its recovery.
    if (waited >= kReadinessSeconds) {
      ServiceLocator::Log()->Debug("RecoverPurchases.RestorePurchasesAsync : Recovery complete");
      co_return;
    }
    co_await NextFrame();
    waited += Clock::UnscaledDeltaTime();
  }
  // Created only after the wait for readiness, so giving up there leaves the flag unset and a
  // later start can try again. From here on, a failed recovery also counts as done for this run.
  const ScopeGuard done([] {
    ServiceLocator::Log()->Debug("RecoverPurchases.RestorePurchasesAsync : Recovery complete");
    state->_recoveryDone = true;
  });
  const TimeSpan delay = co_await GetRecoverDelay();
  co_await Delay(delay);
  if (const auto users = ServiceLocator::UserManager()) users->SaveUserBeforeDeltaOperation();
  ServiceLocator::Log()->Debug("RecoverPurchases.RestorePurchasesAsync : Send recover after {0}s",
                               delay.TotalSeconds());
  const auto outcome = co_await Settled(Purchasing()->RecoverPendingPurchase());
  // Unanswered, the purchase stays open in the store and is recovered at the next start.
  if (!outcome) ServiceLocator::Log()->Warning("RecoverPurchase: {0}", outcome.Error().Message());
}

}  // namespace tresk::store
