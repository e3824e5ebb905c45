#pragma once

#include <string>

#include "data/user/external_ids.h"
#include "foundation/async/promise.h"
#include "platform/base/task.h"

namespace tresk::cloud {

struct FacebookUserData {
  std::string Name;
  std::string Picture;
};

/// Signs the player in and out, as a guest or with a social account. It is found in `Services`;
/// screens go through the user manager's `Login` and `Logout`, which announce the change.
class ITreskKorvexSocialNetworkManager {
 public:
  virtual ~ITreskKorvexSocialNetworkManager() = default;

  virtual Promise<> LoginAndMigrate(data::KorvexAccountTypes account, bool shouldGenerateUser,
                                    bool shouldCheckGSAuth) = 0;
  /// Signs in with the device's own account, which it makes if there is none.
  virtual Promise<> GuestAuth() = 0;
  virtual Promise<> Logout() = 0;
  virtual bool ConnectedToSocial() const = 0;
  /// The player's name and picture as the social network has them now; absent without one.
  virtual Task<Optional<FacebookUserData>> GetUpdatedUserProfilePicUrl() = 0;
};

}  // namespace tresk::cloud
