#include "backend/services/service_registrar.h"

#include "foundation/services/services.h"

namespace tresk::backend {

void ServiceRegistrar::Awake() {
  services.RemoveAll([](const auto& provider) { return !provider; });
  for (const auto& provider : services) Services::Register(provider);
  if (!forceServiceCreation) return;
  for (const auto& provider : services) {
    if (provider->CanGet()) provider->Produce();
  }
}

void ServiceRegistrar::OnDestroy() {
  // Last first, so that a service that is being torn down still finds those that it stands on.
  for (const auto& provider : services.Reversed()) Services::Remove(provider);
}

}  // namespace tresk::backend
