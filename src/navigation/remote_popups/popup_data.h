#pragma once

#include "platform/base/archive.h"
#include "platform/base/date_time.h"
#include "platform/base/list.h"

namespace tresk::navigation {

/// A part of every day, such as "22:00" to "02:00".
struct TimeInterval {
  void Fields(Archive& field);
  bool Contains(TimeSpan timeOfDay) const;

  std::string from;
  std::string to;
};

/// A range of dates, perhaps narrowed to a time of day and to some days of the week.
struct Interval {
  struct Range {
    DateTime start;
    DateTime end;
  };

  void Fields(Archive& field);
  /// Absent unless both dates can be read, and the first is the earlier.
  Optional<Range> Deconstruct() const;
  bool Contains(DateTime ts) const;

  std::string from;
  std::string to;
  /// Only the first counts.
  List<TimeInterval> time;
  /// "mon" to "sun".
  List<std::string> weekDays;
};

/// A popup that a web service describes.
struct PopupData {
  struct Button {
    void Fields(Archive& field);

    std::string key;
    std::string text;
    int timeout = 0;
    std::string action;
  };

  void Fields(Archive& field);

  std::string name;
  std::string type;
  std::string title;
  std::string text;
  Interval active;
  List<Button> buttons;
};

List<PopupData> Active(const List<PopupData>& popups, DateTime now);

}  // namespace tresk::navigation
