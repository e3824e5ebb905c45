#include "club_wars/war_loads.h"

#include <utility>

#include "data/services/notification_hooks.h"
#include "foundation/services/services.h"
#include "platform/base/clock.h"

namespace tresk::club_wars {

WarLoads::Load::Load(WarLoads& loads)
    : loads_(loads), order_(++loads.asked_), pushes_(loads.pushes_) {
  ++loads_.running_;
}

WarLoads::Load::~Load() { --loads_.running_; }

bool WarLoads::Load::Take() {
  if (order_ < loads_.taken_) return false;
  loads_.taken_ = order_;
  loads_.answered_ = pushes_;
  if (loads_.pushes_ != pushes_ && loads_.refresh_) {
    Clock::Post(loads_.owner_, [refresh = loads_.refresh_] { refresh(); });
  }
  return true;
}

void WarLoads::Follow(Owner owner, std::function<bool()> shown, std::function<void()> refresh,
                      std::function<bool()> changes) {
  owner_ = std::move(owner);
  shown_ = std::move(shown);
  refresh_ = std::move(refresh);
  changes_ = std::move(changes);
  hooks_.Cancel();
  if (const auto hooks = Services::GetIfRegistered<data::ITreskNotificationHook>()) {
    hooks_ = hooks->OnNotificationHookUpdated.Subscribe(owner_, [this] { Pushed(); });
  }
}

void WarLoads::Pushed() {
  if (changes_ && !changes_()) return;
  ++pushes_;
  // A load under way is asked again once it has its answer, by whoever asked it; with nothing of
  // the war in sight, it is asked when it is next wanted.
  if (!Running() && shown_ && shown_() && refresh_) refresh_();
}

}  // namespace tresk::club_wars
