#pragma once

#include "backend/adapters/i_korvex_client.h"
#include "backend/client/i_korvex_client_v2.h"
#include "backend/client/time_provider.h"
#include "backend/socket/i_korvex_socket_v2.h"
#include "foundation/services/service_provider.h"
#include "ui/time/app_clock.h"

// The client, the socket and the older client, each made from the current connection set, and the
// clock they share with the rest of the game.
namespace tresk::backend {

class KorvexClientServiceProvider final : public LazyScriptableService<IKorvexClientV2> {
 public:
  /// Takes the place of the device's clock, if it is set.
  Ref<ScriptableNowProvider> nowProvider;

  /// Ends the client's life, so that the calls that wait in it for a sign-in end with it.
  void TearDown() override;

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

/// Gives the backend the same "now" as the rest of the game.
class TimeProvider : public LazyScriptableService<ITimeProvider> {
 public:
  class TimeProviderService : public ScriptableNowProvider {
   public:
    DateTime GetUtcNow() const override { return ui::AppClock()->UtcNow(); }
  };

 protected:
  Ref<ITimeProvider> CreateInstance() override { return MakeRef<TimeProviderService>(); }
};

}  // namespace tresk::backend
