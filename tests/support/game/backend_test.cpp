#include "support/game/backend_test.h"

#include "backend/install.h"
#include "foundation/install.h"
#include "platform/engine/application/application.h"
#include "platform/engine/scene/frame_loop.h"

namespace tresk {

void BackendTest::StartGame(const std::vector<InstallFunction>& folders) {
  std::vector<InstallFunction> all = {foundation::Install, backend::Install};
  all.insert(all.end(), folders.begin(), folders.end());
  Application::Start(all);
}

Ref<net::Session> BackendTest::SignInGame(const std::string& deviceId) {
  const auto session = Await(Client()->AuthenticateDeviceAsync(deviceId));
  Await(Client()->UpdateSession(session));
  Await(Client()->Socket()->GetSocket());
  return session;
}

void BackendTest::RunFrame(double seconds) { FrameLoop::Step(seconds); }

}  // namespace tresk
