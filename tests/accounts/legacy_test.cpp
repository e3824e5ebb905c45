#include <gtest/gtest.h>

#include "accounts/legacy/external_ids_extensions.h"

namespace tresk::accounts {
namespace {

TEST(ExternalIdsExtensions, FacebookComesFirstAndAppleIsNotLookedAt) {
  const struct {
    data::ExternalIds ids;
    Optional<SocialNetwork> network;
    Optional<std::string> id;
  } cases[] = {
      {{.FB = "f", .GP = "g", .AP = "a"}, SocialNetwork::Facebook, std::string("f")},
      {{.GP = "g", .AP = "a"}, SocialNetwork::GooglePlus, std::string("g")},
      {{.AP = "a"}, {}, {}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ExternalIdsExtensions::GetSocialNetwork(test.ids), test.network);
    EXPECT_EQ(ExternalIdsExtensions::GetSocialNetworkId(test.ids), test.id);
  }
  EXPECT_EQ(ExternalIdsExtensions::CreateFromData(SocialNetwork::GooglePlus, "g").GP, "g");
  const auto apple = ExternalIdsExtensions::CreateFromData(SocialNetwork::SignInWithApple, "a");
  EXPECT_TRUE(apple.FB.empty() && apple.GP.empty() && apple.AP.empty());
}

}  // namespace
}  // namespace tresk::accounts
