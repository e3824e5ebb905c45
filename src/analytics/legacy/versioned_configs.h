/*
 * Declares three small serializable records and gives names to four BaseConfig forms, two of them
 * around records declared here and two around records from elsewhere.
 */
#pragma once

#include "data/config/records/app_configs.h"
#include "foundation/values/base_config.h"

// The versioned forms in which the previous backend sent these settings. Nothing reads them now.
namespace tresk::analytics {

struct DurableSequentialSenderConfigData {
  void Fields(Archive& field) { field("enabled", enabled); }

  bool enabled = false;
};

struct AppsFlyerConfig {
  void Fields(Archive& field) {
    field("retryTimeout", retryTimeout);
    field("retryAttempts", retryAttempts);
  }

  float retryTimeout = 0;
  int retryAttempts = 0;
};

// Unlike the other two records, it has no BaseConfig form below. The JSON is kept as one string
// and is not parsed here.
struct AppsFlyerConversion {
  void Fields(Archive& field) { field("dataJSON", dataJSON); }

  std::string dataJSON;
};

using RemoteLogConfig = BaseConfig<data::RemoteLogConfigData>;
using RemoteNLogConfig = BaseConfig<RemoteNLogConfigData>;
using DurableSequentialSenderConfig = BaseConfig<DurableSequentialSenderConfigData>;
using AppsFlyerSerializationConfig = BaseConfig<AppsFlyerConfig>;

}  // namespace tresk::analytics
