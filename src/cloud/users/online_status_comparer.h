#pragma once

#include "platform/base/ref.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::cloud {

/// Orders players: "Ready", then "Playing", then offline, and the blocked after them all. Any other
/// status ties with every status, so give it only to `List::Sort`, which bears that.
class OnlineStatusComparer {
 public:
  using User = Ref<data::TreskUser>;

  /// By name, guests come last within their status.
  explicit OnlineStatusComparer(bool sortByName) : sortByName_(sortByName) {}

  /// Negative when `x` comes first.
  int Compare(const User& x, const User& y) const;
  bool operator()(const User& x, const User& y) const { return Compare(x, y) < 0; }

 private:
  bool sortByName_;
};

}  // namespace tresk::cloud
