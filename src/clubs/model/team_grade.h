#pragma once

#include <string>

#include "data/user/team_user_data.h"

namespace tresk::clubs {

/// The operations on grades that the member lists and the grade switches share. Grades order by
/// their numbers: Founder over Vice over Associate over Affiliate over Member over None.
struct TeamGradeExtensions {
  /// Positive when `grade` is the higher.
  static int CompareTo(data::TeamGrade grade, data::TeamGrade other) {
    return static_cast<int>(grade) - static_cast<int>(other);
  }
  /// Whether every bit of `value` is set in `composite`.
  static bool IsSet(data::TeamGrade composite, data::TeamGrade value) {
    return (static_cast<int>(composite) & static_cast<int>(value)) == static_cast<int>(value);
  }
  /// "Teams_Grade" and the grade's name, translated; the bare name without a translation.
  static std::string GetTranslation(data::TeamGrade grade);
  /// A grade's name as the server's roles are named; "None" reads as none.
  static Optional<data::TeamGrade> Parse(const std::string& role);
};

}  // namespace tresk::clubs
