/*
 * Drives Speakers and AudioSource on SDL's dummy audio driver and asks SDL_mixer directly what
 * came of it. The Sound fixture opens the speakers before its tests and closes them afterwards;
 * the tests outside it do so themselves, because what happens around the opening is what they
 * check. The mixer is shared by the whole process, so a device left open would carry over into the
 * next test. The game clock is stepped by hand, while the mixer plays by the real one, so the
 * tests stop sounds themselves instead of waiting for them to run out.
 */
#include "platform/engine/audio/speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/engine/audio/audio_source.h"

#include "support/engine/engine_test.h"

namespace tresk {
namespace {

class Sound : public EngineTest {
 public:
  Sound() {
    // SDL reads the driver's name when its audio starts, so this has to come before Open.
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
  const Speakers::Voice first = Speakers::PlayMusic(music, 1);
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(Mix_PlayingMusic());
  // Given -1, Mix_Playing counts the busy channels: zero shows that the music takes none of them.
  EXPECT_EQ(Mix_Playing(-1), 0);

  const Speakers::Voice second = Speakers::PlayMusic(music, 0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  // The second piece has replaced the first, whose voice is now stale: stopping it must not
  // silence the piece that plays.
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

/// The length in bytes of what each busy channel plays, in the channels' order.
std::vector<Uint32> Playing() {
  std::vector<Uint32> lengths;
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    // An idle channel may still name the chunk it played last, so only a busy one is asked.
    if (Mix_Playing(channel)) lengths.push_back(Mix_GetChunk(channel)->alen);
  }
  return lengths;
}

TEST_F(Sound, ASoundLoopsBesideTheMusicAndPlaysAtAnyRate) {
  const AudioClip rub{"tombola/sounds/scratch"};
  Speakers::PlayMusic({"app/sounds/music"}, 1);
  const Speakers::Voice loop = Speakers::Play(rub, 1, true);
  ASSERT_NE(loop, 0u);
  EXPECT_TRUE(Mix_PlayingMusic()) << "a looping sound leaves the music alone";
  ASSERT_EQ(Playing().size(), 1u);
  const Uint32 whole = Playing()[0];

  ASSERT_NE(Speakers::Play(rub, 1, false, 2), 0u);
  ASSERT_EQ(Playing().size(), 2u);
  // A rate changes how much data is played: at rate 2 a chunk of 40000 bytes becomes about 20000.
  // The 8 bytes leave room for rounding.
  EXPECT_NEAR(Playing()[1], whole / 2, 8) << "twice as fast, half as long";

  Speakers::SetRate(loop, 0.5F, 0);
  ASSERT_EQ(Playing().size(), 2u);
  EXPECT_NEAR(Playing()[0], whole * 2, 8);
  // Restarted at normal rate from the middle, the loop's channel holds just the rest: about 20000
  // of 40000 bytes, give or take 4000.
  Speakers::SetRate(loop, 1, 0.5F * rub.Length());
  EXPECT_NEAR(Playing()[0], whole / 2, whole / 10) << "from about half way through";
  Speakers::Stop(loop);
  EXPECT_EQ(Playing().size(), 1u);
  EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(Sound, ASourceAtAnotherPitchEndsSoonerOrLaterFromWhereItIs) {
  auto& source = *Spawn<AudioSource>(
      [](AudioSource& sound) { sound.clip = AudioClip{"tombola/sounds/scratch"}; });
  const float length = source.clip.Length();
  ASSERT_GT(length, 0.2F);
  const auto playFor = [&](float seconds) {
    // Counts whole frames, so it may run about a sixtieth of a second over, well inside the
    // margins of 0.05 s and more used below.
    for (float played = 0; played < seconds; played += 1.0F / 60) Step();
  };
  source.SetPitch(2);
  source.Play();
  // At pitch 2 a clip of 1 s lasts 0.5 s: it still plays at 0.45 s and has ended by 0.55 s.
  playFor(length / 2 - 0.05F);
  EXPECT_TRUE(source.IsPlaying());
  playFor(0.1F);
  EXPECT_FALSE(source.IsPlaying());

  source.SetPitch(1);
  source.Play();
  playFor(length / 2);
  source.SetPitch(0.5F);  // the half that is left now takes as long as the whole
  // With a clip of 1 s, the remaining 0.5 s takes 1 s at half pitch: it still plays after 0.9 s
  // and has ended by 1.1 s.
  playFor(length - 0.1F);
  EXPECT_TRUE(source.IsPlaying());
  playFor(0.2F);
  EXPECT_FALSE(source.IsPlaying());
}

/// Whether the mixer has a device open now.
bool DeviceOpen() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Mix_QuerySpec returns how many times the device was opened, and zero when it is closed.
  return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

// Once nothing has sounded for a few seconds the device closes, which ends the sound library's
// thread; the next sound opens it again and plays at once. What plays on without end keeps it.
TEST_F(Sound, TheDeviceRestsWhileNothingSoundsAndOpensAgainForTheNextSound) {
  const AudioClip tap{"ui/sounds/tap"};
  Speakers::Stop(Speakers::Play(tap, 1));
  StepSeconds(4);
  Speakers::Stop(Speakers::Play(tap, 1));
  // The second tap starts the count again: 4 s after it the device is still open, 6 s after it
  // closed.
  StepSeconds(4);
  EXPECT_TRUE(DeviceOpen()) << "a run of taps keeps it";
  StepSeconds(2);
  EXPECT_TRUE(Speakers::Resting());
  EXPECT_FALSE(DeviceOpen());

  const Speakers::Voice first = Speakers::Play(tap, 1);
  ASSERT_NE(first, 0u) << "the first sound after a rest";
  EXPECT_TRUE(DeviceOpen());
  EXPECT_EQ(Mix_Playing(-1), 1) << "plays at once";
  // The dummy device plays by the real clock, which the test's steps outrun.
  Speakers::Stop(first);

  const struct {
    const char* what;
    std::function<Speakers::Voice()> start;
  } lasting[] = {
      {"a loop", [] { return Speakers::Play({"tombola/sounds/scratch"}, 1, true); }},
      {"a paused sound",
       [] {
         const Speakers::Voice voice = Speakers::Play({"tombola/sounds/scratch"}, 1);
         Speakers::SetPaused(voice, true);
         return voice;
       }},
      {"the music", [] { return Speakers::PlayMusic({"app/sounds/music"}, 1); }},
  };
  for (const auto& sound : lasting) {
    SCOPED_TRACE(sound.what);
    // Lets the device close after the round before, so that each start has to open it again.
    StepSeconds(10);
    ASSERT_TRUE(Speakers::Resting());
    const Speakers::Voice voice = sound.start();
    ASSERT_NE(voice, 0u);
    StepSeconds(30);
    EXPECT_TRUE(DeviceOpen());
    Speakers::Stop(voice);
    StepSeconds(6);
    EXPECT_FALSE(DeviceOpen()) << "once it stops";
  }
  EXPECT_NE(Speakers::PlayMusic({"app/sounds/music"}, 1), 0u);
  EXPECT_TRUE(Mix_PlayingMusic()) << "the music too opens it again";
}

// The window opens the device only after its first frame, and the music may be asked for before.
using SoundDevice = EngineTest;

TEST_F(SoundDevice, MusicAskedForBeforeItOpensStartsWhenItDoesAsItWasLastSet) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A sound asked for too early is dropped and gets voice 0, while the music is remembered and
  // gets a real voice, which takes settings before anything plays.
  EXPECT_EQ(Speakers::Play({"ui/sounds/tap"}, 1, false), 0u);
  const Speakers::Voice music = Speakers::PlayMusic({"app/sounds/music"}, 1);
  ASSERT_NE(music, 0u);
  Speakers::SetVolume(music, 0.5f);
  Speakers::SetPaused(music, true);

  Speakers::Open();
  // The mixer counts paused music as playing, so both this and the next check hold.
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
  // Later tests in the same process must not reach for a real sound card.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
}

}  // namespace
}  // namespace tresk
