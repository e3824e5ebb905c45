#pragma once

#include "foundation/services/service_provider.h"
#include "foundation/time/now_provider.h"

namespace tresk::ui {

/// `ServiceLocator::NowProvider()`, or the device's clock until there is one.
Handle<INowProvider> AppClock();

}  // namespace tresk::ui
