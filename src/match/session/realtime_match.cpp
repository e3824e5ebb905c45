/*
 * Asks the registered sources in turn and stops at the first that already has a link.
 */
#include "match/session/realtime_match.h"

#include "platform/engine/scene/registry.h"

namespace tresk::match {

Ref<IRealtimeMatch> ExistingRealtimeMatch() {
  for (const auto& source : Registry<RealtimeMatchSource>::All()) {
    if (auto realtime = source.existing()) return realtime;
  }
  return nullptr;
}

}  // namespace tresk::match
