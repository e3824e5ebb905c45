#include <gtest/gtest.h>

#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/texture.h"
#include "support/engine/touch_test.h"
#include "ui/scratch/scratch.h"

namespace tresk::ui {
namespace {

class ScratchSurface : public TouchTest {
 public:
  void SetUp() override {
    TouchTest::SetUp();
    cover = Box("Cover", {}, {200, 100});
    cover.Add<Image>();
    scratch = &cover.Add<Scratch>();
    scratch->fingerSize = 12;
    scratch->ScratchStart.Subscribe(kNoOwner, [this](Scratch&) { ++starts; });
    scratch->ScratchDone.Subscribe(kNoOwner, [this](Scratch&) { ++dones; });
    Step();
  }

  /// Rubs the rows of the cover from its top, `rows` strokes each lifted at the end.
  void Rub(int rows) {
    for (int row = 0; row < rows; ++row) {
      const float y = 45 - 20.0F * static_cast<float>(row);
      Press({-95, y});
      Slide({195, 0});
      Release();
    }
  }

  Node cover;
  Scratch* scratch = nullptr;
  int starts = 0;
  int dones = 0;
};

TEST_F(ScratchSurface, UncoveredItTakesNoStrokeThenEightyPercentLiftedCompletesOnce) {
  Rub(1);
  EXPECT_EQ(starts, 1) << "the start is told even so";
  EXPECT_FLOAT_EQ(scratch->CalculateProgress(), 0);

  scratch->Hide();
  Rub(3);
  EXPECT_GT(scratch->CalculateProgress(), 0.5F);
  EXPECT_LT(scratch->CalculateProgress(), 0.8F);
  EXPECT_EQ(dones, 0);
  Rub(5);
  EXPECT_GE(scratch->CalculateProgress(), 0.8F);
  EXPECT_EQ(dones, 1);
  EXPECT_TRUE(scratch->Done());
  Rub(2);
  EXPECT_EQ(dones, 1) << "a done card takes no more strokes";

  scratch->Hide();
  EXPECT_FLOAT_EQ(scratch->CalculateProgress(), 0);
  EXPECT_FALSE(scratch->Done());
}

// A rub so quick that its moves all come in the frame of its press, as on a slow frame: the finger
// clears from where it pressed to where it is, not only where the drag began.
TEST_F(ScratchSurface, AStrokeWhoseMovesComeInTheFrameOfItsPressClearsFromThePress) {
  scratch->Hide();
  Input::PressPointer(View::WorldToScreen(Vector2{-95, 0}));
  for (const float x : {-50.0F, 0.0F, 50.0F, 95.0F})
    Input::MovePointer(View::WorldToScreen(Vector2{x, 0}));
  Step();
  Input::ReleasePointer(View::WorldToScreen(Vector2{95, 0}));
  Step();
  EXPECT_GT(scratch->CalculateProgress(), 0.15F) << "a band across the cover, not one disc";
}

// The moves of one frame come as its last: a rub out and back within it, as a fast finger's on a
// slow frame, went nowhere, and cleared nothing. It clears the way it went, both ways and all the
// way, and starting on the frame around the cover (a `ScratchReach`) still reaches the silver.
TEST_F(ScratchSurface, ARubOutAndBackInOneFrameClearsItsWayAndOneFromTheFrameReachesTheCover) {
  const auto rubInOneFrame = [&](std::initializer_list<Vector2> way) {
    const auto at = [](Vector2 point) { return View::WorldToScreen(point); };
    Input::PressPointer(at(*way.begin()));
    for (auto point = way.begin() + 1; point != way.end(); ++point) Input::MovePointer(at(*point));
    Step();
    Input::ReleasePointer(at(*(way.end() - 1)));
    Step();
  };
  scratch->Hide();
  rubInOneFrame({{-90, 30}, {90, 30}, {-88, 30}});
  const float once = scratch->CalculateProgress();
  EXPECT_GT(once, 0.15F) << "a band across the cover";
  rubInOneFrame({{-90, -30}, {90, -30}, {90, -10}, {-88, -10}});
  EXPECT_GT(scratch->CalculateProgress(), once + 0.2F) << "two bands, its turn kept";

  const Node frame = Box("Frame", {}, {280, 180});
  frame.Add<Image>();
  frame.SetSiblingIndex(0);
  frame.Add<ScratchReach>().covers = {*scratch};
  scratch->Hide();
  Step();
  Press({-130, 0});
  Slide({260, 0});
  Release();
  EXPECT_GT(scratch->CalculateProgress(), 0.15F) << "from the frame on into the silver";
}

// A popup covers its card as it opens, before the card has started: the start made it anew, white.
TEST_F(ScratchSurface, ACoverHiddenBeforeItStartedIsSilverOnceStarted) {
  const Node early = Box("Early", {0, 200}, {100, 60});
  early.Add<Image>();
  auto& card = early.Add<Scratch>();
  card.Hide();
  Step();
  const auto texture = early.Get<Image>()->GetSprite().As<Texture>();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 100);
  EXPECT_NE(texture->GetPixel(50, 30), Color::White());
  EXPECT_TRUE(card.Covered());
}

TEST_F(ScratchSurface, ScratchAllSweepsTheCoverUnderThePointerAndCompletes) {
  scratch->Hide();
  const Node pointer = canvas.AddChild("Pointer");
  pointer.SetActive(false);
  scratch->ScratchAll(pointer, 1);
  scratch->ScratchAll(pointer, 1);  // a second press during the sweep starts nothing
  Step();
  EXPECT_TRUE(pointer.ActiveInHierarchy());
  EXPECT_GT(scratch->CalculateProgress(), 0);
  for (int frame = 0; frame < 200 && dones == 0; ++frame) Step();
  EXPECT_EQ(dones, 1);
  EXPECT_GE(scratch->CalculateProgress(), 0.8F);
  EXPECT_FALSE(pointer.ActiveInHierarchy());
  // Told as the rest of the cover starts to go, as a lifted finger's is: what the card holds over
  // it goes along with the cover, not after it.
  EXPECT_GT(cover.Get<Image>()->FillAmount(), 0.5F);
  for (int frame = 0; frame < 40; ++frame) Step();
  EXPECT_EQ(dones, 1);
  EXPECT_FLOAT_EQ(cover.Get<Image>()->FillAmount(), 0);
}

}  // namespace
}  // namespace tresk::ui
