#pragma once

#include <string>
#include <string_view>

#include "platform/base/date_time.h"
#include "platform/base/list.h"

namespace tresk {
class Archive;
}

namespace tresk::backend {

/// A period as the server writes it. A missing or unreadable bound is the earliest date, so a
/// range with a start and no end is never active.
class DateRange {
 public:
  /// The earliest date for a text that is none.
  static DateTime ParseStringToDate(std::string_view value);

  void Fields(Archive& field);

  DateTime Start() const;
  DateTime End() const;
  /// Both bounds count, and a range without either is always active.
  bool IsActive(DateTime utcNow) const;

  std::string start;
  std::string end;

 private:
  mutable DateTime start_;
  mutable DateTime end_;
};

struct TimeWindowPhase : DateRange {
  void Fields(Archive& field);

  std::string id;
};

struct TimeWindow : DateRange {
  void Fields(Archive& field);

  List<TimeWindowPhase> phases;
};

}  // namespace tresk::backend
