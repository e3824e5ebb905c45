/*
 * Turns grades into display text and role names into grades, using a temporary membership record
 * to get a grade's name from `UpdateGrade`.
 */
#include "clubs/model/team_grade.h"

#include "platform/engine/services/localization.h"

namespace tresk::clubs {

std::string TeamGradeExtensions::GetTranslation(data::TeamGrade grade) {
  data::TeamUserData named{.id = "-"};
  named.UpdateGrade(grade);
  return Localization::TextOr("Teams_Grade" + named.grade, named.grade);
}

Optional<data::TeamGrade> TeamGradeExtensions::Parse(const std::string& role) {
  return TryParseEnum<data::TeamGrade>(role);
}

}  // namespace tresk::clubs
