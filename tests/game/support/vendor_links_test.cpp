#include "analytics/install.h"
#include "platform/sdk/dynamic_links.h"
#include "platform/sdk/stand_in.h"
#include "support/game/signed_in_test.h"
#include "support/links/dynamic_links.h"
#include "support/reporting/crashlytics_manager.h"
#include "support/reporting/firebase_manager.h"
#include "support/terms/legal_pages.h"

namespace tresk::support {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

void InstallReporting(AppBuilder& app) {
  app.AddService<FirebaseManager>();
  app.AddService<CrashlyticsManager>();
}

class VendorLinks : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(VendorLinks);

TEST_P(VendorLinks, TheOpenedAppNamesItsPlayerToTheReportsAndTheOutsideAnalytics) {
  StartSignedIn({analytics::Install, InstallReporting});
  LogWarning("The felt is worn");
  Step(1);
  const auto context = sdk::StandIn("crash-context").Calls();
  EXPECT_THAT(context, Contains("UserId " + Me()->UserId));
  EXPECT_THAT(context, Contains("Key UserName = " + Me()->DisplayName()));
  EXPECT_THAT(context, Contains("Log Warning: The felt is worn"));
  // Looks inside every recorded line, so the text may not appear even as part of a longer one.
  EXPECT_THAT(context, Not(Contains(HasSubstr("this-device"))));
  EXPECT_THAT(sdk::StandIn("analytics").Calls(), Contains("SetUserId " + Me()->UserId));
}

TEST_P(VendorLinks, ALegalPageThatCannotBeReachedOpensFromTheCopyThatShips) {
  StartGame();
  // Counted first because the start may have opened links of its own; the case asks for exactly
  // one more.
  const int before = sdk::StandIn("links").Calls().Count();
  const Task<> opened = OpenLegalPage("https://legal.unreachable.example/privacy", "privacy");
  // Ten seconds are allowed for giving up on the address before the local copy opens.
  ASSERT_TRUE(StepUntil([&] { return opened.IsCompleted(); }, 10));
  const auto calls = sdk::StandIn("links").Calls();
  ASSERT_EQ(calls.Count(), before + 1);
  EXPECT_THAT(calls.Last(), testing::StartsWith("file:///"));
  EXPECT_THAT(calls.Last(), HasSubstr("support/legal/privacy.en.html"));
}

TEST_P(VendorLinks, ALongLinkNeedsNoServiceAndAShortOneCanFail) {
  StartGame();
  FirebaseDynamicLinkCreator creator;
  creator.dynamicLinkDomain = "https://links.tresk.example";
  creator.shortLink = false;
  const auto longLink = Await(creator.CreateDynamicLink("https://tresk.example/invite?from=anna"));
  // The target is escaped as a whole, its own `?` and `=` included (%3F and %3D), so that its
  // query is not taken for the outer link's.
  EXPECT_THAT(longLink, HasSubstr("/?link=https%3A%2F%2Ftresk.example%2Finvite%3Ffrom%3Danna"));
  EXPECT_THAT(longLink, Not(HasSubstr("amv=")));

  creator.shortLink = true;
  const auto shortLink = Await(creator.CreateDynamicLink("https://tresk.example/invite"));
  const std::string shortPrefix = "https://links.tresk.example/";
  EXPECT_EQ(shortLink.substr(0, shortPrefix.size()), shortPrefix);
  // Skips four characters after the prefix, whose value is not checked, and compares all that
  // follows them.
  EXPECT_EQ(shortLink.substr(shortPrefix.size() + 4), "?link=https%3A%2F%2Ftresk.example%2Finvite");
  sdk::StandIn("dynamic-links").Script(sdk::Reply::Fail);
  // Not awaited: the refusal has to reject the task, with no long link given in place of the short
  // one.
  const auto refused = creator.CreateDynamicLink("https://tresk.example/invite");
  Step(2);
  EXPECT_EQ(refused.State(), PromiseState::Rejected);
  EXPECT_TRUE(TakeError("refused the link"));
}

TEST_P(VendorLinks, TheReceiverPassesOnTheLinksThatOpenTheGame) {
  StartGame();
  auto& receiver = Node::Create("Links").Add<FirebaseDynamicLinkReceiver>();
  List<std::string> heard;
  receiver.OnDynamicLinkReceived.Subscribe(kNoOwner,
                                           [&](const std::string& link) { heard.Add(link); });
  // Lets the receiver start listening before the first link is raised.
  Step(2);
  sdk::DynamicLinks().LinkReceived.Raise("https://tresk.example/a");
  // A link handed over directly leaves by the same event as one from the platform, in the order of
  // arrival.
  receiver.CustomDynamicLinkReceived("https://tresk.example/b");
  EXPECT_EQ(heard, List<std::string>({"https://tresk.example/a", "https://tresk.example/b"}));
}

}  // namespace
}  // namespace tresk::support
