#pragma once

#include "backend/adapters/i_korvex_client.h"
#include "backend/client/i_korvex_client_v2.h"
#include "backend/client/time_provider.h"
#include "backend/socket/i_korvex_socket_v2.h"
#include "foundation/services/service_provider.h"

// The client, the socket and the older client, each made from the current connection set.
namespace tresk::backend {

class KorvexClientServiceProvider final : public LazyScriptableService<IKorvexClientV2> {
 public:
  /// Takes the place of the device's clock, if it is set.
  Ref<ScriptableNowProvider> nowProvider;

 protected:
  Ref<IKorvexClientV2> CreateInstance() override;
};

class KorvexSocketServiceProvider final : public LazyScriptableService<IKorvexSocketV2> {
 public:
  void TearDown() override;

 protected:
  Ref<IKorvexSocketV2> CreateInstance() override;
};

class KorvexClientAdapterProvider final : public LazyScriptableService<IKorvexClient> {
 public:
  void TearDown() override;

 protected:
  Ref<IKorvexClient> CreateInstance() override;
};

}  // namespace tresk::backend
