#pragma once

#include <string>

#include "platform/base/ordered_map.h"

namespace tresk::monetization {

// TODO(monetization): register AppsFlyerManager as this service, and add its deep-link events.
/// The install-attribution service: where the player came from, and what they do that it counts.
class IAppsFlyerService {
 public:
  virtual ~IAppsFlyerService() = default;

  virtual std::string LatestAcquisitionChannel() const = 0;
  virtual std::string LatestAcquisitionCampaign() const = 0;
  virtual void SendEvent(const std::string& key,
                         const OrderedMap<std::string, std::string>& data) = 0;
};

}  // namespace tresk::monetization
