/*
 * Turns play, pause and pitch calls into calls on `Speakers`, and keeps its own time of when the
 * sound ends. `Play` sets `endsAt_`, which alone answers `IsPlaying`; `Pause` moves the time left
 * into `leftWhenPaused_`, and `Resume` makes it an end time again. `Stop` clears both, and
 * `voice_`.
 */
#include "platform/engine/audio/audio_source.h"

#include <algorithm>

#include "platform/base/clock.h"

namespace tresk {

void AudioSource::Play() {
  // Comes before the checks, so a clip of length 0 or a disabled component still ends the old
  // sound.
  Stop();
  const float length = clip.Length();
  if (length <= 0 || !IsActiveAndEnabled()) return;
  if (music) {
    endsAt_ = std::numeric_limits<double>::infinity();
    voice_ = Speakers::PlayMusic(clip, AudibleVolume());
    return;
  }
  endsAt_ =
      loop ? std::numeric_limits<double>::infinity() : Clock::UnscaledTime() + length / pitch_;
  voice_ = Speakers::Play(clip, AudibleVolume(), loop, pitch_);
}

void AudioSource::PlayOneShot(const AudioClip& sound, float volumeScale) {
  // The voice is not kept, so a later `Stop`, `Pause` or `SetVolume` does not reach this sound.
  if (sound.Length() > 0) Speakers::Play(sound, AudibleVolume() * volumeScale, false);
}

void AudioSource::Stop() {
  Speakers::Stop(std::exchange(voice_, 0));
  endsAt_ = 0;
  leftWhenPaused_.Reset();
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  // An endless sound has infinity left, and so resumes as endless.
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

void AudioSource::SetPitch(float pitch) {
  pitch = std::clamp(pitch, 0.25F, 4.0F);
  if (pitch == pitch_) return;
  const float was = std::exchange(pitch_, pitch);
  if (music || voice_ == 0) return;
  if (loop) return Speakers::SetRate(voice_, pitch_, 0);
  // What is left of the clip plays out at the new rate.
  if (leftWhenPaused_) {
    const double left = *leftWhenPaused_ * was;
    leftWhenPaused_ = left / pitch_;
    Speakers::SetRate(voice_, pitch_, static_cast<float>(clip.Length() - left));
  } else if (IsPlaying()) {
    const double now = Clock::UnscaledTime();
    // Seconds of clip, not of real time: 1.5 s left at pitch 2 are 3 s of clip, which last 3 s at
    // pitch 1.
    const double left = (endsAt_ - now) * was;
    endsAt_ = now + left / pitch_;
    Speakers::SetRate(voice_, pitch_, static_cast<float>(clip.Length() - left));
  }
}

void AudioSource::SetMuted(bool muted) {
  muted_ = muted;
  Speakers::SetVolume(voice_, AudibleVolume());
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

}  // namespace tresk
