#pragma once

#include "cloud/context/i_tresk_novrise_user_context.h"
#include "cloud/context/safe_context.h"

namespace tresk::cloud {

/// Owns the user context, and is found in `Services`. Until `OpenApp` has answered, that context
/// holds the user whom the last run saved.
class IKorvexCloudContext : public ISafeContext<ITreskNovriseUserContext> {
 public:
  /// The first exchange of a run, once there is a session. It yields the new user context, whose
  /// `VersionCheck` says whether the start-up may go on.
  virtual Promise<Ref<ITreskNovriseUserContext>> OpenApp(std::string language,
                                                         std::string acquisitionChannel,
                                                         std::string acquisitionChannel2,
                                                         std::string timezone,
                                                         std::string country) = 0;
};

}  // namespace tresk::cloud
