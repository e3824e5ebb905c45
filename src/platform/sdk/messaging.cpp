#include "platform/sdk/messaging.h"

#include "platform/base/guid.h"
#include "platform/base/static.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/services/settings.h"
#include "platform/sdk/stand_in.h"

namespace tresk::sdk {
namespace {

constexpr std::string_view kTokenKey = "sdk.messaging.token";

class LocalMessaging final : public RefCounted, public IMessaging {
 public:
  Task<DependencyStatus> CheckAndFixDependencies() override {
    co_return co_await standIn_.Answer() ? DependencyStatus::Available
                                         : DependencyStatus::Unavailable;
  }
  void RequestToken() override { DeliverToken().Forget(); }
  void Subscribe(const std::string& topic) override { standIn_.Record("Subscribe " + topic); }
  void Unsubscribe(const std::string& topic) override { standIn_.Record("Unsubscribe " + topic); }
  std::string GetIntentJson() override { return Settings::Get("messaging.launchIntent", ""); }

 private:
  Task<> DeliverToken() {
    // A scripted failure raises no event, so whoever asked for the token hears nothing.
    if (!co_await standIn_.Answer()) co_return;
    // The token is made on the first successful request and kept in the preferences, so later
    // requests and runs raise the same one.
    if (!Preferences::HasKey(kTokenKey)) {
      Preferences::SetString(kTokenKey, Guid::NewGuid().ToString());
    }
    TokenReceived.Raise(Preferences::GetString(kTokenKey));
  }

  StandIn standIn_{"messaging"};
};

}  // namespace

IMessaging& Messaging() { return Singleton<LocalMessaging>(); }

}  // namespace tresk::sdk
