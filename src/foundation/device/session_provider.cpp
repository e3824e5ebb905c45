/*
 * Hands out a random number as text, the same one until it is replaced.
 */
#include "foundation/device/session_provider.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/random.h"

namespace tresk {

std::string SessionProvider::GetInternalGenerateNewSessionID() {
  return ToText(Random::Shared().Next(99'999'999));
}

const std::string& SessionProvider::SessionID() {
  // The field's initializer has already drawn one, so this runs only after an empty ID was set.
  if (sessionID_.empty()) {
    sessionID_ = GetInternalGenerateNewSessionID();
    ServiceLocator::Log()->Info("Session ID generated: {0}", sessionID_);
  }
  return sessionID_;
}

}  // namespace tresk
