#pragma once

#include <cstdint>

#include "platform/base/event.h"
#include "platform/engine/audio/audio_clip.h"

namespace tresk {

/// The sound device. Until it is opened, and on a machine without one, every call is silent; the
/// window opens it once its first frame shows. Once nothing has sounded for a few seconds the
/// device rests, closed, and the next sound opens it again before it plays. The game plays through
/// `AudioSource`. Sounds are decoded whole and mixed, each on a channel of its own, looped or once,
/// at any rate. The music is apart: one piece plays at a time, read from its file as it goes, and a
/// new one takes its place. Music asked for before the device opens starts when it does.
class Speakers {
 public:
  /// Names one playing of a clip; 0 is none. It is safe to use after the sound has ended.
  using Voice = std::uint64_t;

  static void Open();
  static void Close();
  /// Open, and closed for now since nothing sounds.
  static bool Resting();

  /// A sound, over whatever plays. At `rate` 2 it plays twice as fast, an octave higher.
  static Voice Play(const AudioClip& clip, float volume, bool loop = false, float rate = 1);
  static Voice PlayMusic(const AudioClip& clip, float volume);
  /// Plays a sound on at another rate, `from` seconds into its clip. The music keeps its own.
  static void SetRate(Voice voice, float rate, float from);
  static void SetVolume(Voice voice, float volume);
  static void SetPaused(Voice voice, bool paused);
  static void Stop(Voice voice);

  /// Holds every sound, while the game is in the background.
  static void Suspend(bool suspended);

  /// Raised for every clip that starts audibly, with or without a device.
  static Event<AudioClip>& Played();
};

}  // namespace tresk
