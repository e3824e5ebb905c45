#pragma once

#include <memory>

#include "data/user/team_user_data.h"
#include "foundation/services/located.h"
#include "platform/base/archive.h"
#include "platform/base/ref.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::clubs {

/// The club actions that a grade allows.
enum class GradeDependentAuthorization {
  PromoteToLeader,
  PromoteToVice,
  PromoteToAssociate,
  DemoteToAssociate,
  DemoteToMember,
  EditMOTD,
  EditTeam,
  OpenTeamSettings,
  PromoteToAffiliate,
  DemoteToAffiliate,
  SendMedievalWarChat,
  EditTeamSettingsEvents,
  EditTeamBulletin,
  MakeMedievalWarDragonChoice,
};
TRESK_ENUM_NAMES(GradeDependentAuthorization, PromoteToLeader, PromoteToVice, PromoteToAssociate,
                 DemoteToAssociate, DemoteToMember, EditMOTD, EditTeam, OpenTeamSettings,
                 PromoteToAffiliate, DemoteToAffiliate, SendMedievalWarChat, EditTeamSettingsEvents,
                 EditTeamBulletin, MakeMedievalWarDragonChoice);

/// A condition on the grade of the member an action is done to.
class IGradeDependentCondition {
 public:
  virtual ~IGradeDependentCondition() = default;
  virtual bool Evaluate(Optional<data::TeamGrade> grade) const = 0;
};

/// True when every one of a non-empty list holds.
class GradeDependentAggregation final : public IGradeDependentCondition {
 public:
  explicit GradeDependentAggregation(List<std::shared_ptr<IGradeDependentCondition>> conditions)
      : gradeDependentConditions(std::move(conditions)) {}
  bool Evaluate(Optional<data::TeamGrade> grade) const override;

  List<std::shared_ptr<IGradeDependentCondition>> gradeDependentConditions;
};

/// True for a target of one of the grades; a target without club only when none are named.
class GradeDependentTrueIfOtherIsSpecificGrade final : public IGradeDependentCondition {
 public:
  explicit GradeDependentTrueIfOtherIsSpecificGrade(data::TeamGrade grades)
      : requiredGrades(grades) {}
  bool Evaluate(Optional<data::TeamGrade> grade) const override;

  data::TeamGrade requiredGrades;
};

/// True while the clubs configuration gives the vices room.
class GradeDependentTrueIfViceEnabled final : public IGradeDependentCondition {
 public:
  bool Evaluate(Optional<data::TeamGrade> grade) const override;
};

struct GradeDependentAction {
  GradeDependentAuthorization authorization;
  data::TeamGrade minGrade;
  std::shared_ptr<IGradeDependentCondition> gradeDependentCondition;
};

/// Whether a grade may do a club action, optionally on a member of a given grade. A target's
/// condition is asked only when a target is given.
class GradeDependentAuthorizationProvider : public SharedAsset {
 public:
  /// The game's table of rules.
  GradeDependentAuthorizationProvider();
  explicit GradeDependentAuthorizationProvider(List<GradeDependentAction> rules)
      : actions(std::move(rules)) {}

  bool Evaluate(GradeDependentAuthorization authorization, data::TeamGrade playerGrade,
                Optional<data::TeamGrade> targetGradeForCondition = {}) const;

  List<GradeDependentAction> actions;
};

}  // namespace tresk::clubs

TRESK_LOCATED(GradeDependentAuthorizationProvider, clubs::GradeDependentAuthorizationProvider)
