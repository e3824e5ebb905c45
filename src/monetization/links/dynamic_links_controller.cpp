/*
 * Turns a received link into campaign data, a panel and a reward. A link passes through Ask to the
 * caching GetContext, whose fetch is DoGetContext; a usable answer sets IsControllerReady. On
 * entering home, the authority reads the cached data and opens its target panel. Redeeming claims
 * the reward and clears the cache, so the authority then finds nothing to open.
 */
#include "monetization/links/dynamic_links_controller.h"

#include "cloud/i_user_manager.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "support/links/dynamic_links.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {
namespace {

void ConnectionErrorAndBack() {
  kit::ShowToast("Generic_ConnectionError");
  ServiceLocator::Navigator()->BackFrom(kWelcomeBackPopup).Forget();
}

}  // namespace

void DynamicLinksController::Inject(Container& container) {
  if (const auto receiver = container.TryResolve<support::FirebaseDynamicLinkReceiver>()) {
    // Injected again after a hard reset, when the receiver may be the same.
    receiver->OnDynamicLinkReceived.Unsubscribe(this);
    receiver->OnDynamicLinkReceived.Subscribe(this, &DynamicLinksController::AskForContext);
  }
}

void DynamicLinksController::AskForContext(const std::string& uri) { Ask(uri).Forget(); }

Promise<> DynamicLinksController::Ask(std::string uri) {
  // A failure has been logged where it happened, and a link of no campaign is none.
  const auto data =
      co_await Settled(GetContext(MakeRef<navigation::StringPanelContextProviderArgs>(uri)));
  if (!data && data.Error().As<NoCampaignError>()) {
    ServiceLocator::Log()->Info("[DynamicLinks] {0}", data.Error()->Message());
  }
}

Promise<Ref<cloud::DynamicLinkData>> DynamicLinksController::DoGetContext(
    Ref<navigation::StringPanelContextProviderArgs> args) {
  if (!args || args->Data.empty()) throw InvalidOperationError("No Data provided");
  // Settled turns a failure into a value, so it can be logged here and then thrown on to the
  // caller.
  const auto data = co_await Settled(ServiceLocator::UserManager()->GetDynamicLinkData(args->Data));
  if (!data) {
    ServiceLocator::Log()->LogException(data.Error());
    data.Error().Throw();
  }
  // A call that succeeds may still bring null. Throwing here keeps the ready flag from being set
  // by a link without a campaign.
  if (!data.Value()) throw NoCampaignError("No campaign for " + args->Data);
  IsControllerReady = true;
  co_return data.Value();
}

void DynamicLinksController::Redeem() { RedeemAsync().Forget(); }

Promise<> DynamicLinksController::RedeemAsync() {
  const auto data = cachedContext;
  if (!data || data->alreadyRedeemed || !data->hasRightAudience) {
    ConnectionErrorAndBack();
    co_return;
  }
  const auto redeemed =
      co_await Settled(ServiceLocator::UserManager()->DynamicLinkRedeem(data->reward));
  if (!redeemed) {
    ServiceLocator::Log()->LogException(redeemed.Error());
    ConnectionErrorAndBack();
    co_return;
  }
  // Only a true answer clears the cache. After a false one the data stays, and the authority can
  // open its panel again at a later home entry.
  if (redeemed.Value()) InvalidateCachedContext();
  co_await ServiceLocator::Navigator()->BackFrom(kWelcomeBackPopup);
}

navigation::AuthorityDirective DynamicLinkAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using enum navigation::AuthorityDirective;
  // The ready flag is not lowered when the cache is cleared, so the null test below is what stops
  // the authority after a redemption.
  if (!controller || !controller->IsControllerReady) return Continue;
  const auto data = controller->GetContextSync();
  if (!data || data->alreadyRedeemed || !data->hasRightAudience) return Continue;
  try {
    ServiceLocator::Navigator()->Open(data->targetPanel).Forget();
    return Break;
  } catch (const Error&) {
    // An error thrown by the call to Open is logged, and Continue lets the run go on as if there
    // were no link.
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    return Continue;
  }
}

}  // namespace tresk::monetization
