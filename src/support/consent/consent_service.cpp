/*
 * Asks the consent platform once for the player's choices and gives that one outcome to every
 * caller of Initialize through a shared completion source. The first call starts Collect, which
 * takes the statuses the platform reports or, if consent must still be collected, those from its
 * first layer. ApplyConsent is a separate step for the caller: it records the advertising choice
 * in HasAdvConsent and passes it to the ad mediation.
 */
#include "support/consent/consent_service.h"

#include "platform/base/delay.h"
#include "platform/sdk/ad_mediation.h"

namespace tresk::support {
namespace {

constexpr double kPlatformTimeoutSeconds = 10;
constexpr std::string_view kAdvertisingTemplateId = "9dchbL797";

Consents ToMap(const List<sdk::ServiceConsent>& consents) {
  Consents map;
  for (const auto& consent : consents) map.Set(consent.templateId, consent.status);
  return map;
}

}  // namespace

const Static<bool> ConsentHelper::HasAdvConsent;

void ConsentHelper::ApplyConsent(const Consents& consents) {
  if (!consents.Contains(kAdvertisingTemplateId)) return;
  *HasAdvConsent = consents.GetOr(kAdvertisingTemplateId, *HasAdvConsent);
  sdk::AdMediation().SetConsent(*HasAdvConsent);
}

UsercentricsConsentService::UsercentricsConsentService(Ref<sdk::IConsentPlatform> usercentrics)
    : usercentrics_(std::move(usercentrics)) {
  if (!usercentrics_) throw ArgumentNullError("usercentrics");
}

Task<Consents> UsercentricsConsentService::Initialize() {
  // The exchange sets the flag and yields its old value, so only the first call starts Collect.
  // Later calls share its result, a failure included, without a new try.
  if (!std::exchange(started_, true)) Collect().Forget();
  return tcsInit_.GetTask();
}

Task<> UsercentricsConsentService::Collect() {
  try {
    // The limit covers the platform's start only; the wait for the player's answer below has none.
    const auto status = co_await WithTimeout(usercentrics_->Initialize(),
                                             TimeSpan::FromSeconds(kPlatformTimeoutSeconds));
    Consents consents = ToMap(status.consents);
    if (status.shouldCollectConsent) consents = co_await ShowConsentPopup();
    tcsInit_.TrySetResult(consents);
  } catch (...) {
    // Nobody awaits Collect, so the error has to go through tcsInit_, or the callers of Initialize
    // would wait forever.
    tcsInit_.TrySetError(ErrorPtr::Current());
  }
}

Task<Consents> UsercentricsConsentService::ShowConsentPopup() {
  co_return ToMap(co_await usercentrics_->ShowFirstLayer());
}

Task<std::string> UsercentricsConsentService::GetTcString() {
  co_return (co_await GetTcfData()).tcString;
}

Ref<IConsentService> UsercentricsConsentProvider::CreateInstance() {
  return MakeRef<UsercentricsConsentService>(sdk::ConsentPlatform());
}

}  // namespace tresk::support
