/*
 * Turns a club grade into visibility: it picks the grade's icon, and switches nodes on or off by a
 * set of grades or by authorizations. Nothing here watches the grade, so a caller has to run these
 * methods again after it changes. Both authorization components go through AllAllowed, which makes
 * them exact opposites for the same list and grades.
 */
#include "clubs/model/grade_widgets.h"

#include "clubs/model/team_grade.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/graphics/image.h"

namespace tresk::clubs {
namespace {

std::string GradeSprite(data::TeamGrade grade) {
  switch (grade) {
    case data::TeamGrade::Affiliate:
      return "ui/icons/star";
    case data::TeamGrade::Associate:
      return "ui/icons/shield";
    case data::TeamGrade::Vice:
      return "ui/icons/flag";
    case data::TeamGrade::Founder:
      return "ui/icons/crown";
    // The empty name tells ShowGradeIcon to hide the icon.
    default:
      return {};
  }
}

}  // namespace

void ShowGradeIcon(const Handle<Image>& icon, Optional<data::TeamGrade> grade) {
  if (!icon) return;
  const std::string sprite = grade ? GradeSprite(*grade) : std::string();
  const bool shown = !sprite.empty();
  if (shown) icon->SetSprite(sprite);
  // The node is switched only when its state differs, so filling again with a similar grade causes
  // no needless activation.
  if (icon->GetNode().ActiveSelf() != shown) icon->GetNode().SetActive(shown);
}

data::TeamGrade CurrentUserGrade() {
  const auto me = data::CurrentUser();
  return me ? me->Team().Grade() : data::TeamGrade::None;
}

bool AllAllowed(const List<GradeDependentAuthorization>& authorizations,
                data::TeamGrade playerGrade, Optional<data::TeamGrade> target) {
  const auto provider = ServiceLocator::GradeDependentAuthorizationProvider();
  // An empty list passes even without a provider, as the predicate never runs; with one action
  // listed, a missing provider means refusal.
  return authorizations.All([&](GradeDependentAuthorization authorization) {
    return provider && provider->Evaluate(authorization, playerGrade, target);
  });
}

void EnabledForTeamGrade::SetActive(data::TeamGrade currentGrade) {
  // No grade can't be tested as a member of a set, so None is matched by equality: it shows the
  // node when enabledGrades is None and hides it when that is Vice.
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
