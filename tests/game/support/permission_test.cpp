#include "platform/sdk/notification_permission.h"
#include "platform/sdk/stand_in.h"
#include "support/game/signed_in_test.h"
#include "support/permission/android_notification_permission_request.h"

namespace tresk::support {
namespace {

class Permission : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(Permission);

TEST_P(Permission, TheFirstStartAsksOnceWhateverTheAnswer) {
  StartSignedOut({});
  const sdk::StandIn device("permission");
  device.Script(sdk::Reply::Fail);
  Instantiate([](Node node) { node.Add<AndroidNotificationPermissionRequest>(); });
  StepSeconds(0.1);
  EXPECT_FALSE(AndroidNotificationPermissionRequest::DontAsk().Value())
      << "the screen settles first";
  StepSeconds(0.2);
  EXPECT_TRUE(AndroidNotificationPermissionRequest::DontAsk().Value()) << "as soon as it asks";
  Step(3);
  EXPECT_EQ(device.Calls(), List<std::string>{"Request android.permission.POST_NOTIFICATIONS"});
  EXPECT_FALSE(sdk::Permissions().HasUserAuthorizedPermission(
      AndroidNotificationPermissionRequest::kPermission));

  device.Script(sdk::Reply::Succeed);
  Instantiate([](Node node) { node.Add<AndroidNotificationPermissionRequest>(); });
  StepSeconds(1);
  EXPECT_EQ(device.Calls().Count(), 1) << "asked once per installation";
}

}  // namespace
}  // namespace tresk::support
