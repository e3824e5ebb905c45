#pragma once

#include <string>

#include "data/user/external_ids.h"
#include "platform/base/optional.h"

namespace tresk::accounts {

/// The social networks as the saves of the game name them; there is no 3.
enum class SocialNetwork {
  None = 0,
  Facebook = 1,
  GooglePlus = 2,
  QuillfenID = 4,
  SignInWithApple = 5
};

/// A social account found in the older edition's saves.
struct SocialProfile {
  SocialNetwork network = SocialNetwork::None;
  std::string ID;
  std::string name;
  std::string pic;
};

/// The network of a player's ids, as the older edition read them: Apple is not looked at.
struct ExternalIdsExtensions {
  static Optional<SocialNetwork> GetSocialNetwork(const data::ExternalIds& extIds);
  static Optional<std::string> GetSocialNetworkId(const data::ExternalIds& extIds);
  static data::ExternalIds CreateFromData(Optional<SocialNetwork> network, const std::string& id);
};

}  // namespace tresk::accounts
