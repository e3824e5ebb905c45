/*
 * Signs the player in to the social network, with or without read permissions, and starts the
 * network's SDK. Login gives back a good result it already has or waits on one shared task; that
 * task runs LogIn, which starts the SDK first if needed. The profile seen by a limited login goes
 * into one static value, which outlives the provider and is read through LimitedProfile.
 */
#include "accounts/social/facebook_limited_authentication_provider.h"

#include "foundation/services/services.h"
#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "support/tracking/att_service.h"

namespace tresk::accounts {
namespace {

const Static<Optional<sdk::SocialNetworkProfile>> limitedProfile;

// With no tracking service registered the answer is false, so the login is then the limited one.
bool TrackingAuthorized() {
  const auto att = Services::GetIfRegistered<support::IATTService>();
  return att && att->IsStatusAuthorized();
}

}  // namespace

Optional<sdk::SocialNetworkProfile> FacebookLimitedAuthenticationProvider::LimitedProfile() {
  return *limitedProfile;
}

Task<FacebookAuthenticationProvider::FacebookLoginResult>
FacebookLimitedAuthenticationProvider::LogIn(List<std::string> permissions) {
  sdk::ISocialNetwork& network = sdk::SocialNetwork();
  if (!network.IsInitialized()) co_await network.Initialize();
  // Read before the list is moved away below; an empty list is what marks a limited login.
  const bool limited = permissions.IsEmpty();
  FacebookLoginResult login(co_await network.LogInWithReadPermissions(std::move(permissions)));
  // A failed login or a full one leaves the profile stored earlier as it is.
  if (limited && !login.accessToken.empty()) *limitedProfile = network.CurrentProfile();
  co_return login;
}

// One login at a time: a call while one is under way joins it.
Task<FacebookAuthenticationProvider::FacebookLoginResult>
FacebookLimitedAuthenticationProvider::Login() {
  if (facebookLoginResult && IsBlank(facebookLoginResult->Error()) &&
      !facebookLoginResult->accessToken.empty()) {
    co_return *facebookLoginResult;
  }
  if (!loginTask) loginTask = LogIn(TrackingAuthorized() ? perms : List<std::string>());
  const auto login = *loginTask;
  facebookLoginResult = co_await login;
  co_return *facebookLoginResult;
}

void SocialNetworkInitializer::Start() { Initialize().Forget(); }

// A failure here is left to the first sign-in, which starts the SDK again.
Task<> SocialNetworkInitializer::Initialize() {
  // Settled hands a failure back as a value, so it can be logged here instead of being lost with
  // the forgotten task.
  const auto started = co_await Settled(sdk::SocialNetwork().Initialize());
  if (!started) LogWarning("The social network did not start: {0}", started.Error().Message());
}

}  // namespace tresk::accounts
