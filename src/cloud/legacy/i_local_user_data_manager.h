#pragma once

#include "cloud/legacy/temporary_score_data.h"
#include "platform/base/ref.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::cloud {

/// Keeps a copy of the player's record on the device, beside what the older edition left there.
class ILocalUserDataManager {
 public:
  virtual ~ILocalUserDataManager() = default;

  /// An empty record when nothing is stored.
  virtual Ref<data::TreskUser> GetLocalUser() = 0;
  virtual void SaveToLocal(const Ref<data::TreskUser>& user) = 0;
  /// Forgets the older edition's user id.
  virtual void Synchronized() = 0;
  virtual bool NeedAWSSynchonize() const = 0;
  virtual TemporaryScoreData AWSScores() const = 0;
  virtual Ref<data::TreskUser> GetAwsLocalUser() = 0;
};

}  // namespace tresk::cloud
