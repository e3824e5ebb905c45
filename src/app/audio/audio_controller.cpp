/*
 * Plays effects and music through audio sources on scene nodes, following the saved switches.
 * Effects ask IsOn at the moment of playing. The music keeps one source, which Awake must have
 * added before the other music methods are called, and Refresh brings it in line with the switch
 * and the selected track.
 */
#include "app/audio/audio_controller.h"

#include "ui/kit/buttons.h"

namespace tresk::app {
namespace {

constexpr float kMusicVolume = 0.5f;

}  // namespace

void AudioController::Play(const AudioClip& clip, float volume) {
  if (IsOn()) GetNode().GetOrAdd<AudioSource>().PlayOneShot(clip, volume);
}

void AudioController::SetAudioItem(const Node& parent, const AudioClip& clip, AudioItem& item,
                                   float volume) {
  // A living item stays on its first parent; a later call changes only its clip and volume.
  if (!item) item = (parent ? parent : GetNode()).Add<AudioSource>();
  item->clip = clip;
  item->SetVolume(volume);
}

AudioItem AudioController::PlaySound(const AudioItem& item) {
  if (item && IsOn()) item->Play();
  return item;
}

void AudioController::StopSound(const AudioItem& item) {
  if (item) item->Stop();
}

void FXController::Awake() {
  FXEnabled.OnValueChanged.Subscribe(this, [this] { kit::SetSoundsEnabled(IsOn()); });
  kit::SetSoundsEnabled(IsOn());
}

void MusicController::Awake() {
  source_ = GetNode().Add<AudioSource>();
  source_->music = true;
  source_->SetVolume(kMusicVolume);
  MusicEnabled.OnValueChanged.Subscribe(this, &MusicController::Refresh);
  SelectedTrack.OnValueChanged.Subscribe(this, &MusicController::Refresh);
  Refresh();
}

void MusicController::StopTrack(int id) {
  // The clip is compared first, so stopping one track cannot silence another that has replaced it.
  if (soundtracks.HasIndex(id) && soundtracks[id] == source_->clip) source_->Stop();
}

void MusicController::SetMusicMutedInScene(bool muted) {
  mutedInScene_ = muted;
  source_->SetMuted(muted);
}

void MusicController::Restore() {
  // Without this stop, Refresh would find the selected track already playing and leave it where it
  // is.
  source_->Stop();
  Refresh();
}

void MusicController::Refresh() {
  if (!MusicEnabled.Value()) return source_->Stop();
  // A saved index outside the list, such as 3 with one soundtrack, falls back to the first track.
  const AudioClip track = soundtracks.At(SelectedTrack.Value()).ValueOr(soundtracks.First());
  if (source_->IsPlaying() && source_->clip == track) return;
  source_->clip = track;
  source_->Play();
}

}  // namespace tresk::app
