#pragma once

#include "platform/engine/audio/speakers.h"
#include "platform/engine/scene/component.h"

namespace tresk {

/// Plays a sound or a piece of music, and stops when it is disabled or destroyed. Whether it is
/// playing follows real time, so the answer is the same with a sound device and without.
class AudioSource : public Component {
 public:
  /// These take effect at the next `Play`.
  AudioClip clip;
  /// A sound that loops plays again from its start until it is stopped, beside the music.
  bool loop = false;
  /// The music is read from its file as it plays, and loops; one piece plays at a time, and a new
  /// one takes the place of the last. It plays at its own pitch.
  bool music = false;
  bool playOnEnable = false;

  /// From the start. Does nothing without a clip.
  void Play();
  /// Another sound over whatever is playing; it runs to its end.
  void PlayOneShot(const AudioClip& sound, float volumeScale = 1);
  void Stop();
  void Pause();
  void Resume();
  bool IsPlaying() const;

  float Volume() const { return volume_; }
  void SetVolume(float volume);
  bool Muted() const { return muted_; }
  void SetMuted(bool muted);
  /// The playback rate, from 0.25 to 4: 2 plays twice as fast and an octave higher. A sound that
  /// plays goes on from where it is; one that loops starts its round again.
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);

  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  float AudibleVolume() const { return muted_ ? 0 : volume_; }

  Speakers::Voice voice_ = 0;
  float volume_ = 1;
  float pitch_ = 1;
  bool muted_ = false;
  double endsAt_ = 0;
  Optional<double> leftWhenPaused_;
};

}  // namespace tresk
