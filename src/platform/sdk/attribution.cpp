#include "platform/sdk/attribution.h"

#include "platform/base/format.h"
#include "platform/base/static.h"
#include "platform/sdk/stand_in.h"

namespace tresk::sdk {
namespace {

class LocalAttribution final : public RefCounted, public IAttribution {
 public:
  void SetIsDebug(bool debug) override { Record(Format("SetIsDebug {0}", debug)); }
  void SetCustomerUserId(const std::string& id) override { Record("SetCustomerUserId " + id); }
  void SetOneLinkCustomDomains(const List<std::string>& domains) override {
    Record("SetOneLinkCustomDomains " + Join(",", domains));
  }
  void InitSdk(const std::string& devKey, const std::string& appId) override {
    Record("InitSdk " + devKey + " " + appId);
  }
  void WaitForAttUserAuthorization(int seconds) override {
    Record(Format("WaitForAttUserAuthorization {0}", seconds));
  }
  void StartSdk() override { Record("StartSdk"); }
  void SendEvent(const std::string& name,
                 const OrderedMap<std::string, std::string>& values) override {
    std::string line = "SendEvent " + name;
    // Pairs follow in the order in which the map yields them: "SendEvent" for "win" with a=1 and
    // b=2 records "SendEvent win a=1 b=2", and an empty map leaves just the name.
    for (const auto& [key, value] : values) line += " " + key + "=" + value;
    Record(line);
  }
  void UpdateServerUninstallToken(const std::string& token) override {
    Record("UpdateServerUninstallToken " + token);
  }
  void Log(const std::string& label, const std::string& text) override {
    Record("Log " + label + " " + text);
  }

 private:
  void Record(std::string call) const { standIn_.Record(std::move(call)); }

  StandIn standIn_{"attribution"};
};

}  // namespace

IAttribution& Attribution() { return Singleton<LocalAttribution>(); }

}  // namespace tresk::sdk
