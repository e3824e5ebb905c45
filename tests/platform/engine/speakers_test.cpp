#include "platform/engine/audio/speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "support/engine/engine_test.h"

namespace tresk {
namespace {

class Sound : public EngineTest {
 public:
  Sound() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Speakers::Open();
  }
  ~Sound() override {
    Speakers::Close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

TEST_F(Sound, TheMusicIsReadAsItPlaysOnePieceAtATime) {
  const AudioClip music{"app/sounds/music"};
  const Speakers::Voice first = Speakers::Play(music, 1, true);
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_Playing(-1), 0);

  const Speakers::Voice second = Speakers::Play(music, 0.5f, true);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  Speakers::Stop(first);
  EXPECT_TRUE(Mix_PlayingMusic());
  Speakers::SetPaused(second, true);
  EXPECT_TRUE(Mix_PausedMusic());
  Speakers::Stop(second);
  EXPECT_FALSE(Mix_PlayingMusic());

  EXPECT_NE(Speakers::Play({"ui/sounds/tap"}, 1, false), 0u);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_FALSE(Mix_PlayingMusic());
}

// The window opens the device only after its first frame, and the music may be asked for before.
using SoundDevice = EngineTest;

TEST_F(SoundDevice, MusicAskedForBeforeItOpensStartsWhenItDoesAsItWasLastSet) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(Speakers::Play({"ui/sounds/tap"}, 1, false), 0u);
  const Speakers::Voice music = Speakers::Play({"app/sounds/music"}, 1, true);
  ASSERT_NE(music, 0u);
  Speakers::SetVolume(music, 0.5f);
  Speakers::SetPaused(music, true);

  Speakers::Open();
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_TRUE(Mix_PausedMusic());
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  Speakers::Stop(music);
  EXPECT_FALSE(Mix_PlayingMusic());
  Speakers::Close();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SoundCard, AMachineWithoutOneStartsWithoutTheSoundLibrarysLinesOnTheTerminal) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  testing::internal::CaptureStderr();
  Speakers::Open();
  Speakers::Close();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  const std::string written = testing::internal::GetCapturedStderr();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
}

}  // namespace
}  // namespace tresk
