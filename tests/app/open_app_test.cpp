#include <gmock/gmock.h>

#include "analytics/external/i_apps_flyer_service.h"
#include "app/app_initializer.h"
#include "cloud/context/i_korvex_cloud_context.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "support/game/analytics_test.h"
#include "support/game/signed_in_test.h"

namespace tresk::app {
namespace {

struct Attribution : RefCounted, analytics::IAppsFlyerService {
  std::string LatestAcquisitionChannel() const override { return "facebook"; }
  std::string LatestAcquisitionCampaign() const override { return "spring"; }
  void SendEvent(const std::string&, const OrderedMap<std::string, std::string>&) override {}
};

/// The game's cloud context, noting the attribution that each open-app sends.
class NotedOpenApps : public RefCounted, public cloud::IKorvexCloudContext {
 public:
  explicit NotedOpenApps(Ref<cloud::IKorvexCloudContext> real) : real_(std::move(real)) {}

  Promise<Ref<cloud::ITreskNovriseUserContext>> OpenApp(std::string language, std::string channel,
                                                        std::string campaign, std::string timezone,
                                                        std::string country) override {
    // The two are joined by a space, so an opening with neither is noted as a single space, which
    // is what the last test expects.
    sent.push_back(channel + " " + campaign);
    return real_->OpenApp(language, channel, campaign, timezone, country);
  }
  Ref<cloud::ITreskNovriseUserContext> UserContext() const override { return real_->UserContext(); }
  Promise<Ref<cloud::ITreskNovriseUserContext>> Wait() const override { return real_->Wait(); }

  std::vector<std::string> sent;

 private:
  const Ref<cloud::IKorvexCloudContext> real_;
};

class OpenAppAttribution : public SignedInTest {
 public:
  std::vector<std::string> SentByOpenApp(bool withAttribution) {
    StartSignedOut();
    SignInGame();
    if (withAttribution) {
      Services::RegisterInstance<analytics::IAppsFlyerService>(MakeRef<Attribution>());
    }
    // The real context must be fetched before the wrapper is registered in its place; the other
    // way round, the wrapper would be handed itself and OpenApp would call itself without end.
    const auto noted = MakeRef<NotedOpenApps>(Services::Get<cloud::IKorvexCloudContext>());
    Services::RegisterInstance<cloud::IKorvexCloudContext>(noted);
    EXPECT_EQ(Await(ServiceLocator::AppInitializer()->OpenApp()).status,
              cloud::VersionCheck::Status::OK);
    return noted->sent;
  }
};
TRESK_OVER_THE_DIRECT_TRANSPORT(OpenAppAttribution);

TEST_P(OpenAppAttribution, SendsTheChannelAndCampaignOfTheRegisteredService) {
  EXPECT_THAT(SentByOpenApp(true), testing::ElementsAre("facebook spring"));
}

TEST_P(OpenAppAttribution, SendsNoneWithoutAService) {
  EXPECT_THAT(SentByOpenApp(false), testing::ElementsAre(" "));
}

}  // namespace
}  // namespace tresk::app
