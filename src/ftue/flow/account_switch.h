#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::ftue {

/// When the device signs in to another account whose first run has not begun, the game starts
/// again, so that the newcomer is asked the start's questions and plays its first match.
class FirstRunAccountSwitch : public SharedAsset {
 public:
  void Inject(Container& container) override;

 private:
  void OnLoginLogout();
  Task<> Check();

  std::string lastUserId_;
  bool dataArrived_ = false;
};

}  // namespace tresk::ftue
