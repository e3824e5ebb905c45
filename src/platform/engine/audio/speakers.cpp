#include "platform/engine/audio/speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/shared_library.h"
#include "platform/base/static.h"
#include "platform/engine/math/scalar.h"
#include "platform/engine/services/asset_files.h"

namespace tresk {
namespace {

constexpr int kChannels = 32;
/// How long the device stays open once nothing sounds: a run of taps keeps it, a still screen
/// lets it rest.
constexpr double kQuietSeconds = 5;

/// The mixer, opened with the speakers rather than linked to the game: it brings the decoders of
/// every kind of sound and music, a score of libraries that the first window has no use for.
struct MixerLibrary {
  MixerLibrary() {
    const SharedLibrary library("libSDL2_mixer-2.0.so.0");
    complete =
        library.Bind(OpenAudio, "Mix_OpenAudio") && library.Bind(CloseAudio, "Mix_CloseAudio") &&
        library.Bind(Quit, "Mix_Quit") && library.Bind(AllocateChannels, "Mix_AllocateChannels") &&
        library.Bind(LoadWAV_RW, "Mix_LoadWAV_RW") && library.Bind(FreeChunk, "Mix_FreeChunk") &&
        library.Bind(GroupAvailable, "Mix_GroupAvailable") &&
        library.Bind(PlayChannelTimed, "Mix_PlayChannelTimed") &&
        library.Bind(QuerySpec, "Mix_QuerySpec") && library.Bind(Volume, "Mix_Volume") &&
        library.Bind(Pause, "Mix_Pause") && library.Bind(Resume, "Mix_Resume") &&
        library.Bind(HaltChannel, "Mix_HaltChannel") && library.Bind(Playing, "Mix_Playing") &&
        library.Bind(LoadMUS, "Mix_LoadMUS") && library.Bind(FreeMusic, "Mix_FreeMusic") &&
        library.Bind(PlayMusic, "Mix_PlayMusic") && library.Bind(VolumeMusic, "Mix_VolumeMusic") &&
        library.Bind(PauseMusic, "Mix_PauseMusic") &&
        library.Bind(ResumeMusic, "Mix_ResumeMusic") && library.Bind(HaltMusic, "Mix_HaltMusic");
  }

  bool complete = false;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
};

/// Only once the speakers open: until then no call reaches the mixer.
const MixerLibrary& Mix() { return Singleton<MixerLibrary>(); }

int MixerVolume(float volume) { return RoundToInt(Clamp01(volume) * MIX_MAX_VOLUME); }

/// Rates are kept to the hundredth, so that a sound is resampled for only so many of them.
int RateKey(float rate) { return RoundToInt(std::clamp(rate, 0.25F, 4.0F) * 100); }

/// The decoded samples played `rate` times as fast, by linear interpolation between neighbours.
std::vector<Sint16> Resampled(const Mix_Chunk& chunk, int rateKey, int channels) {
  const auto inFrames = chunk.alen / (sizeof(Sint16) * static_cast<unsigned>(channels));
  if (inFrames == 0) return {};
  const auto sample = [&](std::size_t index) {
    Sint16 value = 0;
    std::memcpy(&value, chunk.abuf + index * sizeof value, sizeof value);
    return static_cast<float>(value);
  };
  const double rate = rateKey / 100.0;
  const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / rate);
  std::vector<Sint16> out(outFrames * static_cast<std::size_t>(channels));
  for (std::size_t frame = 0; frame < outFrames; ++frame) {
    const double at = static_cast<double>(frame) * rate;
    const auto before = std::min(static_cast<std::size_t>(at), inFrames - 1);
    const auto after = std::min(before + 1, inFrames - 1);
    const auto t = static_cast<float>(at - static_cast<double>(before));
    for (int c = 0; c < channels; ++c) {
      const float value =
          sample(before * channels + c) * (1 - t) + sample(after * channels + c) * t;
      out[frame * channels + c] = static_cast<Sint16>(std::clamp(value, -32768.0F, 32767.0F));
    }
  }
  return out;
}

struct Mixer {
  struct Channel {
    Speakers::Voice voice = 0;
    bool paused = false;
    bool loop = false;
    std::string clip;
    /// What the channel plays: a view into a decoded or resampled sound, from where it started.
    Mix_Chunk view{};
  };

  /// A sound that plays once is decoded whole, the first time, and kept.
  Mix_Chunk* Decoded(const AudioClip& clip) {
    const auto [entry, isNew] = chunks.try_emplace(clip.name, nullptr);
    if (!isNew) return entry->second;
    const auto path = AssetFiles::Find(clip.name, ".ogg");
    return entry->second =
               path ? Mix().LoadWAV_RW(SDL_RWFromFile(path->c_str(), "rb"), 1) : nullptr;
  }

  /// The sound at `rate`; at any other rate than 1, made from the decoded one once and kept.
  /// Only the mixer's own sample format is resampled: in another, every sound plays at 1.
  Optional<Mix_Chunk> AtRate(const AudioClip& clip, float rate) {
    Mix_Chunk* decoded = Decoded(clip);
    if (!decoded) return {};
    const int key = RateKey(rate);
    if (key == 100 || format != AUDIO_S16SYS || outputChannels < 1) return *decoded;
    auto [entry, isNew] = resampled.try_emplace({clip.name, key});
    if (isNew) entry->second = Resampled(*decoded, key, outputChannels);
    auto& samples = entry->second;
    return Mix_Chunk{.allocated = 0,
                     .abuf = reinterpret_cast<Uint8*>(samples.data()),
                     .alen = static_cast<Uint32>(samples.size() * sizeof(Sint16)),
                     .volume = decoded->volume};
  }

  /// Starts `sound` on `channel`, `from` seconds into it (of the sound as it plays).
  void Start(int channel, const Mix_Chunk& sound, float from, float volume) {
    const auto frameBytes = static_cast<Uint32>(sizeof(Sint16) * std::max(outputChannels, 1));
    const auto frames = static_cast<Uint32>(std::max(0.0F, from) * static_cast<float>(frequency));
    const Uint32 skip = std::min(frames * frameBytes, sound.alen / frameBytes * frameBytes);
    auto& slot = channels[channel];
    slot.view = sound;
    slot.view.allocated = 0;
    slot.view.abuf += skip;
    slot.view.alen -= skip;
    Mix().Volume(channel, MixerVolume(volume));
    Mix().PlayChannelTimed(channel, &slot.view, slot.loop ? -1 : 0, -1);
    ApplyPause(channel);
  }

  /// The music: there is one at a time, read from its file as it plays. Asked for before the
  /// speakers open, it starts when they do.
  Speakers::Voice PlayMusic(const AudioClip& clip, float volume) {
    musicWanted = clip.name;
    musicVolume = volume;
    musicPaused = false;
    musicVoice = ++lastVoice;
    if (Ready() && !StartMusic()) musicVoice = 0;
    return musicVoice;
  }

  bool StartMusic() {
    Mix().HaltMusic();
    if (musicClip != musicWanted) {
      if (music) Mix().FreeMusic(std::exchange(music, nullptr));
      const auto path = AssetFiles::Find(musicWanted, ".ogg");
      music = path ? Mix().LoadMUS(path->c_str()) : nullptr;
      musicClip = musicWanted;
    }
    if (!music) return false;
    Mix().VolumeMusic(MixerVolume(musicVolume));
    Mix().PlayMusic(music, -1);
    ApplyMusicPause();
    return true;
  }

  Optional<int> ChannelOf(Speakers::Voice voice) const {
    for (int i = 0; voice != 0 && i < kChannels; ++i) {
      if (channels[i].voice == voice) return i;
    }
    return {};
  }

  bool IsMusic(Speakers::Voice voice) const { return voice != 0 && voice == musicVoice; }

  void ApplyPause(int channel) const {
    suspended || channels[channel].paused ? Mix().Pause(channel) : Mix().Resume(channel);
  }

  void ApplyMusicPause() const {
    suspended || musicPaused ? Mix().PauseMusic() : Mix().ResumeMusic();
  }

  /// Opens the device, at the first sound after a rest too; false on a machine that has none.
  bool OpenDevice() {
    AwaitTheClose();
    // Initialized once: SDL counts each initialization, and would keep the first driver chosen.
    if ((SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) ||
        Mix().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      LogInfo(std::string("Playing without sound: ") + SDL_GetError());
      return false;
    }
    Mix().AllocateChannels(kChannels);
    int newFrequency = 0, newChannels = 0;
    Uint16 newFormat = 0;
    if (Mix().QuerySpec(&newFrequency, &newFormat, &newChannels) == 0) {
      newFormat = 0;  // unknown: nothing is resampled
    }
    // The decoded sounds are in the format of the device that decoded them.
    if (newFrequency != frequency || newFormat != format || newChannels != outputChannels) {
      ForgetSounds();
    }
    frequency = newFrequency, format = newFormat, outputChannels = newChannels;
    open = true;
    RestWhenQuiet();
    return true;
  }

  /// Whether the device is open, opening it again after a rest; before `Speakers::Open`, no.
  bool Ready() {
    if (open || !wanted) return open;
    if (!OpenDevice()) wanted = false;
    return open;
  }

  void ForgetSounds() {
    for (const auto& [name, chunk] : std::exchange(chunks, {})) Mix().FreeChunk(chunk);
    resampled.clear();
  }

  /// Closes the device, which ends the sound library's thread, and its wakes: SDL's own pause
  /// still wakes that thread to play silence. The decoded sounds stay for the next opening. SDL
  /// lets the device drain two buffers as it closes, some 46 ms that no frame should wait for, so
  /// the mixer is closed in the background, and nothing here calls it until that is done.
  void CloseDevice() {
    Halt();
    open = false;
    closing = Background::RunWithoutChance([close = Mix().CloseAudio] { close(); });
  }

  /// Stops every sound and lets go of the music, as the device closes.
  void Halt() {
    Mix().HaltChannel(-1);
    Mix().HaltMusic();
    if (music) Mix().FreeMusic(std::exchange(music, nullptr));
    musicClip.clear();
    channels = {};
  }

  /// Waits for a close in the background to end, as a sound comes within its few milliseconds.
  void AwaitTheClose() {
    if (closing && !closing->IsCompleted()) Background::WaitUntilIdle();
    closing.Reset();
  }

  /// Nothing sounds: no channel plays, a paused one included, and no music is asked for.
  bool Quiet() const { return open && musicVoice == 0 && Mix().Playing(-1) == 0; }

  /// What still plays stops by itself: no loop, no paused sound, no music.
  bool EndsByItself() const {
    if (musicVoice != 0) return false;
    for (int channel = 0; channel < kChannels; ++channel) {
      if (Mix().Playing(channel) && (channels[channel].loop || channels[channel].paused))
        return false;
    }
    return true;
  }

  /// Lets the device rest once nothing has sounded for a while from `seconds` on. What plays on
  /// without end (a loop, the music, a paused sound) asks again when it stops.
  void RestWhenQuiet(double seconds = 0) {
    restAt = std::max(restAt, Clock::RealTime() + seconds + kQuietSeconds);
    if (std::exchange(restWaits, true)) return;
    WaitToRest().Forget();
  }

  static Task<> WaitToRest() {
    for (;;) {
      const double left = TheMixer().restAt - Clock::RealTime();
      if (left <= 0) break;
      co_await DelayRealTime(left);
    }
    Mixer& mixer = TheMixer();
    mixer.restWaits = false;
    if (!mixer.open) co_return;
    if (mixer.Quiet()) {
      mixer.CloseDevice();
    } else if (mixer.EndsByItself()) {
      mixer.RestWhenQuiet();
    }
  }

  static Mixer& TheMixer() { return Singleton<Mixer>(); }

  /// `Speakers::Open` was called, and the device may open at the next sound.
  bool wanted = false;
  /// The device's close in the background, which the mixer waits for before it is called again.
  Optional<Task<>> closing;
  bool open = false;
  /// A wait to let the device rest, until `restAt`, is under way.
  bool restWaits = false;
  double restAt = 0;
  bool suspended = false;
  Speakers::Voice lastVoice = 0;
  std::array<Channel, kChannels> channels;
  std::map<std::string, Mix_Chunk*> chunks;
  std::map<std::pair<std::string, int>, std::vector<Sint16>> resampled;
  int frequency = MIX_DEFAULT_FREQUENCY;
  Uint16 format = MIX_DEFAULT_FORMAT;
  int outputChannels = 2;
  Mix_Music* music = nullptr;
  std::string musicClip;
  std::string musicWanted;
  float musicVolume = 0;
  Speakers::Voice musicVoice = 0;
  bool musicPaused = false;
  Event<AudioClip> played;
};

Mixer& TheMixer() { return Mixer::TheMixer(); }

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
  Mixer& mixer = TheMixer();
  if (mixer.wanted) return;
  if (!Mix().complete) return LogInfo("Playing without sound: the mixer cannot be loaded");
  QuietTheSoundLibrary();
  if (!mixer.OpenDevice()) return;
  mixer.wanted = true;
  if (mixer.musicVoice != 0 && !mixer.StartMusic()) mixer.musicVoice = 0;
}

void Speakers::Close() {
  Mixer& mixer = TheMixer();
  if (!std::exchange(mixer.wanted, false)) return;
  if (mixer.open) {
    mixer.Halt();
    Mix().CloseAudio();
    mixer.open = false;
  }
  mixer.AwaitTheClose();
  mixer.ForgetSounds();
  mixer.musicVoice = 0;
  Mix().Quit();
}

bool Speakers::Resting() {
  const Mixer& mixer = TheMixer();
  return mixer.wanted && !mixer.open;
}

Speakers::Voice Speakers::Play(const AudioClip& clip, float volume, bool loop, float rate) {
  Mixer& mixer = TheMixer();
  if (volume > 0) mixer.played.RaiseGuarded(clip);
  if (!mixer.Ready()) return 0;
  const auto sound = mixer.AtRate(clip, rate);
  const int channel = sound ? Mix().GroupAvailable(-1) : -1;
  if (channel < 0) return 0;
  auto& slot = mixer.channels[channel];
  slot.voice = ++mixer.lastVoice;
  slot.paused = false;
  slot.loop = loop;
  slot.clip = clip.name;
  mixer.Start(channel, *sound, 0, volume);
  if (!loop) mixer.RestWhenQuiet(clip.Length() / (RateKey(rate) / 100.0));
  return slot.voice;
}

Speakers::Voice Speakers::PlayMusic(const AudioClip& clip, float volume) {
  Mixer& mixer = TheMixer();
  if (volume > 0) mixer.played.RaiseGuarded(clip);
  return mixer.PlayMusic(clip, volume);
}

void Speakers::SetRate(Voice voice, float rate, float from) {
  Mixer& mixer = TheMixer();
  const auto channel = mixer.ChannelOf(voice);
  if (!channel || !Mix().Playing(*channel)) return;
  const auto sound = mixer.AtRate({mixer.channels[*channel].clip}, rate);
  if (!sound) return;
  const int volume = Mix().Volume(*channel, -1);
  Mix().HaltChannel(*channel);
  mixer.Start(*channel, *sound, from / (RateKey(rate) / 100.0F),
              static_cast<float>(volume) / MIX_MAX_VOLUME);
}

void Speakers::SetVolume(Voice voice, float volume) {
  Mixer& mixer = TheMixer();
  if (mixer.IsMusic(voice)) {
    mixer.musicVolume = volume;
    if (mixer.open) Mix().VolumeMusic(MixerVolume(volume));
    return;
  }
  if (const auto channel = mixer.ChannelOf(voice)) Mix().Volume(*channel, MixerVolume(volume));
}

void Speakers::SetPaused(Voice voice, bool paused) {
  Mixer& mixer = TheMixer();
  if (mixer.IsMusic(voice)) {
    mixer.musicPaused = paused;
    if (mixer.open) mixer.ApplyMusicPause();
    return;
  }
  const auto channel = mixer.ChannelOf(voice);
  if (!channel) return;
  mixer.channels[*channel].paused = paused;
  mixer.ApplyPause(*channel);
  if (!paused) mixer.RestWhenQuiet();
}

void Speakers::Stop(Voice voice) {
  Mixer& mixer = TheMixer();
  if (mixer.IsMusic(voice)) {
    mixer.musicVoice = 0;
    if (mixer.open) {
      Mix().HaltMusic();
      mixer.RestWhenQuiet();
    }
    return;
  }
  if (const auto channel = mixer.ChannelOf(voice)) {
    Mix().HaltChannel(*channel);
    mixer.RestWhenQuiet();
  }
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
