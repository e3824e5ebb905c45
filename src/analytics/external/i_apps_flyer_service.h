#pragma once

#include <string>

#include "platform/base/enum_names.h"
#include "platform/base/event.h"
#include "platform/base/json.h"
#include "platform/base/ordered_map.h"

namespace tresk::analytics {

/// Whether attribution data is about an app opened by a link, or about an install.
enum class DeepLinkType { Direct = 0, Deferred = 1 };
TRESK_ENUM_NAMES(DeepLinkType, Direct, Deferred);

/// The install-attribution service: where the player came from, and what they do that it counts.
class IAppsFlyerService {
 public:
  virtual ~IAppsFlyerService() = default;

  virtual std::string LatestAcquisitionChannel() const = 0;
  virtual std::string LatestAcquisitionCampaign() const = 0;
  virtual void SendEvent(const std::string& key,
                         const OrderedMap<std::string, std::string>& data) = 0;

  /// Attribution data arrived, or failed to.
  Event<DeepLinkType, const OrderedMap<std::string, Json>&> OnDeepLinkSuccess;
  Event<DeepLinkType, const std::string&> OnDeepLinkFailure;
};

}  // namespace tresk::analytics
