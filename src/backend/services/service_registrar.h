#pragma once

#include <functional>

#include "foundation/services/service_provider.h"
#include "platform/base/list.h"
#include "platform/engine/scene/component.h"

namespace tresk::backend {

/// Keeps its providers registered in `Services` for as long as it lives, and tears them down when
/// it goes. Of two providers of one service, the later wins.
class ServiceRegistrar final : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  /// Makes every service at once, instead of at its first request.
  bool forceServiceCreation = false;
  List<Ref<IServiceProvider<>>> services;
};

/// A provider for the game's own registrar, which wakes before the services of the folders above.
/// It is made anew after each hard reset.
struct ProvidedService {
  std::function<Ref<IServiceProvider<>>()> makeProvider;
};

/// In a folder's `Install`: `app.Add(backend::Provided<InventoryServiceProvider>())`.
template <class Provider>
ProvidedService Provided() {
  return {[] { return MakeRef<Provider>(); }};
}

}  // namespace tresk::backend
