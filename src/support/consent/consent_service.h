#pragma once

#include <string>

#include "foundation/services/service_provider.h"
#include "platform/base/ordered_map.h"
#include "platform/sdk/consent_platform.h"

namespace tresk::support {

/// Whether the player allows each outside service, by its template id.
using Consents = OrderedMap<std::string, bool>;

/// The player's privacy choices. It is found in `Services`.
class IConsentService {
 public:
  virtual ~IConsentService() = default;

  /// Asks the player if need be. Every call has the outcome of the first.
  virtual Task<Consents> Initialize() = 0;
  /// The caller applies the answer.
  virtual Task<Consents> ShowConsentPopup() = 0;
  virtual Task<std::string> GetTcString() = 0;
  virtual void ResetConsent() = 0;
};

/// Passes on what the player has chosen.
class ConsentHelper {
 public:
  /// A map that does not name the advertising network changes nothing.
  static void ApplyConsent(const Consents& consents);

  static const Static<bool> HasAdvConsent;
};

class UsercentricsConsentService final : public RefCounted, public IConsentService {
 public:
  explicit UsercentricsConsentService(Ref<sdk::IConsentPlatform> usercentrics);

  Task<Consents> Initialize() override;
  Task<Consents> ShowConsentPopup() override;
  Task<std::string> GetTcString() override;
  void ResetConsent() override { usercentrics_->Reset(); }
  Task<sdk::TcfData> GetTcfData() { return usercentrics_->GetTcfData(); }

 private:
  Task<> Collect();

  Ref<sdk::IConsentPlatform> usercentrics_;
  TaskCompletionSource<Consents> tcsInit_;
  bool started_ = false;
};

class UsercentricsConsentProvider final : public LazyScriptableService<IConsentService> {
  Ref<IConsentService> CreateInstance() override;
};

}  // namespace tresk::support
