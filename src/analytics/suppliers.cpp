/*
 * Looks up the analytics configuration and derives the device id for the reports.
 */
#include "analytics/suppliers.h"

#include "data/config/records/analytics_config.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/services.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/engine/services/device.h"

namespace tresk::analytics {

Ref<data::AnalyticsConfig> CurrentConfig() {
  // Without a configuration service the result is null, so callers must check it.
  const auto configs = Services::GetIfExists<data::ITreskKorvexConfig>();
  return configs ? configs->SyncAnalyticsConfig() : nullptr;
}

std::string ReportedDeviceId() {
  // The first 16 of the digest's 32 bytes become 32 hex characters. Another text or length would
  // make known devices look new.
  return ToHex(HmacSha256(Device::UniqueId(), "analytics").substr(0, 16));
}

}  // namespace tresk::analytics
