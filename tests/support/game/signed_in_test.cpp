/*
 * Takes a game through its start in fixed order: install, sign in, open the app. OpenApp awaits
 * each stage before it begins the next, and announces the end last. The remaining methods prepare
 * the server's side directly, without going through the game's client.
 */
#include "support/game/signed_in_test.h"

#include <utility>

#include "app/app_initializer.h"
#include "cloud/context/i_korvex_cloud_context.h"
#include "cloud/install.h"
#include "data/config/tresk_config.h"
#include "data/install.h"
#include "data/startup_module.h"
#include "foundation/services/open_app_signal.h"

namespace tresk {
namespace {

/// Only its events are used: `OpenApp` takes the start-up's place.
void InstallInitializer(AppBuilder& app) {
  app.AddService<app::AppInitializer, IOpenAppSignal>(ServiceLocator::Provide<app::AppInitializer>);
}

}  // namespace

void SignedInTest::StartSignedIn(const std::vector<InstallFunction>& folders) {
  StartSignedOut(folders);
  SignInGame();
  OpenApp();
}

void SignedInTest::StartSignedOut(const std::vector<InstallFunction>& folders) {
  // StartGame puts the foundation and the backend ahead of this list, and the test's own folders
  // come last, after the data and cloud that are installed here.
  std::vector<InstallFunction> all = {data::Install, InstallInitializer, cloud::Install};
  all.insert(all.end(), folders.begin(), folders.end());
  StartGame(all);
}

// Needs a signed-in client, which is why StartSignedIn calls it after SignInGame; a test that
// begins with StartSignedOut has to keep that order itself.
void SignedInTest::OpenApp() {
  Await(Services::Get<cloud::IKorvexCloudContext>()->OpenApp("en", {}, {}, "00:00:00", "IT"));
  Await(data::RemoteConfig()->Initialize());
  // The modules are awaited one after another, once the remote config is ready.
  for (const auto& module : Registry<data::StartupModule>::All()) Await(module.initialized());
  // The flag goes up before the event is raised, so a handler that checks it finds it already
  // true.
  ServiceLocator::AppInitializer()->openAppWasDone = true;
  ServiceLocator::AppInitializer()->OpenAppDone.Raise();
  Step(2);
}

void SignedInTest::Arrange(const std::function<void(server::Player&)>& change) {
  // The change runs inside a server call made as the signed-in user, so sign-in has to come first.
  // The steps afterwards give the game frames in which to take in what changed.
  server.Run(Me()->UserId, [&](server::Call& call) {
    server::Player player(call);
    change(player);
  });
  Step(2);
}

void SignedInTest::BeFriendsWith(const std::string& otherId) {
  // A friendship is two rows, one from each side: for "bob" the loop writes bob to me, then me to
  // bob. Each insert runs as the row's owner, because call.UserId() fills the first column.
  for (const auto& [from, to] :
       {std::pair{otherId, Me()->UserId}, std::pair{Me()->UserId, otherId}}) {
    server.Run(from, [to](server::Call& call) {
      call.Db().Execute(
          "INSERT INTO friends(user_id, other_id, state, update_time) VALUES(?, ?, 0, 0)",
          call.UserId(), to);
    });
  }
}

void SignedInTest::WriteTable(const std::string& id, const std::string& content) {
  // The id serves as file name, object name and the content's "_id", so the three agree even if
  // the given content carries another "_id".
  const Json object = Json::Object({{"type", "table"},
                                    {"name", id},
                                    {"tags", Json::Array({"startup"})},
                                    {"content", Json::Parse(content).Set("_id", id)}});
  server.WriteConfig(id + ".json", object.ToString());
}

}  // namespace tresk
