#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/base/ordered_map.h"

namespace tresk::sdk {

/// The install-attribution service: it counts the install and chosen events, and says through
/// which channel and campaign the player came. Its stand-in is "attribution": it records every
/// call, and a test or the driver's "attribution" delivers what the service would learn, through
/// the four events, once the service has started.
class IAttribution {
 public:
  virtual ~IAttribution() = default;

  virtual void SetIsDebug(bool debug) = 0;
  virtual void SetCustomerUserId(const std::string& id) = 0;
  virtual void SetOneLinkCustomDomains(const List<std::string>& domains) = 0;
  virtual void InitSdk(const std::string& devKey, const std::string& appId) = 0;
  virtual void WaitForAttUserAuthorization(int seconds) = 0;
  virtual void StartSdk() = 0;
  virtual void SendEvent(const std::string& name,
                         const OrderedMap<std::string, std::string>& values) = 0;
  virtual void UpdateServerUninstallToken(const std::string& token) = 0;
  virtual void Log(const std::string& label, const std::string& text) = 0;

  /// Conversion data after an install, as a JSON object; or why there is none.
  Event<const std::string&> ConversionDataSuccess;
  Event<const std::string&> ConversionDataFail;
  /// Attribution of an app opened by a link, as a JSON object; or why there is none.
  Event<const std::string&> AppOpenAttribution;
  Event<const std::string&> AppOpenAttributionFailure;
};

IAttribution& Attribution();

}  // namespace tresk::sdk
