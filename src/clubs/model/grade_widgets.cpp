#include "clubs/model/grade_widgets.h"

#include "clubs/model/team_grade.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"

namespace tresk::clubs {

data::TeamGrade CurrentUserGrade() {
  const auto me = data::CurrentUser();
  return me ? me->Team().Grade() : data::TeamGrade::None;
}

bool AllAllowed(const List<GradeDependentAuthorization>& authorizations,
                data::TeamGrade playerGrade, Optional<data::TeamGrade> target) {
  const auto provider = ServiceLocator::GradeDependentAuthorizationProvider();
  return authorizations.All([&](GradeDependentAuthorization authorization) {
    return provider && provider->Evaluate(authorization, playerGrade, target);
  });
}

void EnabledForTeamGrade::SetActive(data::TeamGrade currentGrade) {
  const bool active = currentGrade == data::TeamGrade::None
                          ? enabledGrades == data::TeamGrade::None
                          : TeamGradeExtensions::IsSet(enabledGrades, currentGrade);
  GetNode().SetActive(active);
}

void TeamGradeDependendFeaturesFiller::Fill(data::TeamGrade grade) {
  for (const auto& feature : features) {
    if (feature) feature->SetActive(grade);
  }
}

void TeamGradeDependendFeaturesFiller::Fill() { Fill(CurrentUserGrade()); }

void EnabledIfGradeDependentAuthorization::SetActive(
    data::TeamGrade playerGrade, Optional<data::TeamGrade> targetGradeForCondition) {
  GetNode().SetActive(AllAllowed(authorizationNeeded, playerGrade, targetGradeForCondition));
}

void EnabledIfGradeDependentAuthorization::SetActiveForCurrentUser() {
  SetActive(CurrentUserGrade());
}

void DisabledIfGradeDependentAuthorization::SetActive(
    data::TeamGrade playerGrade, Optional<data::TeamGrade> targetGradeForCondition) {
  GetNode().SetActive(!AllAllowed(authorizationNeeded, playerGrade, targetGradeForCondition));
}

}  // namespace tresk::clubs
