#pragma once

#include <string>

#include "foundation/values/stat_update.h"
#include "platform/base/list.h"

namespace tresk {

/// The base of the records that remote logs carry.
struct LogObject {
  virtual ~LogObject() = default;

  /// The name of the record's own class.
  std::string DataType() const;
  virtual void Fields(Archive& field);
};

struct GetUserProfileRequestLog : LogObject {
  void Fields(Archive& field) override;

  std::string TargetUserID;
};

struct GetUserProfileResponseLog : GetUserProfileRequestLog {};

struct SessionStartLog : LogObject {
  void Fields(Archive& field) override;

  std::string sessionId;
};

struct UpdateStatsRequestLog : LogObject {
  void Fields(Archive& field) override;

  List<StatUpdate> Stats;
};

struct UpdateStatsResponseLog : LogObject {};

}  // namespace tresk
