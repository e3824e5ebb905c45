/*
 * Strokes a cover with a simulated finger and checks how the scratch sound's direction, pitch and
 * looping follow it. The fixture puts the controller on a 400 by 400 cover and hands it two audio
 * sources before the first frame. The steps of the longer test share one press, so each stroke
 * starts from the direction and speed the last one left.
 */
#include <gtest/gtest.h>

#include "platform/engine/graphics/image.h"
#include "support/engine/touch_test.h"
#include "ui/kit/buttons.h"
#include "ui/scratch/scratch_effects.h"

namespace tresk::ui {
namespace {

class ScratchSound : public TouchTest {
 public:
  void SetUp() override {
    TouchTest::SetUp();
    const Node cover = Box("Cover", {}, {400, 400});
    cover.Add<Image>();
    audio = &cover.Add<ScratchAudioController>();
    for (auto* frame : {&audio->frame1, &audio->frame2}) {
      auto& source = cover.Add<AudioSource>();
      source.clip = AudioClip{"tombola/sounds/scratch"};
      *frame = source;
    }
    Step();
  }

  bool Playing() const { return audio->frame1->IsPlaying() || audio->frame2->IsPlaying(); }

  ScratchAudioController* audio = nullptr;
};

TEST_F(ScratchSound, AStrokeUpPlaysAtItsPitchATurnDownRisesWithTheSpeedAndARestingFingerStops) {
  Press({0, -150});
  Slide({0, 60}, 6);  // slowly up
  EXPECT_EQ(audio->currentDraggingDirection, DragDirection::UP);
  EXPECT_TRUE(Playing());
  EXPECT_FLOAT_EQ(audio->frame1->Pitch(), 1);

  Slide({0, -240}, 3);  // fast down: the turn restarts the rub, higher
  EXPECT_EQ(audio->currentDraggingDirection, DragDirection::DOWN);
  EXPECT_FLOAT_EQ(audio->frame1->Pitch(), 1.07F);
  EXPECT_FLOAT_EQ(audio->frame2->Pitch(), 1.07F);
  EXPECT_TRUE(audio->loopEnabled);

  Slide({0, 4}, 2);
  Slide({0, -4}, 2);  // a slow turn down sits at the lowest pitch
  EXPECT_FLOAT_EQ(audio->frame1->Pitch(), 0.97F);

  // Stillness drops `loopEnabled` first, while a source may still be playing out its clip; silence
  // is therefore awaited separately, for 60 frames at the most.
  for (int frame = 0; frame < 4; ++frame) Step();  // the finger rests on the cover
  EXPECT_FALSE(audio->loopEnabled);
  for (int frame = 0; frame < 60 && Playing(); ++frame) Step();
  EXPECT_FALSE(Playing());

  Slide({40, 0}, 2);  // moving again starts it again
  EXPECT_TRUE(audio->loopEnabled);
  EXPECT_EQ(audio->currentDraggingDirection, DragDirection::RIGHT);
  Release();
  EXPECT_FALSE(audio->loopEnabled);
}

TEST_F(ScratchSound, WithSoundEffectsOffNothingPlays) {
  // Switched off before the press, so the whole stroke runs without sound.
  kit::SetSoundsEnabled(false);
  Press({0, -150});
  Slide({0, 200}, 5);
  EXPECT_FALSE(Playing());
  Release();
}

}  // namespace
}  // namespace tresk::ui
