#pragma once

#include <string>

#include "platform/base/archive.h"
#include "platform/base/date_time.h"

namespace tresk::data {

/// A counter with a payload, by which the server says that a feature wants attention.
struct QuickNotification {
  struct Data {
    void Fields(Archive& field);

    int count = 0;
    /// Empty, or the date from which it counts.
    std::string scheduled;
    std::string data;
  };

  void Fields(Archive& field);
  int GetNotificationCount(DateTime now) const;

  std::string type;
  Data notification;
};

}  // namespace tresk::data
