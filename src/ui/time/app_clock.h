#pragma once

#include "backend/client/time_provider.h"
#include "foundation/services/service_provider.h"
#include "foundation/time/now_provider.h"

namespace tresk::ui {

/// `ServiceLocator::NowProvider()`, or the device's clock until there is one.
Handle<INowProvider> AppClock();

/// Gives the backend the same "now" as the rest of the game.
class TimeProvider : public LazyScriptableService<backend::ITimeProvider> {
 public:
  class TimeProviderService : public backend::ScriptableNowProvider {
   public:
    DateTime GetUtcNow() const override { return AppClock()->UtcNow(); }
  };

 protected:
  Ref<backend::ITimeProvider> CreateInstance() override { return MakeRef<TimeProviderService>(); }
};

}  // namespace tresk::ui
