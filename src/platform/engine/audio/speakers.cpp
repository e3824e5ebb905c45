#include "platform/engine/audio/speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdarg>
#include <cstdio>

#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/static.h"
#include "platform/engine/math/scalar.h"
#include "platform/engine/services/asset_files.h"

namespace tresk {
namespace {

constexpr int kChannels = 32;

int MixerVolume(float volume) { return RoundToInt(Clamp01(volume) * MIX_MAX_VOLUME); }

struct Mixer {
  struct Channel {
    Speakers::Voice voice = 0;
    bool paused = false;
  };

  /// A sound that plays once is decoded whole, the first time, and kept.
  Mix_Chunk* Decoded(const AudioClip& clip) {
    const auto [entry, isNew] = chunks.try_emplace(clip.name, nullptr);
    if (!isNew) return entry->second;
    const auto path = AssetFiles::Find(clip.name, ".ogg");
    return entry->second = path ? Mix_LoadWAV(path->c_str()) : nullptr;
  }

  /// One that loops is the music: there is one at a time, read from its file as it plays.
  Speakers::Voice PlayMusic(const AudioClip& clip, float volume) {
    Mix_HaltMusic();
    if (musicClip != clip.name) {
      if (music) Mix_FreeMusic(std::exchange(music, nullptr));
      const auto path = AssetFiles::Find(clip.name, ".ogg");
      music = path ? Mix_LoadMUS(path->c_str()) : nullptr;
      musicClip = clip.name;
    }
    if (!music) return 0;
    Mix_VolumeMusic(MixerVolume(volume));
    Mix_PlayMusic(music, -1);
    musicVoice = ++lastVoice;
    musicPaused = false;
    ApplyMusicPause();
    return musicVoice;
  }

  Optional<int> ChannelOf(Speakers::Voice voice) const {
    for (int i = 0; voice != 0 && i < kChannels; ++i) {
      if (channels[i].voice == voice) return i;
    }
    return {};
  }

  bool IsMusic(Speakers::Voice voice) const { return voice != 0 && voice == musicVoice; }

  void ApplyPause(int channel) const {
    suspended || channels[channel].paused ? Mix_Pause(channel) : Mix_Resume(channel);
  }

  void ApplyMusicPause() const { suspended || musicPaused ? Mix_PauseMusic() : Mix_ResumeMusic(); }

  bool open = false;
  bool suspended = false;
  Speakers::Voice lastVoice = 0;
  std::array<Channel, kChannels> channels;
  std::map<std::string, Mix_Chunk*> chunks;
  Mix_Music* music = nullptr;
  std::string musicClip;
  Speakers::Voice musicVoice = 0;
  bool musicPaused = false;
  Event<AudioClip> played;
};

Mixer& TheMixer() { return Singleton<Mixer>(); }

/// The sound library of Linux writes to the terminal, line by line, why a machine with no sound
/// card has no sound; the game already says that it plays without sound, so its lines go to the
/// debug log.
void LogSoundLibraryLine(const char* /*file*/, int /*line*/, const char* /*function*/,
                         int /*error*/, const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  LogDebug(std::string("Sound library: ") + text);
}

void QuietTheSoundLibrary() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  static void* const library = SDL_LoadObject("libasound.so.2");
  if (!library) return;
  const auto setHandler =
      reinterpret_cast<int (*)(Handler)>(SDL_LoadFunction(library, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&LogSoundLibraryLine);
}

}  // namespace

void Speakers::Open() {
  QuietTheSoundLibrary();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    LogInfo(std::string("Playing without sound: ") + SDL_GetError());
    return;
  }
  Mix_AllocateChannels(kChannels);
  TheMixer().open = true;
}

void Speakers::Close() {
  Mixer& mixer = TheMixer();
  if (!std::exchange(mixer.open, false)) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (const auto& [name, chunk] : std::exchange(mixer.chunks, {})) Mix_FreeChunk(chunk);
  if (mixer.music) Mix_FreeMusic(std::exchange(mixer.music, nullptr));
  mixer.musicClip.clear();
  mixer.musicVoice = 0;
  mixer.channels = {};
  Mix_CloseAudio();
  Mix_Quit();
}

Speakers::Voice Speakers::Play(const AudioClip& clip, float volume, bool loop) {
  Mixer& mixer = TheMixer();
  if (volume > 0) mixer.played.RaiseGuarded(clip);
  if (!mixer.open) return 0;
  if (loop) return mixer.PlayMusic(clip, volume);
  Mix_Chunk* chunk = mixer.Decoded(clip);
  const int channel = chunk ? Mix_GroupAvailable(-1) : -1;
  if (channel < 0) return 0;
  Mix_Volume(channel, MixerVolume(volume));
  Mix_PlayChannel(channel, chunk, 0);
  mixer.channels[channel] = {.voice = ++mixer.lastVoice};
  mixer.ApplyPause(channel);
  return mixer.lastVoice;
}

void Speakers::SetVolume(Voice voice, float volume) {
  if (TheMixer().IsMusic(voice)) return static_cast<void>(Mix_VolumeMusic(MixerVolume(volume)));
  if (const auto channel = TheMixer().ChannelOf(voice)) Mix_Volume(*channel, MixerVolume(volume));
}

void Speakers::SetPaused(Voice voice, bool paused) {
  Mixer& mixer = TheMixer();
  if (mixer.IsMusic(voice)) {
    mixer.musicPaused = paused;
    return mixer.ApplyMusicPause();
  }
  const auto channel = mixer.ChannelOf(voice);
  if (!channel) return;
  mixer.channels[*channel].paused = paused;
  mixer.ApplyPause(*channel);
}

void Speakers::Stop(Voice voice) {
  Mixer& mixer = TheMixer();
  if (mixer.IsMusic(voice)) {
    mixer.musicVoice = 0;
    Mix_HaltMusic();
    return;
  }
  if (const auto channel = mixer.ChannelOf(voice)) Mix_HaltChannel(*channel);
}

void Speakers::Suspend(bool suspended) {
  Mixer& mixer = TheMixer();
  mixer.suspended = suspended;
  if (!mixer.open) return;
  for (int channel = 0; channel < kChannels; ++channel) mixer.ApplyPause(channel);
  if (mixer.musicVoice != 0) mixer.ApplyMusicPause();
}

Event<AudioClip>& Speakers::Played() { return TheMixer().played; }

}  // namespace tresk
