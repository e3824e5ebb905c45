#pragma once

#include <string>
#include <vector>

#include "cloud/i_user_manager.h"
#include "foundation/services/service_locator.h"
#include "server/players/player.h"
#include "support/game/backend_test.h"

namespace tresk {

/// A `BackendTest` whose game is where the home screen would find it, but has no screens: signed
/// in, with the app opened and the player's data and the configuration loaded.
///
///     class Chests : public SignedInTest {};
///     TRESK_OVER_BOTH_TRANSPORTS(Chests);
///     TEST_P(Chests, PayOnce) {
///       StartSignedIn({monetization::Install});
///       Await(monetization::ConsumeChest(ChestType::freeCoins));
///       EXPECT_EQ(Me()->Coins(), 1500);
///     }
class SignedInTest : public BackendTest {
 public:
  /// Installs the player's data, the user manager and these folders; then signs in and opens.
  void StartSignedIn(const std::vector<InstallFunction>& folders = {});
  /// Only installs them, for a test of what comes before the app is open.
  void StartSignedOut(const std::vector<InstallFunction>& folders = {});
  /// What the start-up does once there is a session, up to `OpenAppDone`.
  void OpenApp();

  /// Changes the player on the server, and waits until the game has heard of it.
  void Arrange(const std::function<void(server::Player&)>& change);
  /// Makes the player and the other friends on the server, as an accepted request would.
  void BeFriendsWith(const std::string& otherId);
  /// Adds a table to the catalogue from the server's next start on. `content` is a JSON object.
  void WriteTable(const std::string& id, const std::string& content);

  static Handle<cloud::IUserManager> Users() { return ServiceLocator::UserManager(); }
  static Ref<data::TreskUser> Me() { return Users()->CurrentUser(); }
};

}  // namespace tresk
