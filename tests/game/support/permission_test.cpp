#include <limits>

#include "navigation/authorities/authority_runner.h"
#include "navigation/authorities/home_dispatch.h"
#include "platform/base/delay.h"
#include "platform/engine/scene/scenes.h"
#include "platform/sdk/notification_permission.h"
#include "platform/sdk/stand_in.h"
#include "platform/sdk/system_dialog.h"
#include "support/game/navigation_test.h"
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
  // The request goes out between 0.1 and 0.3 seconds after its node is added: the flag is still
  // unset here and set at the next check.
  EXPECT_FALSE(AndroidNotificationPermissionRequest::DontAsk().Value())
      << "the screen settles first";
  StepSeconds(0.2);
  EXPECT_TRUE(AndroidNotificationPermissionRequest::DontAsk().Value()) << "as soon as it asks";
  Step(3);
  EXPECT_EQ(device.Calls(), List<std::string>{"Request android.permission.POST_NOTIFICATIONS"});
  EXPECT_FALSE(sdk::Permissions().HasUserAuthorizedPermission(
      AndroidNotificationPermissionRequest::kPermission));

  // The reply would now be a grant, so a second request would be recorded and answered. The list
  // stays at one because the saved flag stops it, although the first answer was a refusal.
  device.Script(sdk::Reply::Succeed);
  Instantiate([](Node node) { node.Add<AndroidNotificationPermissionRequest>(); });
  StepSeconds(1);
  EXPECT_EQ(device.Calls().Count(), 1) << "asked once per installation";
}

// Home asks the authorities of its launch one a frame: a popup that the last of many opens comes
// after more than a clear moment, and the system's prompt does not open over it.
struct LaunchPopup : navigation::Authority,
                     navigation::IEntryPointHandler<navigation::HomeLaunchEntryPoint> {
  float Priority() const override { return priority; }
  // Without a popup the authority only takes up its turn and lets the next one run. With one, it
  // starts the opening without waiting for it and ends the run.
  navigation::AuthorityDirective Execute(const navigation::HomeLaunchEntryPoint&,
                                         navigation::AuthorityRunner&) override {
    if (popup.empty()) return navigation::AuthorityDirective::Continue;
    ServiceLocator::Navigator()->Open(popup);
    return navigation::AuthorityDirective::Break;
  }

  std::string popup;
  float priority = 0;
};

class PermissionAtHome : public NavigationTest {
 protected:
  /// A bare home that runs its launch's authorities, and the popup that the last of them opens.
  void AddHomeAndAboutAds() {
    const auto bare = [](Node node) {
      navigation::ShowWithoutAnimation(node, node.AddChild("Content"));
    };
    // `bare` is captured by value because the builder runs when the panel is opened, after this
    // method has returned.
    navigation::AddScreen(app, navigation::kHomePanel, [bare](Node node) {
      bare(node);
      navigation::AddHomeDispatch(node);
    });
    navigation::AddPopup(app, "AboutAds", bare);
  }
};

TEST_F(PermissionAtHome, ThePromptWaitsForThePopupOfHomesLastAuthority) {
  AddHomeAndAboutAds();
  // Priorities 10 to 39 put these thirty before the popup's authority, whose priority is 1, so the
  // popup opens on the 31st turn.
  for (int i = 0; i < 30; ++i) {
    navigation::AddAuthority<LaunchPopup>(
        app, [i](LaunchPopup& authority) { authority.priority = static_cast<float>(10 + i); });
  }
  navigation::AddAuthority<LaunchPopup>(app, [](LaunchPopup& authority) {
    authority.popup = "AboutAds";
    authority.priority = 1;
  });
  Start();
  const sdk::StandIn device("permission");
  // No answer ever comes, so the count at the end depends on the asking alone.
  device.Script(sdk::Reply::Silent);
  // Added before home opens, so the request is already waiting while the authorities take their
  // turns.
  Instantiate([](Node node) { node.Add<AndroidNotificationPermissionRequest>(); });
  Open(navigation::kHomePanel);
  ASSERT_TRUE(StepUntil([&] { return Visible() == "New Home,AboutAds"; }, 5)) << Visible();
  EXPECT_TRUE(device.Calls().IsEmpty()) << "asked before the last authority's popup";
  StepSeconds(1);
  EXPECT_TRUE(device.Calls().IsEmpty()) << "asked over the popup";
  // Infinity means that no delay is pending: the waiting request must be woken by the popup's
  // closing, not by a timer that keeps looking.
  EXPECT_EQ(tresk::detail::SecondsUntilNextDelay(), std::numeric_limits<double>::infinity())
      << "a frame is needed while the popup stands";
  EXPECT_TRUE(Finish(navigator->Back()));
  StepSeconds(1);
  EXPECT_EQ(device.Calls().Count(), 1) << "once the screen is clear";
}

// The phone's question, asked in a clear moment, stays the only popup until it is answered: what
// home opens next waits for the answer rather than opening under it.
TEST_F(PermissionAtHome, HomesPopupWaitsForTheAnswerToThePrompt) {
  AddHomeAndAboutAds();
  navigation::AddAuthority<LaunchPopup>(app, [](LaunchPopup& authority) {
    authority.popup = "AboutAds";
    authority.priority = 1;
  });
  Start();
  // Kept as a task and not awaited, since it completes only with the tap on Decline further down.
  const Task<bool> answer = sdk::ShowSystemDialog(
      {.title = "Allow notifications?", .accept = "Allow", .decline = "Don't allow"});
  Open(navigation::kHomePanel);
  // Far longer than the single authority needs for its turn, so a missing popup here is one held
  // back, not one still on its way.
  StepSeconds(2);
  EXPECT_EQ(Visible(), "New Home") << "a popup under the question";
  EXPECT_EQ(tresk::detail::SecondsUntilNextDelay(), std::numeric_limits<double>::infinity())
      << "a frame is needed while the question stands";
  Tap(Scenes::Persistent()->Root().Find("SystemDialog/Sheet/Buttons/Decline"));
  ASSERT_TRUE(StepUntil([&] { return Visible() == "New Home,AboutAds"; }, 5)) << Visible();
  // Declining releases home's popup as well as accepting would: the wait is for an answer,
  // whichever it is.
  EXPECT_TRUE(answer.IsCompleted());
}

}  // namespace
}  // namespace tresk::support
