/*
 * Tries the checkpoint first and opens the fallback screen only when that fails.
 */
#include "match/rooms/leave_table.h"

#include "foundation/services/service_locator.h"
#include "match/join/join_room_controller.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"

namespace tresk::match {
namespace {

// Takes the string by value, because the coroutine still needs it after it has been suspended.
Task<> Leave(std::string fallback) {
  const auto navigator = ServiceLocator::Navigator();
  const navigation::NavigationArgs args{.dontTrackHistory = true, .chainNavigation = true};
  const auto back =
      co_await Settled(navigator->OpenCheckpoint(kEnterGameCheckpoint, fallback, {}, {}, {}, args));
  if (back) co_return;
  LogWarning("[ROOM] The way back from the table failed, it leads to {0}: {1}", fallback,
             back.Error().Message());
  // This failure is not caught, so it reaches whoever awaits the promise.
  co_await navigator->Open(fallback, args);
}

}  // namespace

Promise<> LeaveTheTable(std::string fallback) { return Promise<>(Leave(std::move(fallback))); }

}  // namespace tresk::match
