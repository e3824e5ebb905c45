/*
 * Answers whether a player's grade allows a club action, from a table with one rule per action: a
 * minimum grade and, for some, a condition on the target member. A check finds the action's rule,
 * asks its condition when a target grade is given, and compares the player's grade with the
 * minimum as numbers. Grades thus serve both as bits that combine into sets and as ranks, so their
 * values must keep both meanings.
 */
#include "clubs/controller/grade_dependent_authorization.h"

#include "clubs/service/clubs_config.h"
#include "data/config/tresk_config.h"

namespace tresk::clubs {
namespace {

using data::TeamGrade;
using Auth = GradeDependentAuthorization;

TeamGrade operator|(TeamGrade one, TeamGrade two) {
  return static_cast<TeamGrade>(static_cast<int>(one) | static_cast<int>(two));
}

std::shared_ptr<IGradeDependentCondition> TargetIs(TeamGrade grades) {
  return std::make_shared<GradeDependentTrueIfOtherIsSpecificGrade>(grades);
}

List<GradeDependentAction> GameRules() {
  const auto belowVice = TeamGrade::Associate | TeamGrade::Affiliate | TeamGrade::Member;
  // Both parts must hold: a target who is already a vice fails the first, whatever room the
  // configuration gives.
  const auto toVice =
      std::make_shared<GradeDependentAggregation>(List<std::shared_ptr<IGradeDependentCondition>>{
          TargetIs(belowVice), std::make_shared<GradeDependentTrueIfViceEnabled>()});
  return {
      {Auth::PromoteToLeader, TeamGrade::Founder, TargetIs(TeamGrade::Vice | belowVice)},
      {Auth::PromoteToVice, TeamGrade::Founder, toVice},
      {Auth::PromoteToAssociate, TeamGrade::Vice,
       TargetIs(TeamGrade::Affiliate | TeamGrade::Member)},
      {Auth::DemoteToAssociate, TeamGrade::Founder, TargetIs(TeamGrade::Vice)},
      {Auth::DemoteToMember, TeamGrade::Vice,
       TargetIs(TeamGrade::Associate | TeamGrade::Affiliate)},
      {Auth::EditMOTD, TeamGrade::Vice, nullptr},
      {Auth::EditTeam, TeamGrade::Vice, nullptr},
      {Auth::OpenTeamSettings, TeamGrade::Vice, nullptr},
      {Auth::PromoteToAffiliate, TeamGrade::Vice, TargetIs(TeamGrade::Member)},
      {Auth::DemoteToAffiliate, TeamGrade::Vice, TargetIs(TeamGrade::Associate)},
      {Auth::SendMedievalWarChat, TeamGrade::Member, nullptr},
      {Auth::EditTeamSettingsEvents, TeamGrade::Vice, nullptr},
      {Auth::EditTeamBulletin, TeamGrade::Vice, nullptr},
      {Auth::MakeMedievalWarDragonChoice, TeamGrade::Vice, nullptr},
  };
}

}  // namespace

bool GradeDependentAggregation::Evaluate(Optional<data::TeamGrade> grade) const {
  // An empty list refuses rather than holding vacuously, and a null entry refuses too.
  return !gradeDependentConditions.IsEmpty() &&
         gradeDependentConditions.All(
             [&](const auto& condition) { return condition && condition->Evaluate(grade); });
}

bool GradeDependentTrueIfOtherIsSpecificGrade::Evaluate(Optional<data::TeamGrade> grade) const {
  if (!grade) return false;
  const int bits = static_cast<int>(*grade), required = static_cast<int>(requiredGrades);
  // A grade of zero has no bits and would pass the test below with any set, so it is settled here.
  if (bits == 0) return required == 0;
  // With a set of 6, a target of 2 passes since 2 & 6 is 2, while 8 fails since 8 & 6 is 0.
  return (bits & required) == bits;
}

bool GradeDependentTrueIfViceEnabled::Evaluate(Optional<data::TeamGrade>) const {
  // Read at each call, so the answer follows the current configuration; having none counts as no
  // room.
  const auto config = data::RemoteConfig()->SyncClubsConfig();
  return config &&
         config->Roles().Any([](const Role& role) { return role.id == "Vice" && role.maxNum > 0; });
}

GradeDependentAuthorizationProvider::GradeDependentAuthorizationProvider() : actions(GameRules()) {}

bool GradeDependentAuthorizationProvider::Evaluate(
    GradeDependentAuthorization authorization, data::TeamGrade playerGrade,
    Optional<data::TeamGrade> targetGradeForCondition) const {
  for (const auto& action : actions) {
    if (action.authorization != authorization) continue;
    // Without a target, PromoteToVice therefore tests the player's grade alone, not the room for
    // vices.
    const bool condition = !action.gradeDependentCondition || !targetGradeForCondition ||
                           action.gradeDependentCondition->Evaluate(targetGradeForCondition);
    return condition && static_cast<int>(playerGrade) >= static_cast<int>(action.minGrade);
  }
  // An action without a rule is refused to every grade.
  return false;
}

}  // namespace tresk::clubs
