/*
 * Creates dynamic links that carry a deep link, and passes on those that open the game. The
 * creator takes its defaults from the settings, joins them into a long link and, if shortLink is
 * set, has the SDK shorten it. The receiver subscribes to the SDK once its dependencies are
 * available and raises OnDynamicLinkReceived for each link.
 */
#include "support/links/dynamic_links.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/encoding.h"
#include "platform/engine/application/application.h"
#include "platform/engine/services/settings.h"

namespace tresk::support {
namespace {

// An empty value leaves the parameter out altogether. The leading "&" relies on the link already
// holding "?link=".
void AddParameter(std::string& link, std::string_view name, const std::string& value) {
  if (!value.empty()) link += Format("&{0}={1}", name, UrlEscape(value));
}

}  // namespace

FirebaseDynamicLinkCreator::FirebaseDynamicLinkCreator() {
  dynamicLinkDomain = Settings::Get("links.domain");
  androidParameters.packageName = std::string(Application::kIdentifier);
  androidParameters.fallbackUrl = Settings::Get("links.fallbackUrl", "");
  socialMetaTagParameters.title = Settings::Get("links.title", "");
  socialMetaTagParameters.imageUrl = Settings::Get("links.imageUrl", "");
}

std::string FirebaseDynamicLinkCreator::LongLink(
    const std::string& deepLink, const Optional<SocialMetaTagParameters>& smtParams) const {
  // Escaped so that the deep link's own query stays inside this one parameter: "?a=1&b=2" becomes
  // "%3Fa%3D1%26b%3D2", and "b" is not taken for a parameter of the outer link.
  std::string link = dynamicLinkDomain + "/?link=" + UrlEscape(deepLink);
  AddParameter(link, "apn", androidParameters.packageName);
  // Zero or less means that no minimum version is asked for, and the parameter is left out.
  if (androidParameters.minimumVersion > 0) {
    AddParameter(link, "amv", ToText(androidParameters.minimumVersion));
  }
  AddParameter(link, "afl", androidParameters.fallbackUrl);
  AddParameter(link, "ibi", iosParameters.bundleId);
  AddParameter(link, "ipbi", iosParameters.ipadBundleId);
  AddParameter(link, "imv", iosParameters.minimumVersion);
  AddParameter(link, "isi", iosParameters.appStoreId);
  AddParameter(link, "ifl", iosParameters.fallbackUrl);
  AddParameter(link, "ipfl", iosParameters.ipadFallbackUrl);
  AddParameter(link, "ius", iosParameters.customScheme);
  // The caller's tags replace the defaults as a whole: given only a title, the link has no image,
  // even if the settings name one.
  const SocialMetaTagParameters& tags = smtParams ? *smtParams : socialMetaTagParameters;
  AddParameter(link, "st", tags.title);
  AddParameter(link, "sd", tags.description);
  AddParameter(link, "si", tags.imageUrl);
  return link;
}

Promise<std::string> FirebaseDynamicLinkCreator::CreateDynamicLink(
    std::string deepLink, Optional<SocialMetaTagParameters> smtParams) {
  const auto log = ServiceLocator::Log();
  const std::string longLink = LongLink(deepLink, smtParams);
  log->Info("link deepLink: {1}, shortLink: {0}, pkg: {2}", shortLink, deepLink,
            androidParameters.packageName);
  // Without shortening, the long link is the result and no request is made.
  if (!shortLink) {
    log->Verbose("link created: {0}", longLink);
    co_return longLink;
  }
  log->Debug("Long dynamic link is: {0}", longLink);
  // Settled keeps the failure as a value so that it can be logged; it is then thrown on, and the
  // caller gets an error, not the long link.
  const auto shortened = co_await Settled(sdk::DynamicLinks().GetShortLink(longLink, pathLength));
  log->Verbose("Short link request: completed {0}, faulted {1}", bool(shortened), !shortened);
  if (!shortened) {
    log->Error("{0}", shortened.Error().Message());
    shortened.Error().Throw();
  }
  log->Debug("[FirebaseDynamicLinkCreator] link created: {0}", shortened.Value());
  co_return shortened.Value();
}

void FirebaseDynamicLinkReceiver::Start() { Listen().Forget(); }

Task<> FirebaseDynamicLinkReceiver::Listen() {
  // The subscription waits for this check; if it fails, the SDK's links are not listened to.
  const auto status = co_await sdk::DynamicLinks().CheckAndFixDependencies();
  if (status != sdk::DependencyStatus::Available) {
    LogError("Could not resolve all dynamic link dependencies: {0}", EnumName(status));
    co_return;
  }
  sdk::DynamicLinks().LinkReceived.Subscribe(this, &FirebaseDynamicLinkReceiver::OnLinkReceived);
}

// The SDK's event outlives this object and must not call it once it is destroyed.
void FirebaseDynamicLinkReceiver::OnDestroy() {
  sdk::DynamicLinks().LinkReceived.Unsubscribe(this);
}

void FirebaseDynamicLinkReceiver::OnLinkReceived(const std::string& link) {
  ServiceLocator::Log()->Debug("Received dynamic link: {0}", link);
  OnDynamicLinkReceived.RaiseGuarded(link);
}

// Lets other code hand in a link itself; listeners get it through the same event as one from the
// SDK.
void FirebaseDynamicLinkReceiver::CustomDynamicLinkReceived(const std::string& link) {
  ServiceLocator::Log()->Debug("Invoking event CustomDynamicLinkReceived {0}", link);
  OnDynamicLinkReceived.RaiseGuarded(link);
}

}  // namespace tresk::support
