/*
 * Maps between a player's external ids and a single network with its id. Both getters test
 * Facebook before Google Plus, so their answers belong together.
 */
#include "accounts/legacy/external_ids_extensions.h"

namespace tresk::accounts {

Optional<SocialNetwork> ExternalIdsExtensions::GetSocialNetwork(const data::ExternalIds& extIds) {
  if (!extIds.FB.empty()) return SocialNetwork::Facebook;
  if (!extIds.GP.empty()) return SocialNetwork::GooglePlus;
  return {};
}

Optional<std::string> ExternalIdsExtensions::GetSocialNetworkId(const data::ExternalIds& extIds) {
  if (!extIds.FB.empty()) return extIds.FB;
  if (!extIds.GP.empty()) return extIds.GP;
  return {};
}

// Any other network, or none, gives empty ids: SignInWithApple with "a1" drops the "a1".
data::ExternalIds ExternalIdsExtensions::CreateFromData(Optional<SocialNetwork> network,
                                                        const std::string& id) {
  data::ExternalIds ids;
  if (network == SocialNetwork::Facebook) ids.FB = id;
  if (network == SocialNetwork::GooglePlus) ids.GP = id;
  return ids;
}

}  // namespace tresk::accounts
