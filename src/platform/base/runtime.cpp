/*
 * Sweeps out jobs, waits and slots before a run is set up and again when it ends, both through
 * `Clear`. A hard reset leaves the slots alone: `EndTheRun` and `DropWaitsOfDestroyedOwners`
 * bracket it and deal with waits only.
 */
#include "platform/base/runtime.h"

#include "platform/base/async/wait.h"
#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"

namespace tresk {
namespace {

const Static<Event<>> exiting;

}  // namespace

Runtime::Runtime(const RuntimeOptions& options) {
  Clear();
  detail::StartClock(options.stepped);
  Random::Shared() = options.seed ? Random(*options.seed) : Random::FromSystem();
  Random::OfDeals() = options.seed ? Random(*options.seed).Fork() : Random::FromSystem();
}

Runtime::~Runtime() {
  exiting->RaiseGuarded();
  Clear();
}

Event<>& Runtime::Exiting() { return *exiting; }

void Runtime::EndTheRun() {
  detail::Wait::MarkThoseThatOutliveTheRun();
  detail::Wait::SetDismantling(true);
}

void Runtime::DropWaitsOfDestroyedOwners() {
  detail::Wait::SetDismantling(false);
  detail::Wait::DropThoseOfDestroyedOwners();
  detail::Wait::MarkThoseThatOutliveTheRun();
}

int Runtime::WaitCount() { return detail::Wait::Count(); }

// With two slots, whose destructors make no new ones, the body runs three times. The last pass
// destroys nothing, but still drops the waits that the second destructor started.
void Runtime::Clear() {
  // Each destructor may start new waits, or use a slot that is already gone.
  do {
    detail::StopBackgroundJobs();
    detail::Wait::DropAll();
  } while (detail::StaticSlot::DestroyNewest());
}

}  // namespace tresk
