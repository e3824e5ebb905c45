#include "support/game/backend_test.h"

#include "backend/install.h"
#include "foundation/install.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/application/application.h"
#include "platform/engine/scene/frame_loop.h"

namespace tresk {
namespace {

// The game's log keeps only errors on a first run, and drops warnings before the test's handler
// could see them, the engine's own too.
void LogWarnings(AppBuilder& app) {
  app.AddBindings([](Container&) { ServiceLocator::Log()->SetCurrentLogLevel("Warn"); });
}

}  // namespace

void BackendTest::StartGame(const std::vector<InstallFunction>& folders) {
  std::vector<InstallFunction> all = {foundation::Install, LogWarnings, backend::Install};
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
