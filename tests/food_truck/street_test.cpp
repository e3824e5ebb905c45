#include <gtest/gtest.h>

#include "food_truck/trucks/street_views.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/scene/template.h"
#include "support/engine/engine_test.h"

namespace tresk::food_truck {
namespace {

using FoodTruckStreet = EngineTest;

// A screen laid out while it is still hidden, as one about to come in is, has its street already
// shrunk to its room and widened to match: what is drawn ahead of the screen is what it shows.
TEST_F(FoodTruckStreet, AHiddenScreenLaidOutFitsItsStreetToItsRoom) {
  const Node screen = Instantiate([](Node) {}, {}, "Screen");
  screen.SetActive(false);
  screen.SetSize({720, 800});
  const Node street =
      Spawn<FoodTruckStreetFit>([](FoodTruckStreetFit& fit) { fit.needed = 1000; }, screen)
          ->GetNode();
  street.Stretch();
  Layout::RebuildNow(screen);
  EXPECT_FLOAT_EQ(street.LocalScale().x, 0.8f);
  EXPECT_FLOAT_EQ(street.Size().x, 900);
  EXPECT_FLOAT_EQ(street.Size().y, 1000);
}

// Its snow shows only in winter: until the screen has woken, it is hidden, so that nothing draws it
// ahead of a screen that may not show it.
TEST_F(FoodTruckStreet, TheSnowIsHiddenUntilTheScreenSaysItIsWinter) {
  const Node screen = Instantiate([](Node) {}, {}, "Screen");
  screen.SetActive(false);
  const Node area = Instantiate([](Node area) { BuildParallaxBackground(area, {}); }, screen);
  const auto& landscape = *area.Get<FoodTruckParallaxBackground>();
  ASSERT_TRUE(landscape.snow);
  EXPECT_FALSE(landscape.snow.ActiveSelf());
}

}  // namespace
}  // namespace tresk::food_truck
