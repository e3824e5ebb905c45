#pragma once

#include <functional>

#include "platform/base/ref.h"

namespace tresk {
class Component;
}
namespace tresk::data {
class TreskUser;
}

namespace tresk::social {

/// The statistics come by a push of their own, after the answers that change them. Followed for
/// a component while it is enabled, each push is handed over with the player as she is now and
/// as the push before left her.
class StatisticsPushes {
 public:
  using Heard =
      std::function<void(const Ref<data::TreskUser>& before, const Ref<data::TreskUser>& now)>;

  /// From the owner's `OnEnable`: `start` is what the first push is compared with (null: none).
  void Follow(const Component& owner, Ref<data::TreskUser> start, Heard heard);
  /// From the owner's `OnDisable`.
  void Stop(const Component& owner);

 private:
  void Pushed();

  Heard heard_;
  Ref<data::TreskUser> last_;
};

}  // namespace tresk::social
