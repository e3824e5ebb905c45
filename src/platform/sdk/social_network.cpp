#include "platform/sdk/social_network.h"

#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/services/preferences.h"
#include "platform/sdk/local_identity.h"

namespace tresk::sdk {
namespace {

constexpr char kService[] = "social";
constexpr std::string_view kLoggedInKey = "sdk.social.loggedIn";

SocialTokenResult NewToken() {
  const LocalIdentity player(kService);
  return {.accessToken = SocialAccessToken{player.UserId(), player.NewToken()}};
}

class LocalSocialNetwork final : public RefCounted, public ISocialNetwork {
 public:
  bool IsInitialized() const override { return initialized_; }
  // A failed attempt leaves this false, and a later call can still turn it true.
  Task<> Initialize() override { initialized_ = co_await StandIn(kService).Answer(); }
  void ActivateApp() override { StandIn(kService).Record("ActivateApp"); }

  // The key's presence is what counts, not its value.
  bool IsLoggedIn() const override { return Preferences::HasKey(kLoggedInKey); }

  Task<SocialTokenResult> LogInWithReadPermissions(List<std::string> permissions) override {
    const StandIn login("social-login");
    login.Record(Join(",", permissions));
    if (!co_await login.Ask(LocalIdentity(kService).SignInDialog())) {
      co_return SocialTokenResult{.cancelled = true};
    }
    Preferences::SetInt(kLoggedInKey, 1);
    co_return NewToken();
  }

  Task<SocialTokenResult> LogInWithPublishPermissions(List<std::string> permissions) override {
    // Publish permissions take the same path, so both kinds of login leave the same form of
    // record.
    return LogInWithReadPermissions(std::move(permissions));
  }

  Task<SocialTokenResult> RefreshCurrentAccessToken() override {
    const std::string error = co_await Request("refresh");
    // A refresh makes a new token and asks the player nothing.
    co_return error.empty() ? NewToken() : SocialTokenResult{.error = error};
  }

  void LogOut() override { Preferences::DeleteKey(kLoggedInKey); }

  Task<GraphResult> Query(std::string query) override {
    const std::string error = co_await Request(query);
    if (!error.empty()) co_return GraphResult{.error = error};
    co_return GraphResult{.values = Json::Object({{"name", LocalIdentity(kService).Name()}})};
  }

  Task<GraphResult> Post(std::string path, Json form) override {
    // A successful post returns empty values and an empty error.
    co_return GraphResult{.error = co_await Request(path + " " + form.ToString())};
  }

  Optional<SocialNetworkProfile> CurrentProfile() const override {
    if (!IsLoggedIn()) return {};
    return SocialNetworkProfile{.name = LocalIdentity(kService).Name()};
  }

 private:
  /// Gives the network's error, or nothing.
  Task<std::string> Request(std::string call) {
    const StandIn network(kService);
    network.Record(call);
    if (!co_await network.Answer()) co_return "The network refused the request";
    // The login is checked after the answer, so a call made while logged out is still recorded,
    // and a refusal by the network is reported ahead of the missing login.
    co_return IsLoggedIn() ? "" : "Nobody is logged in";
  }

  bool initialized_ = false;
};

}  // namespace

ISocialNetwork& SocialNetwork() { return Singleton<LocalSocialNetwork>(); }

}  // namespace tresk::sdk
