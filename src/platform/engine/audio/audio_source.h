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
  bool loop = false;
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

  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  float AudibleVolume() const { return muted_ ? 0 : volume_; }

  Speakers::Voice voice_ = 0;
  float volume_ = 1;
  bool muted_ = false;
  double endsAt_ = 0;
  Optional<double> leftWhenPaused_;
};

}  // namespace tresk
