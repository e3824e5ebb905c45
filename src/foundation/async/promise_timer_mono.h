#pragma once

#include "platform/base/optional.h"
#include "platform/engine/scene/component.h"

namespace tresk {

class IPromiseTimer;

/// Drives the promise timer with the game time that passes while it runs, frame by frame. The
/// game must have exactly one.
class PromiseTimerMono final : public Component {
 public:
  void Init(Handle<IPromiseTimer> pt) { promiseTimer_ = std::move(pt); }

  void Inject(Container& container) override;
  void Update() override;
  void OnDisable() override { updatedAt_ = {}; }

 private:
  Handle<IPromiseTimer> promiseTimer_;
  /// The game time of the last update; none before the first.
  Optional<double> updatedAt_;
};

}  // namespace tresk
