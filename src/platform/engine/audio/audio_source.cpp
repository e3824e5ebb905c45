#include "platform/engine/audio/audio_source.h"

#include "platform/base/clock.h"

namespace tresk {

void AudioSource::Play() {
  Stop();
  const float length = clip.Length();
  if (length <= 0 || !IsActiveAndEnabled()) return;
  endsAt_ = loop ? std::numeric_limits<double>::infinity() : Clock::UnscaledTime() + length;
  voice_ = Speakers::Play(clip, AudibleVolume(), loop);
}

void AudioSource::PlayOneShot(const AudioClip& sound, float volumeScale) {
  if (sound.Length() > 0) Speakers::Play(sound, AudibleVolume() * volumeScale, false);
}

void AudioSource::Stop() {
  Speakers::Stop(std::exchange(voice_, 0));
  endsAt_ = 0;
  leftWhenPaused_.Reset();
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  leftWhenPaused_ = std::exchange(endsAt_, 0) - Clock::UnscaledTime();
  Speakers::SetPaused(voice_, true);
}

void AudioSource::Resume() {
  if (!leftWhenPaused_) return;
  endsAt_ = Clock::UnscaledTime() + *std::exchange(leftWhenPaused_, {});
  Speakers::SetPaused(voice_, false);
}

bool AudioSource::IsPlaying() const { return Clock::UnscaledTime() < endsAt_; }

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  Speakers::SetVolume(voice_, AudibleVolume());
}

void AudioSource::SetMuted(bool muted) {
  muted_ = muted;
  Speakers::SetVolume(voice_, AudibleVolume());
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

}  // namespace tresk
