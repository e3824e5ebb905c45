#pragma once

#include <functional>

namespace tresk {
class ErrorPtr;
}
namespace tresk::data {
class TreskUser;
}

// What other folders add to the user manager's own steps. Each registers its own from its
// `Install` with `app.Add`, and the manager calls them in that order, where the step says.

namespace tresk::cloud {

class IUserManager;

/// Holds back the shown currency gains while a match starts, until the server's answer is applied.
struct CurrencyGainsHold {
  std::function<void(bool hold)> hold;
};
/// Holds them, or lets them go, through every `CurrencyGainsHold`; nothing without one.
void HoldCurrencyGains(bool hold);

/// After every open-app answer; `first` for the first one of the manager. What subscribes here
/// for the rest of the run takes the manager as its owner.
struct OpenAppDoneHook {
  std::function<void(IUserManager& manager, bool first)> done;
};

/// A social sign-in that failed, before the manager falls back to the guest account.
struct SignInFailedHook {
  std::function<void(const ErrorPtr& error)> failed;
};

/// A change of the player's balance, level or statistics that the server applied, after
/// `OnUserChanged`.
struct UserDeltaHook {
  std::function<void(const data::TreskUser& before, const data::TreskUser& after)> applied;
};

/// A change of the player's own data, before `OnUserDataChanged`.
struct UserDataHook {
  std::function<void(const data::TreskUser& before, const data::TreskUser& after)> changed;
};

}  // namespace tresk::cloud
