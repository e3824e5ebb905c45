#pragma once

#include "cloud/legacy/i_local_user_data_manager.h"
#include "foundation/services/located.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::cloud {

/// Keeps the user of the last open-app, so that the next run has one before the server answers. A
/// copy that cannot be read counts as none.
class KorvexLocalUserManager final : public SharedAsset, public ILocalUserDataManager {
 public:
  Ref<data::TreskUser> GetLocalUser() override;
  void SaveToLocal(const Ref<data::TreskUser>& user) override;
  void Synchronized() override;
  bool NeedAWSSynchonize() const override { return false; }
  TemporaryScoreData AWSScores() const override { return {}; }
  Ref<data::TreskUser> GetAwsLocalUser() override;
};

}  // namespace tresk::cloud

TRESK_LOCATED(KorvexLocalUserManager, cloud::KorvexLocalUserManager)
