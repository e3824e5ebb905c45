#pragma once

#include "foundation/preferences/persistent_property.h"
#include "foundation/services/located.h"
#include "platform/engine/audio/audio_source.h"

namespace tresk::app {

/// A sound that is ready to be played from its object.
using AudioItem = Handle<AudioSource>;

/// Plays sounds, unless it is switched off.
class AudioController : public Component {
 public:
  /// For a sound that simply runs to its end.
  void Play(const AudioClip& clip, float volume = 1);
  /// Reuses `item` if it is still there.
  void SetAudioItem(const Node& parent, const AudioClip& clip, AudioItem& item, float volume = 1);
  AudioItem PlaySound(const AudioItem& item);
  void StopSound(const AudioItem& item);

 protected:
  virtual bool IsOn() const = 0;
};

/// The sound effects: `ServiceLocator::FxController()->Play({"match/sounds/deal"})`.
class FXController : public AudioController {
 public:
  void Awake() override;

  PersistentProperty<bool> FXEnabled{"FXEnabled", true};

 private:
  bool IsOn() const override { return FXEnabled.Value(); }
};

/// Loops the selected soundtrack while the music is switched on.
class MusicController : public Component {
 public:
  void Awake() override;
  /// An id that names no track is ignored.
  void StopTrack(int id);
  bool MusicMutedInScene() const { return mutedInScene_; }
  void SetMusicMutedInScene(bool muted);
  /// Plays the selected track again from its start, after a screen's own music took its place.
  void Restore();

  PersistentProperty<bool> MusicEnabled{"musicEnabled", false};
  PersistentProperty<int> SelectedTrack{"selectedTrack", 0};
  List<AudioClip> soundtracks = {{"app/sounds/music"}};

 private:
  void Refresh();

  Handle<AudioSource> source_;
  bool mutedInScene_ = false;
};

}  // namespace tresk::app

TRESK_LOCATED(MusicController, app::MusicController)
TRESK_LOCATED(FxController, app::FXController)
