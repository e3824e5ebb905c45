/*
 * Decides whether a feature is still closed to a user, by join version first and then by progress.
 */
#include "data/config/records/locked_feature_config.h"

#include "data/user/tresk_user.h"
#include "platform/base/text.h"

namespace tresk::data {

void KorvexLockedFeatureConfig::Fields(Archive& field) {
  field("featureId", featureId);
  field("version", version);
  field("level", level);
}

bool KorvexLockedFeatureConfig::IsLocked(const TreskUser& user) const {
  // Comes first because an early join version opens the feature whatever the user's progress.
  if (user.CompareJoinVersion(version) < 0) return false;
  if (Contains(featureId, "matchNum_")) return user.Statistics().Total.GamePlayed() < level;
  // Reaching the level is enough: with level 5, a user at 4 is locked out and one at 5 is not.
  return user.Level() < level;
}

std::string KorvexLockedFeatureConfig::ToString() const {
  return Format("[LockedFeatureData] featureId: {0}, level:{1}, version: {2}", featureId, level,
                version);
}

}  // namespace tresk::data
