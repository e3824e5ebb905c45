#include "monetization/attribution/apps_flyer_manager.h"
#include "monetization/links/dynamic_links_controller.h"
#include "monetization/referrals/referral_links.h"
#include "monetization/referrals/referral_reward_message.h"
#include "navigation/authorities/authority_runner.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/preferences.h"
#include "platform/sdk/messaging.h"
#include "platform/sdk/stand_in.h"
#include "support/engine/engine_test.h"
#include "support/push/messaging_adapter.h"

namespace tresk::monetization {
namespace {

using analytics::DeepLinkType;

class Links : public EngineTest {};

TEST_F(Links, TheInviteAddsTheReferrerToTheQueryAndTheCheckerReadsItBack) {
  // The rows cover the separator: "?" when there is no query, nothing after a bare "?", "&" after
  // an existing pair. A fragment has to stay last, so the pair goes in before "#top"; behind it,
  // the pair would belong to the fragment and not to the query.
  const struct {
    std::string base, expected;
  } cases[] = {
      {"https://tresk.example/invite", "https://tresk.example/invite?referrer_id=u1"},
      {"https://tresk.example/invite?", "https://tresk.example/invite?referrer_id=u1"},
      {"https://tresk.example/invite?a=b", "https://tresk.example/invite?a=b&referrer_id=u1"},
      {"https://tresk.example/invite?a=b#top",
       "https://tresk.example/invite?a=b&referrer_id=u1#top"},
  };
  for (const auto& [base, expected] : cases) {
    const std::string link = WithReferrer(base, "u1");
    EXPECT_EQ(link, expected);
    const auto pairs = ReadLinkQuery(link);
    ASSERT_TRUE(pairs) << link;
    EXPECT_EQ(pairs->GetOr("referrer_id").ValueOr(""), "u1") << link;
  }
  // A key named twice makes the query unreadable; one without "=" has no value.
  EXPECT_FALSE(ReadLinkQuery("https://t.example/?referrer_id=a&referrer_id=b"));
  const auto bare = ReadLinkQuery("https://t.example/?referrer_id&x=1=2");
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->At("referrer_id"));
  // The value ends at the second "=", so "x=1=2" reads as "1" and the rest is dropped.
  EXPECT_EQ(*bare->At("x"), "1");
}

TEST_F(Links, ALinkWithoutAReferrerIsRefusedWithoutAsking) {
  auto& checker = Node::Create("Checker").Add<ReferralLinkChecker>();
  int heard = 0;
  checker.AddOnReferralAccept([&](Promise<bool>) { ++heard; });
  for (const char* link :
       {"https://tresk.example/invite", "https://tresk.example/invite?referrer_id=",
        "https://tresk.example/?referrer_id=a&referrer_id=b"}) {
    // No frame is stepped here, so the refusal must already be settled when the call returns. The
    // state is asserted first because a result is only there to read once the promise is
    // fulfilled.
    const auto accepted = checker.AcceptReferral(link);
    ASSERT_EQ(accepted.State(), PromiseState::Fulfilled) << link;
    EXPECT_FALSE(accepted.Result());
  }
  // Refusals are announced too: three links, one call each.
  EXPECT_EQ(heard, 3);
  // A later listener hears the current answer at once.
  checker.AddOnReferralAccept([&](Promise<bool>) { ++heard; });
  EXPECT_EQ(heard, 4);

  // Before open-app a link waits, and the last one stands.
  checker.ReferralLinkReceived("https://tresk.example/a");
  // Receiving a link before open-app only stores it in uri, replacing "a" with "b". No answer is
  // started, which is why heard stays at 4.
  checker.ReferralLinkReceived("https://tresk.example/b");
  EXPECT_EQ(checker.uri.ValueOr(""), "https://tresk.example/b");
  EXPECT_EQ(heard, 4);
  // Open-app takes the waiting link and empties uri. That link names no referrer, so it is
  // answered within this call, and two listeners raise heard from 4 to 6.
  checker.Gsi_OpenAppDone();
  EXPECT_EQ(checker._referralAccept->State(), PromiseState::Fulfilled);
  EXPECT_FALSE(checker.uri);
  EXPECT_TRUE(checker.openAppDone);
  EXPECT_EQ(heard, 6) << "both listeners";
}

TEST_F(Links, TheRewardPopupMultipliesItsRewardAndPicksItsText) {
  Localization::SetTexts("English", {{"One", "A friend came!"}, {"Many", "{0} friends came!"}});
  const Node node = Node::Create("Popup");
  auto& popup = node.Add<ReferAFriendPopup>();
  popup.rewardQtyText = node.AddChild("Quantity").Add<Text>();
  popup.dynamicText = node.AddChild("Explanation").Add<Text>();
  popup.dynamicTextLeanKey_singular = "One";
  popup.dynamicTextLeanKey_plural = "Many";
  popup.baseReward = 500;
  popup.SetRewardMultiplier(3);
  popup.EnterPanel();
  // 500 times the multiplier 3 is 1500, written with a thousands separator. The same 3 selects the
  // plural text and fills its {0}.
  EXPECT_EQ(popup.rewardQtyText->GetText(), "1,500");
  EXPECT_EQ(popup.dynamicText->GetText(), "3 friends came!");
  popup.ExitPanel();
  // Leaving the panel puts the multiplier back to 1, so the next entry, which sets none, shows the
  // singular text.
  EXPECT_EQ(popup.RewardMultiplier(), 1);
  popup.EnterPanel();
  EXPECT_EQ(popup.dynamicText->GetText(), "A friend came!");
  popup.dynamicTextLeanKey_singular = "Missing";
  popup.EnterPanel();
  EXPECT_EQ(popup.dynamicText->GetText(), "A friend came!") << "a key without text changes nothing";
}

TEST_F(Links, AttributionKeepsChannelAndCampaignWithTheirFallbacks) {
  auto& manager = Node::Create("Attribution").Add<AppsFlyerManager>();
  EXPECT_EQ(manager.LatestAcquisitionChannel(), "notSet");
  EXPECT_EQ(manager.LatestAcquisitionCampaign(), "notSet");
  // The channel comes from media_source, and from af_status only when that is absent; the campaign
  // is found under either campaign_id or campaign, and the number 7 becomes text. All rows go
  // through one manager, so the last also proves that data without these keys resets "Organic" and
  // "autumn" to "notSet" instead of keeping them.
  const struct {
    std::string data, channel, campaign;
  } cases[] = {
      {R"({"media_source": "mail", "campaign_id": 7, "af_status": "x"})", "mail", "7"},
      {R"({"af_status": "Organic", "campaign": "autumn"})", "Organic", "autumn"},
      {R"({"other": 1})", "notSet", "notSet"},
  };
  for (const auto& [data, channel, campaign] : cases) {
    manager.onConversionDataSuccess(data);
    EXPECT_EQ(manager.LatestAcquisitionChannel(), channel) << data;
    EXPECT_EQ(manager.LatestAcquisitionCampaign(), campaign) << data;
    EXPECT_EQ(Preferences::GetString("ACampaign"), campaign) << data;
  }
  List<DeepLinkType> kinds;
  manager.OnDeepLinkFailure.Subscribe(
      kNoOwner, [&](DeepLinkType kind, const std::string&) { kinds.Add(kind); });
  manager.onAppOpenAttribution(R"({"media_source": "friend"})");
  manager.onAppOpenAttributionFailure("timeout");
  EXPECT_EQ(manager.LatestAcquisitionChannel(), "friend") << "a failure changes nothing";
  // One success and one failure came in, yet the list holds a single entry: only the failure
  // reaches this event.
  EXPECT_EQ(kinds, List<DeepLinkType>({DeepLinkType::Direct}));
  EXPECT_THAT(sdk::StandIn("attribution").Calls(),
              testing::Contains("Log onAppOpenAttributionFailure timeout"));
}

TEST_F(Links, ACampaignThatIsNotForThePlayerNeverOpensItsPanel) {
  auto& controller = Shared<DynamicLinksController>();
  auto& authority = Node::Create("Authority").Add<DynamicLinkAuthority>();
  authority.controller = controller;
  auto& runner = Node::Create("Runner").Add<navigation::AuthorityRunner>();
  const auto execute = [&] {
    return authority.Execute(navigation::EnterHomePanelEntryPoint(), runner);
  };
  EXPECT_EQ(execute(), navigation::AuthorityDirective::Continue) << "not ready";
  controller.IsControllerReady = true;
  // Each pair breaks just one condition: the first is already redeemed for the right audience, the
  // second is unredeemed for the wrong one. Either flag alone must therefore be enough to pass the
  // entry on.
  for (const auto& [redeemed, audience] : {std::pair{true, true}, std::pair{false, false}}) {
    controller.cachedContext = MakeRef<cloud::DynamicLinkData>();
    controller.cachedContext->alreadyRedeemed = redeemed;
    controller.cachedContext->hasRightAudience = audience;
    EXPECT_EQ(execute(), navigation::AuthorityDirective::Continue);
  }
}

TEST_F(Links, ATopicWaitsUntilMessagingIsKnownReady) {
  auto& adapter = Node::Create("Messaging").Add<support::FirebaseMessagingAdapter>();
  const auto subscribed = adapter.Subscribe("news");
  EXPECT_EQ(subscribed.State(), PromiseState::Pending);
  // The request is held back in the adapter: until messaging is ready, nothing reaches the SDK and
  // the caller's promise stays pending. Two frames later both have happened.
  EXPECT_THAT(sdk::StandIn("messaging").Calls(), testing::Not(testing::Contains("Subscribe news")));
  Step(2);
  EXPECT_EQ(subscribed.State(), PromiseState::Fulfilled);
  EXPECT_THAT(sdk::StandIn("messaging").Calls(), testing::Contains("Subscribe news"));
}

}  // namespace
}  // namespace tresk::monetization
