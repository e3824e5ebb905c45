/*
 * Requests the open-app interstitial at the home launch, provided an ads manager exists and the
 * first-time flow is complete. The ad's result is dropped, and Continue is returned whether or not
 * one was requested.
 */
#include "monetization/ads/open_app_interstitial_authority.h"

#include "foundation/services/service_locator.h"
#include "monetization/ads/ads_manager.h"
#include "navigation/suppliers.h"

namespace tresk::monetization {

navigation::AuthorityDirective OpenAppInterstitialAuthority::Execute(
    const navigation::HomeLaunchEntryPoint&, navigation::AuthorityRunner&) {
  // Without a first-time flow, it counts as completed.
  const auto ads = ServiceLocator::AdsManager();
  if (ads && navigation::FirstTimeFlowCompleted()) {
    ads->ShowInterstitial(InterstitialWhen::OpenApp).Forget();
  }
  return navigation::AuthorityDirective::Continue;
}

}  // namespace tresk::monetization
