/*
 * Names the values of a user record's small parts for an Archive, and turns stored prizes into
 * objects on request. The string given with a value is its key in the archived data, so renaming
 * one loses the match with records already stored. Prize lists stay as Json until Prizes() hands
 * them to ReadPrizes, anew at each call.
 */
#include "data/user/user_parts.h"

#include "data/prizes/extended_prize.h"
#include "data/services/userdata.h"
#include "foundation/services/services.h"

namespace tresk::data {

void TreskPushLinks::Fields(Archive& field) { field("SNS", SNS); }

void TreskAchievement::Fields(Archive& field) {
  field("id", id);
  field("nameKey", nameKey);
  field("descriptionKey", descriptionKey);
  field("percentage", percentage);
  field("threshold", threshold);
  field("statisticKey", statisticKey);
}

void TreskAchievements::Fields(Archive& field) { field("list", list); }

void KorvexExperimentsData::Fields(Archive& field) {
  field("definition", definition);
  field("variant", variant);
}

void LeagueUserData::Fields(Archive& field) { field("currentLeague", currentLeague); }

int LeagueUserData::CurrentLeague() const {
  // IsCurrentUser is not among the archived fields, so it stays false until other code sets it.
  // Once it is true, the stored currentLeague is ignored.
  if (!IsCurrentUser) return currentLeague;
  return Services::Get<IKorvexUserdata>()->GetDataValue<int>("league");
}

void SuperMission::Fields(Archive& field) {
  field("stars", stars);
  field("isEnabled", isEnabled);
  field("range", range);
  field("prizes", prizes);
  field("prizesV2", prizesV2);
}

List<Ref<IExtendedPrize>> SuperMission::Prizes() const { return ReadPrizes(prizes); }

void SuperMissionV2Prize::Fields(Archive& field) {
  field("chestIdx", chestIdx);
  field("prizes", prizes);
}

List<Ref<IExtendedPrize>> SuperMissionV2Prize::Prizes() const { return ReadPrizes(prizes); }

void UnlockAction::Fields(Archive& field) {
  field("threshold", threshold);
  field("parameter", parameter);
}

}  // namespace tresk::data
