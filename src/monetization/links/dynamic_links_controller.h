#pragma once

#include <string>

#include "cloud/records/dynamic_link_data.h"
#include "navigation/authorities/authority.h"
#include "navigation/contexts/caching_context_provider.h"

namespace tresk::monetization {

inline constexpr char kWelcomeBackPopup[] = "WelcomeBackPopup";

/// A link that stands for no campaign, such as an invitation.
class NoCampaignError : public Error {
 public:
  using Error::Error;
};

/// Asks the server what each link that opens the game stands for, and keeps the answer until its
/// reward is redeemed: until then every request, for whatever link, gets that answer.
class DynamicLinksController final
    : public navigation::CachingPanelContextProvider<cloud::DynamicLinkData,
                                                     navigation::StringPanelContextProviderArgs> {
 public:
  /// Hears the links that the game is opened with.
  void Inject(Container& container) override;

  void AskForContext(const std::string& uri);
  Ref<cloud::DynamicLinkData> GetContextSync() const { return cachedContext; }
  /// The redeem button of the link's panel; it goes back in every case.
  void Redeem();
  Promise<> RedeemAsync();

  /// Link data has arrived once.
  bool IsControllerReady = false;

 private:
  Promise<> Ask(std::string uri);

 protected:
  /// Rejected with `NoCampaignError` for a link of no campaign.
  Promise<Ref<cloud::DynamicLinkData>> DoGetContext(
      Ref<navigation::StringPanelContextProviderArgs> args) override;
};

/// Opens the panel of a link whose reward waits for this player, at every home entry until it is
/// redeemed.
class DynamicLinkAuthority final
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return 980; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;

  Handle<DynamicLinksController> controller;
};

}  // namespace tresk::monetization
