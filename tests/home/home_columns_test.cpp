#include "home/layout/home_columns.h"

#include "platform/base/format.h"
#include "platform/engine/canvas/view.h"
#include "support/engine/canvas_test.h"
#include "ui/kit/kit.h"

namespace tresk::home {
namespace {

/// Home's place under the top bar holding seven events' buttons, between the left column under it
/// and the league's corner beside it, with corners counted from the canvas's top left.
class HomeTopLeft : public CanvasTest {
 protected:
  HomeTopLeft() {
    place = kit::Column(canvas, "TopLeft", {.align = anchor::kTopLeft}).node;
    kit::place::At(place, anchor::kTopLeft, {24, -130});
    const Node events = kit::WrapColumn(place, "Events", kit::kWide).node;
    for (int i = 0; i < 7; ++i) kit::Area(events, Format("Event{0}", i), {130, 185});
    below = kit::Area(canvas, "Below", {100, 100}).node;
    kit::place::At(below, anchor::kTopLeft, {24, -600});
    beside = kit::Area(canvas, "Beside", {100, 100}).node;
    auto& bound = canvas.Add<HomeTopLeftBound>();
    bound.place = place;
    bound.below = below;
    bound.beside = beside;
  }

  void MoveBeside(float x) {
    kit::place::At(beside, anchor::kTopLeft, {x, -130});
    StepSeconds(0.5);
  }

  /// Every button stands in the room between the place's corner, the wall and the floor.
  void ExpectInside() const {
    const Rect room = place.WorldRect();
    for (const Node& button : place.FindDescendant("Events").Children()) {
      const Rect rect = button.WorldRect();
      EXPECT_GE(rect.x, room.x - 0.5f) << button.Name();
      EXPECT_LE(rect.XMax(), beside.WorldRect().x + 0.5f) << button.Name();
      EXPECT_GE(rect.y, below.WorldRect().YMax() - 0.5f) << button.Name();
    }
  }

  Node place, below, beside;
};

// With room for four columns of two, the buttons are not shrunk into two columns of four; they
// shrink where the wall comes closer, and grow back when it goes away again.
TEST_F(HomeTopLeft, TheButtonsTakeTheLargestSizeThatFitsAndGrowBackWithTheRoom) {
  MoveBeside(524);
  const float roomy = place.LocalScale().y;
  EXPECT_NEAR(roomy, 0.79f, 0.02f);
  ExpectInside();
  MoveBeside(324);
  EXPECT_NEAR(place.LocalScale().y, 0.63f, 0.02f);
  ExpectInside();
  MoveBeside(524);
  EXPECT_FLOAT_EQ(place.LocalScale().y, roomy);
  ExpectInside();
  MoveBeside(1000);
  EXPECT_FLOAT_EQ(place.LocalScale().y, 1);
  ExpectInside();
}

// On a wide screen the buttons keep left of the logo too, where they stay a finger wide there
// and keep most of their size; where they would not, they keep their size and stand over it.
TEST_F(HomeTopLeft, TheButtonsKeepClearOfTheLogoWhileTheyStayAFingerWide) {
  const Node logo = kit::Area(canvas, "Logo", {480, 400}).node;
  canvas.Get<HomeTopLeftBound>()->logo = logo;
  MoveBeside(1000);
  const float alone = place.LocalScale().y;
  kit::place::At(logo, anchor::kTopLeft, {340, -140});
  StepSeconds(0.5);
  for (const Node& button : place.FindDescendant("Events").Children()) {
    EXPECT_LE(button.WorldRect().XMax(), logo.WorldRect().x + 0.5f) << button.Name();
    const Rect rect = button.WorldRect();
    EXPECT_GE(std::min(rect.width, rect.height) * View::PixelsPerUnit(), kit::kFingerPixels);
  }
  kit::place::At(logo, anchor::kTopLeft, {150, -140});
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(place.LocalScale().y, alone) << "too narrow beside the logo";
}

TEST(HomeTopLeftFit, TheScaleIsTheBestOfEveryCountOfRows) {
  struct Case {
    Vector2 room;
    Vector2 above;
    int count;
    float scale;
  };
  const Case cases[] = {
      {{484, 454}, {}, 7, 484.f / 604},         // four columns of two
      {{284, 454}, {}, 7, 284.f / 446},         // three of three
      {{2000, 2000}, {}, 7, 1},                 // never larger than its own size
      {{484, 454}, {}, 0, 1},                   // nothing to fit
      {{484, 454}, {600, 80}, 0, 484.f / 600},  // an entry above, too wide alone
      {{484, 454}, {0, 100}, 1, 1},             // one button under another entry
      {{484, 200}, {0, 100}, 1, 200.f / 285},   // which leaves it too little height
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(HomeTopLeftBound::Fit(c.room, c.above, c.count, {130, 185}, 28), c.scale, 0.001f)
        << c.room.x << "x" << c.room.y << " " << c.count;
  }
}

// The right column grows smaller to fit its room, but not below a finger's size.
TEST(HomeRightFit, TheColumnShrinksToItsRoomButStaysAFingerWide) {
  struct Case {
    float room;
    float height;
    float smallest;
    float pixelsPerUnit;
    float scale;
  };
  const Case cases[] = {
      {800, 600, 104, 1, 1},               // room enough
      {480, 600, 104, 1, 0.8f},            // shrunk to the room
      {300, 600, 104, 1, 60.f / 104},      // not below a finger
      {300, 600, 104, 0.625f, 60.f / 65},  // on a small screen
      {300, 600, 104, 0.5f, 1},            // never grown past its own size
      {-20, 600, 104, 1, 1},               // no room: left as it is
      {300, 600, 0, 1, 0.5f},              // nothing to tap
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(HomeRightBound::Fit(c.room, c.height, c.smallest, c.pixelsPerUnit), c.scale, 0.001f)
        << c.room << " " << c.smallest << " " << c.pixelsPerUnit;
  }
}

}  // namespace
}  // namespace tresk::home
