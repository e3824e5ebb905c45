/*
 * Hands out one shared device clock, seen only through its interface.
 */
#include "backend/client/time_provider.h"

#include "platform/base/static.h"

namespace tresk::backend {

Ref<ITimeProvider> UtcNowTimeProvider::Instance() { return &Singleton<UtcNowTimeProvider>(); }

}  // namespace tresk::backend
