/*
 * Defines the closed value sets for event fields and registers the names of each, so that a value
 * can be turned into text. The enumerator's spelling is therefore data: renaming one changes the
 * text as well as the code. Each enum is scoped, so equal names such as failed or bribe don't
 * clash.
 */
#pragma once

#include "platform/base/enum_names.h"

// The fields that take one of a fixed set of texts, named after their event and field.
namespace tresk::analytics {

enum class GameplayEndmatch_Outcome { won, lost, draw };
TRESK_ENUM_NAMES(GameplayEndmatch_Outcome, won, lost, draw);

enum class GameplayMatchmaking_Status { succeeded, failed, cancelled };
TRESK_ENUM_NAMES(GameplayMatchmaking_Status, succeeded, failed, cancelled);

// It has the same values as GameplayMatchmaking_Status but is a separate type, so one can't be
// passed for the other.
enum class IapEndpurchase_Status { succeeded, failed, cancelled };
TRESK_ENUM_NAMES(IapEndpurchase_Status, succeeded, failed, cancelled);

enum class LeagueRankupdate_Outcome { promoted, demoted, unchanged };
TRESK_ENUM_NAMES(LeagueRankupdate_Outcome, promoted, demoted, unchanged);

enum class LeagueRankupdate_Reason { score, inactive, dead, booster };
TRESK_ENUM_NAMES(LeagueRankupdate_Reason, score, inactive, dead, booster);

enum class MedievalwarDonate_Reason { repair, bribe };
TRESK_ENUM_NAMES(MedievalwarDonate_Reason, repair, bribe);

enum class MedievalwarDragonchoice_Choice { attack, bribe };
TRESK_ENUM_NAMES(MedievalwarDragonchoice_Choice, attack, bribe);

enum class ProfileAbortdeletion_Step {
  request,
  questionnaire,
  confirmation,
  club_ownership,
  migration_faq,
  privacy_policy
};
TRESK_ENUM_NAMES(ProfileAbortdeletion_Step, request, questionnaire, confirmation, club_ownership,
                 migration_faq, privacy_policy);

// The logout event uses this enum too, through the alias below, so a change here affects both
// events.
enum class ProfileLoginsocial_SocialNetwork {
  gplay,
  gamecenter,
  facebook,
  applesignin,
  quillfenid
};
TRESK_ENUM_NAMES(ProfileLoginsocial_SocialNetwork, gplay, gamecenter, facebook, applesignin,
                 quillfenid);

using ProfileLogoutsocial_SocialNetwork = ProfileLoginsocial_SocialNetwork;

// There is no cancelled value here, unlike in the two status enums.
enum class PuzzlegameEndgame_Outcome { succeeded, failed };
TRESK_ENUM_NAMES(PuzzlegameEndgame_Outcome, succeeded, failed);

}  // namespace tresk::analytics
