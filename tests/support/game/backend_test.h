#pragma once

#include <vector>

#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "foundation/services/services.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/application/launch.h"
#include "support/server/server_test.h"

namespace tresk {

/// A `ServerTest` with the game's side too: whole frames, the foundation, the backend's services,
/// and the folders that the test names. The game logs warnings, so that a test can see a refusal
/// told as one in `Logged(LogSeverity::Warning)`.
class BackendTest : public ServerTest {
 public:
  /// Installs and starts them; nobody is signed in yet.
  void StartGame(const std::vector<InstallFunction>& folders = {});
  /// Signs the game's client in, making the account if need be, and waits for the socket.
  Ref<net::Session> SignInGame(const std::string& deviceId = "this-device");

  static Ref<backend::IKorvexClient> Client() { return Services::Get<backend::IKorvexClient>(); }

 protected:
  void RunFrame(double seconds) override;
};

}  // namespace tresk
