#pragma once

#include <functional>

namespace tresk::cloud {

/// How the user manager holds back the shown currency gains while a match starts, until the
/// server's answer is applied: the folder that shows them registers one from its `Install`,
/// `app.Add(CurrencyGainsHold{...})`.
struct CurrencyGainsHold {
  std::function<void(bool hold)> hold;
};

}  // namespace tresk::cloud
