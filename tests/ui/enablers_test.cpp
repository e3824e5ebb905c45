/*
 * Spawns EnableForVersion with bounds built around the running version and checks whether its
 * object ends up active.
 */
#include "ui/conditions/enablers.h"

#include "platform/engine/application/application.h"
#include "support/engine/engine_test.h"

namespace tresk::ui {
namespace {

using VersionEnablers = EngineTest;

TEST_F(VersionEnablers, BothVersionBoundsAreIncluded) {
  const std::string now(Application::Version());
  const Node object = Node::Create("Object");
  // The cases share one object and alternate in outcome, so each has to undo what the one before
  // it left.
  const std::tuple<std::string, std::string, bool> cases[] = {
      {"", "", true}, {now + ".1", "", false}, {now, now + ".0", true}, {"", "0.0.1", false}};
  for (const auto& [min, max, expected] : cases) {
    Spawn<EnableForVersion>([&](EnableForVersion& one) {
      one.minVersion = min;
      one.maxVersion = max;
      one.gameObjectsToEnable = {Node(), object};
    });
    EXPECT_EQ(object.ActiveSelf(), expected) << min << " to " << max;
  }
}

}  // namespace
}  // namespace tresk::ui
