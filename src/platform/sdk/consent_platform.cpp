/*
 * Keeps a single yes or no in the preferences and spreads it over the service ids in the settings
 * whenever consents are asked for. ShowFirstLayer writes the answer, Initialize and GetTcfData
 * read it, and Reset removes it. The object holds no state of its own, so ConsentPlatform can make
 * a new one on each call.
 */
#include "platform/sdk/consent_platform.h"

#include "platform/base/encoding.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/services/settings.h"
#include "platform/sdk/stand_in.h"

namespace tresk::sdk {
namespace {

constexpr std::string_view kGrantedKey = "sdk.consent.granted";

List<ServiceConsent> StoredConsents() {
  const bool granted = Preferences::GetInt(kGrantedKey) != 0;
  // With the setting "a,,b" and a stored 1 this gives a and b, both granted; the empty part is
  // dropped.
  return Split(Settings::Get("consent.services", ""), ',', EmptyParts::Drop)
      .Select([granted](const std::string& id) { return ServiceConsent{id, granted}; });
}

class LocalConsentPlatform final : public RefCounted, public IConsentPlatform {
 public:
  Task<ConsentReadyStatus> Initialize() override {
    if (!co_await StandIn("consent").Answer()) throw Error("The consent platform did not start");
    // Whether the key exists decides, not its value: a player who declined has a stored 0 and is
    // not asked again until Reset deletes the key.
    co_return ConsentReadyStatus{!Preferences::HasKey(kGrantedKey), StoredConsents()};
  }

  Task<List<ServiceConsent>> ShowFirstLayer() override {
    const DialogTexts texts{
        Localization::Text("Consent_Title"), Localization::Text("Consent_Message"),
        Localization::Text("Consent_Accept"), Localization::Text("Consent_Decline")};
    const bool granted = co_await StandIn("consent-banner").Ask(texts);
    Preferences::SetInt(kGrantedKey, granted);
    co_return StoredConsents();
  }

  Task<TcfData> GetTcfData() override {
    Json choices = Json::Object();
    for (const auto& consent : StoredConsents()) choices.Set(consent.templateId, consent.status);
    co_return TcfData{ToBase64Url(choices.ToString())};
  }

  void Reset() override { Preferences::DeleteKey(kGrantedKey); }
};

}  // namespace

Ref<IConsentPlatform> ConsentPlatform() { return MakeRef<LocalConsentPlatform>(); }

}  // namespace tresk::sdk
