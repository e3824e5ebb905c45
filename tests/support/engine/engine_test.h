#pragma once

#include "platform/engine/scene/scenes.h"
#include "support/runtime_test.h"

namespace tresk {

/// For tests of components: `Step` runs whole frames, on a 720 x 1280 screen, with a profile in a
/// temporary folder. What is left at the end of the test goes without any callback.
class EngineTest : public RuntimeTest {
 public:
  /// A `T` on a new object of its own. `wire` fills its fields before it wakes.
  template <class T>
  Handle<T> Spawn(const std::function<void(T&)>& wire = {}, Node parent = {}) {
    const auto build = [wire](Node node) {
      T& component = node.Add<T>();
      if (wire) wire(component);
    };
    return Instantiate<T>(build, std::move(parent), "Spawned");
  }

  /// Whether `node` turns over the next `seconds`, which it steps.
  bool Turns(Node node, double seconds) {
    const float was = node.LocalRotation();
    StepSeconds(seconds);
    return node.LocalRotation() != was;
  }

  /// The container of the whole run, for binding stand-ins.
  Container& RootContainer() { return Scenes::Persistent()->GetContainer(); }

 protected:
  void RunFrame(double seconds) override;
};

}  // namespace tresk
