#pragma once

#include "platform/engine/scene/component.h"

namespace tresk {

class IPromiseTimer;

/// Drives the promise timer with each frame's game time. The game must have exactly one.
class PromiseTimerMono final : public Component {
 public:
  void Init(Handle<IPromiseTimer> pt) { promiseTimer_ = std::move(pt); }

  void Inject(Container& container) override;
  void Update() override;

 private:
  Handle<IPromiseTimer> promiseTimer_;
};

}  // namespace tresk
