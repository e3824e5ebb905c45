#pragma once

#include <string>

#include "platform/base/list.h"
#include "platform/base/task.h"

namespace tresk::sdk {

struct ServiceConsent {
  std::string templateId;
  bool status = false;
};

struct ConsentReadyStatus {
  bool shouldCollectConsent = false;
  List<ServiceConsent> consents;
};

struct TcfData {
  std::string tcString;
};

/// Keeps the player's privacy choices, and has a banner that asks for them. Its stand-ins are
/// "consent" for the start and "consent-banner", and its services the setting "consent.services".
class IConsentPlatform {
 public:
  virtual ~IConsentPlatform() = default;

  virtual Task<ConsentReadyStatus> Initialize() = 0;
  /// Ends when the banner is dismissed.
  virtual Task<List<ServiceConsent>> ShowFirstLayer() = 0;
  virtual Task<TcfData> GetTcfData() = 0;
  virtual void Reset() = 0;
};

Ref<IConsentPlatform> ConsentPlatform();

}  // namespace tresk::sdk
