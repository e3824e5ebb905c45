#include "platform/sdk/device_services.h"

#include "platform/sdk/stand_in.h"
#include "support/engine/engine_test.h"

namespace tresk::sdk {
namespace {

using DeviceServices = EngineTest;

TEST_F(DeviceServices, OnlyWebAndMailLinksAreOpened) {
  for (const char* url : {"file:///etc/passwd", "--help", "javascript:x", "https://a\nb", ""}) {
    EXPECT_FALSE(Links().Open(url)) << url;
  }
  EXPECT_TRUE(Links().Open("HTTPS://example.com") && Links().Open("mailto:help@example.com"));
  EXPECT_EQ(StandIn("links").Calls().Count(), 2);
}

TEST_F(DeviceServices, AStandInAnswersAsScripted) {
  const auto share = [&](Reply reply) {
    StandIn("share").Script(reply);
    const Task<ShareResult> result = ShareSheet().Share("Hello", "");
    Step(2);
    return result;
  };
  EXPECT_EQ(share(Reply::Succeed).Result(), ShareResult::Done);
  EXPECT_EQ(share(Reply::Fail).Result(), ShareResult::Cancelled);
  EXPECT_FALSE(share(Reply::Silent).IsCompleted());
}

}  // namespace
}  // namespace tresk::sdk
