#include "platform/engine/audio/speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/static.h"
#include "platform/engine/math/scalar.h"
#include "platform/engine/services/asset_files.h"

namespace tresk {
namespace {

constexpr int kChannels = 32;

struct Mixer {
  struct Channel {
    Speakers::Voice voice = 0;
    bool paused = false;
  };

  Mix_Chunk* Decoded(const AudioClip& clip) {
    const auto [entry, isNew] = chunks.try_emplace(clip.name, nullptr);
    if (!isNew) return entry->second;
    const auto path = AssetFiles::Find(clip.name, ".ogg");
    return entry->second = path ? Mix_LoadWAV(path->c_str()) : nullptr;
  }

  Optional<int> ChannelOf(Speakers::Voice voice) const {
    for (int i = 0; voice != 0 && i < kChannels; ++i) {
      if (channels[i].voice == voice) return i;
    }
    return {};
  }

  void ApplyPause(int channel) const {
    suspended || channels[channel].paused ? Mix_Pause(channel) : Mix_Resume(channel);
  }

  bool open = false;
  bool suspended = false;
  Speakers::Voice lastVoice = 0;
  std::array<Channel, kChannels> channels;
  std::map<std::string, Mix_Chunk*> chunks;
  Event<AudioClip> played;
};

Mixer& TheMixer() { return Singleton<Mixer>(); }

int MixerVolume(float volume) { return RoundToInt(Clamp01(volume) * MIX_MAX_VOLUME); }

}  // namespace

void Speakers::Open() {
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
  for (const auto& [name, chunk] : std::exchange(mixer.chunks, {})) Mix_FreeChunk(chunk);
  mixer.channels = {};
  Mix_CloseAudio();
  Mix_Quit();
}

Speakers::Voice Speakers::Play(const AudioClip& clip, float volume, bool loop) {
  Mixer& mixer = TheMixer();
  if (volume > 0) mixer.played.RaiseGuarded(clip);
  Mix_Chunk* chunk = mixer.open ? mixer.Decoded(clip) : nullptr;
  const int channel = chunk ? Mix_GroupAvailable(-1) : -1;
  if (channel < 0) return 0;
  Mix_Volume(channel, MixerVolume(volume));
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  mixer.channels[channel] = {.voice = ++mixer.lastVoice};
  mixer.ApplyPause(channel);
  return mixer.lastVoice;
}

void Speakers::SetVolume(Voice voice, float volume) {
  if (const auto channel = TheMixer().ChannelOf(voice)) Mix_Volume(*channel, MixerVolume(volume));
}

void Speakers::SetPaused(Voice voice, bool paused) {
  Mixer& mixer = TheMixer();
  const auto channel = mixer.ChannelOf(voice);
  if (!channel) return;
  mixer.channels[*channel].paused = paused;
  mixer.ApplyPause(*channel);
}

void Speakers::Stop(Voice voice) {
  if (const auto channel = TheMixer().ChannelOf(voice)) Mix_HaltChannel(*channel);
}

void Speakers::Suspend(bool suspended) {
  Mixer& mixer = TheMixer();
  mixer.suspended = suspended;
  for (int channel = 0; mixer.open && channel < kChannels; ++channel) mixer.ApplyPause(channel);
}

Event<AudioClip>& Speakers::Played() { return TheMixer().played; }

}  // namespace tresk
