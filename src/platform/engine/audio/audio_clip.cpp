#include "platform/engine/audio/audio_clip.h"

#include <cstring>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/engine/services/asset_files.h"

namespace tresk {
namespace {

struct ClipLengths {
  std::map<std::string, float> byName;
};

template <class Number>
Number NumberAt(std::string_view bytes, std::string_view::size_type mark, std::size_t offset) {
  Number number = 0;
  if (mark != std::string_view::npos && mark + offset + sizeof number <= bytes.size()) {
    std::memcpy(&number, bytes.data() + mark + offset, sizeof number);
  }
  return number;
}

// Read from the file and not asked of the mixer, so that a game without sound keeps the same time.
// The first header gives the sample rate, and the last page the number of samples.
float ReadLength(const std::string& name) {
  const auto path = AssetFiles::Find(name, ".ogg");
  const std::string bytes = path ? ReadFile(*path) : "";
  const auto rate = NumberAt<std::uint32_t>(bytes, bytes.find("\x01vorbis"), 12);
  const auto samples = NumberAt<std::int64_t>(bytes, bytes.rfind("OggS"), 6);
  if (rate > 0 && samples > 0) return static_cast<float>(samples) / static_cast<float>(rate);
  LogError("There is no sound named \"" + name + "\"");
  return 0;
}

}  // namespace

float AudioClip::Length() const {
  if (name.empty()) return 0;
  auto& lengths = Singleton<ClipLengths>().byName;
  if (!lengths.contains(name)) lengths[name] = ReadLength(name);
  return lengths[name];
}

}  // namespace tresk
