#pragma once

#include "clubs/controller/grade_dependent_authorization.h"
#include "data/user/team_user_data.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Image;
}

// Pieces of club screens that show or hide themselves by the player's grade.
namespace tresk::clubs {

/// Shown for a player whose grade is among `enabledGrades`; with none named, only without club.
class EnabledForTeamGrade : public Component {
 public:
  void SetActive(data::TeamGrade currentGrade);

  data::TeamGrade enabledGrades = data::TeamGrade::None;
};

class TeamGradeDependendFeaturesFiller : public Component {
 public:
  void Fill(data::TeamGrade grade);
  /// With the player's own grade.
  void Fill();

  List<Handle<EnabledForTeamGrade>> features;
};

/// Shown exactly when every listed action is allowed for the grade; none listed, always.
class EnabledIfGradeDependentAuthorization : public Component {
 public:
  void SetActive(data::TeamGrade playerGrade,
                 Optional<data::TeamGrade> targetGradeForCondition = {});
  void SetActiveForCurrentUser();

  List<GradeDependentAuthorization> authorizationNeeded;
};

/// Shown exactly when not every listed action is allowed.
class DisabledIfGradeDependentAuthorization : public Component {
 public:
  void SetActive(data::TeamGrade playerGrade,
                 Optional<data::TeamGrade> targetGradeForCondition = {});

  List<GradeDependentAuthorization> authorizationNeeded;
};

/// Whether every listed action is allowed.
bool AllAllowed(const List<GradeDependentAuthorization>& authorizations,
                data::TeamGrade playerGrade, Optional<data::TeamGrade> target);
/// Shows the icon of a grade from Affiliate up, and hides it below or without one.
void ShowGradeIcon(const Handle<Image>& icon, Optional<data::TeamGrade> grade);
/// The signed-in player's grade in their club.
data::TeamGrade CurrentUserGrade();

}  // namespace tresk::clubs
