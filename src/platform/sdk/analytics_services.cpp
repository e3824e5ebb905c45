#include "platform/sdk/analytics_services.h"

#include "platform/base/format.h"
#include "platform/base/static.h"
#include "platform/sdk/stand_in.h"

namespace tresk::sdk {
namespace {

// The reply is asked for on each call and before anything is recorded, so a failing service throws
// and leaves no line. Null parameters add nothing; others follow the call after a space.
void Record(const char* service, std::string call, const Json& parameters = {}) {
  const StandIn standIn(service);
  if (standIn.GetReply() == Reply::Fail) {
    throw InvalidOperationError(Format("The service \"{0}\" is not available", service));
  }
  standIn.Record(parameters.IsNull() ? call : call + " " + parameters.ToString());
}

class LocalMobileAnalytics : public IMobileAnalytics {
 public:
  void LogEvent(const std::string& name, const Json& parameters) override {
    Record(kService, name, parameters);
  }
  void SetUserId(const std::string& userId) override { Record(kService, "SetUserId " + userId); }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    Record(kService, Format("SetUserProperty {0}={1}", name, value));
  }
  void EnableCollection() override { Record(kService, "EnableCollection"); }

 private:
  static constexpr const char* kService = "analytics";
};

class LocalAppEvents : public IAppEvents {
 public:
  void LogAppEvent(const std::string& name, Optional<float> valueToSum,
                   const Json& parameters) override {
    // Tests whether a sum is present, not what it is, so a sum of 0 is still written: "Buy" with
    // 2.5 gives "Buy 2.5", and without a sum just "Buy".
    Record(kService, valueToSum ? Format("{0} {1}", name, *valueToSum) : name, parameters);
  }
  void LogPurchase(float amount, const std::string& currency, const Json& parameters) override {
    Record(kService, Format("Purchase {0} {1}", amount, currency), parameters);
  }

 private:
  static constexpr const char* kService = "app-events";
};

class LocalSessionRecording : public ISessionRecording {
 public:
  void SetUserIdentifier(const std::string& userId) override { Record(kService, "User " + userId); }
  // The key is kept out of the record.
  void SetUp(const std::string& /*projectKey*/) override { Record(kService, "SetUp"); }
  void StartRecording() override { Switch(true); }
  void StopRecording() override { Switch(false); }
  bool IsRecording() const override { return isRecording_; }
  void TrackNavigationEnter(const std::string& name) override { Record(kService, "Enter " + name); }

 private:
  static constexpr const char* kService = "recording";

  // Starting twice records a single "Start". The flag changes only after Record has returned, so
  // when the service throws it keeps its old value and the next call tries again.
  void Switch(bool on) {
    if (on == isRecording_) return;
    Record(kService, on ? "Start" : "Stop");
    isRecording_ = on;
  }

  bool isRecording_ = false;
};

}  // namespace

IMobileAnalytics& MobileAnalytics() { return Singleton<LocalMobileAnalytics>(); }

IAppEvents& AppEvents() { return Singleton<LocalAppEvents>(); }

ISessionRecording& SessionRecording() { return Singleton<LocalSessionRecording>(); }

}  // namespace tresk::sdk
