#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sdk/device_services.h"

#include "platform/base/files.h"
#include "platform/engine/services/asset_files.h"
#include "platform/engine/services/device.h"
#include "platform/sdk/local_identity.h"
#include "platform/sdk/stand_in.h"
#include "support/engine/engine_test.h"

namespace tresk::sdk {
namespace {

using DeviceServices = EngineTest;

TEST_F(DeviceServices, TheDesktopOpensLinksOnlyWithAnOpenerOnThePath) {
  // Copied into a string, since setenv may invalidate the pointer that getenv returned.
  const std::string path = std::getenv("PATH");
  const TemporaryDirectory folder;
  setenv("PATH", (folder.Path() + ":/nonexistent").c_str(), 1);
  EXPECT_FALSE(DesktopOpensLinks());
  WriteFile(folder.Path("xdg-open"), "#!/bin/sh\n");
  EXPECT_FALSE(DesktopOpensLinks()) << "not executable";
  std::filesystem::permissions(folder.Path("xdg-open"), std::filesystem::perms::owner_all);
  EXPECT_TRUE(DesktopOpensLinks());
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(Links().CanOpen()) << "under test the stand-in opens";
  StandIn("links").Script(Reply::Fail);
  EXPECT_FALSE(Links().CanOpen());
}

TEST_F(DeviceServices, OnlyWebAndMailLinksAreOpened) {
  for (const char* url : {"file:///etc/passwd", "--help", "javascript:x", "https://a\nb", ""}) {
    EXPECT_FALSE(Links().Open(url)) << url;
  }
  EXPECT_TRUE(Links().Open("HTTPS://example.com") && Links().Open("mailto:help@example.com"));
  EXPECT_EQ(StandIn("links").Calls().Count(), 2);
}

TEST_F(DeviceServices, OnlyPagesThatShipWithTheGameOpenAsFiles) {
  const auto page = AssetFiles::Find("support/legal/terms.en", ".html");
  ASSERT_TRUE(page);
  // The second path starts with a page that ships but climbs out of the assets, so comparing
  // prefixes is not enough; the third stays under the root but names no file.
  for (const std::string& path : {std::string("/etc/passwd"), *page + "/../../../../etc/passwd",
                                  AssetFiles::Root() + "/missing.html"}) {
    EXPECT_FALSE(Links().OpenPage(path)) << path;
  }
  EXPECT_TRUE(Links().OpenPage(*page));
  EXPECT_THAT(StandIn("links").Calls().Last(),
              testing::AllOf(testing::StartsWith("file:///"),
                             testing::EndsWith("/support/legal/terms.en.html")));
}

TEST_F(DeviceServices, AStandInAnswersAsScripted) {
  const auto share = [&](Reply reply) {
    StandIn("share").Script(reply);
    const Task<ShareResult> result = ShareSheet().Share("Hello", "");
    // The same two steps that complete Succeed and Fail leave Silent pending.
    Step(2);
    return result;
  };
  EXPECT_EQ(share(Reply::Succeed).Result(), ShareResult::Done);
  EXPECT_EQ(share(Reply::Fail).Result(), ShareResult::Cancelled);
  EXPECT_FALSE(share(Reply::Silent).IsCompleted());
}

TEST_F(DeviceServices, AStandInAccountHasANameOfItsOwnNotTheMachines) {
  const LocalIdentity social("social");
  EXPECT_NE(social.Name(), Device::Name());
  EXPECT_NE(social.Name().find(' '), std::string::npos) << social.Name();
  EXPECT_EQ(LocalIdentity("social").Name(), social.Name());
  EXPECT_NE(social.SignInDialog().message.find(social.Name()), std::string::npos);
}

}  // namespace
}  // namespace tresk::sdk
