/*
 * Carries finished pictures from one run to the next as raw pixel files. `Open` starts an empty
 * record in one shared `Kept`; `Find` and `Keep` enter there each name they deal with, and `Keep`
 * also holds the pixels in memory. `Close` turns those pixels into bytes, hands them to a
 * background task together with the names, and empties the shared state.
 */
#include "platform/engine/graphics/start_pictures.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <set>

#include "platform/base/background.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/static.h"

namespace tresk {
namespace {

constexpr char kMark[8] = {'T', 'R', 'E', 'S', 'K', 'P', 'X', '1'};
constexpr std::string_view kExtension = ".pixels";

// Written and read as raw memory, 16 bytes in the machine's own byte order. A change to this
// layout needs another `kMark`, or files of the old layout would still pass the check in `Read`.
struct Header {
  char mark[8];
  std::uint32_t width;
  std::uint32_t height;
};

struct Kept {
  bool open = false;
  std::string folder;
  /// The files asked for since the start, found or not.
  std::set<std::string> asked;
  /// What was drawn for lack of a file, by file.
  std::map<std::string, Bitmap> drawn;
};

Kept& State() { return Singleton<Kept>(); }

// The first 32 hex digits stand for 16 bytes of the digest; a picture of 640 by 360 gets a name
// that ends in "-640x360.pixels".
std::string PictureFile(std::string_view document, int width, int height) {
  return Format("{0}-{1}x{2}{3}", ToHex(Sha256(document)).substr(0, 32), width, height, kExtension);
}

std::optional<Bitmap> Read(const std::string& path, int width, int height) {
  std::ifstream file(path, std::ios::binary);
  Header header{};
  if (!file.read(reinterpret_cast<char*>(&header), sizeof header) ||
      std::memcmp(header.mark, kMark, sizeof kMark) != 0 ||
      header.width != static_cast<std::uint32_t>(width) ||
      header.height != static_cast<std::uint32_t>(height)) {
    return {};
  }
  Bitmap picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<size_t>(width) * height);
  // A picture of 2 by 3 has 24 bytes here, so with its header the file must be exactly 40 long.
  const auto bytes = static_cast<std::streamsize>(picture.pixels.size() * sizeof(std::uint32_t));
  // A file cut short, or longer than its picture, is not this picture.
  if (!file.read(reinterpret_cast<char*>(picture.pixels.data()), bytes) ||
      file.peek() != std::ifstream::traits_type::eof()) {
    return {};
  }
  return picture;
}

std::string Encode(const Bitmap& picture) {
  Header header{};
  std::memcpy(header.mark, kMark, sizeof kMark);
  header.width = static_cast<std::uint32_t>(picture.width);
  header.height = static_cast<std::uint32_t>(picture.height);
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(reinterpret_cast<const char*>(picture.pixels.data()),
               picture.pixels.size() * sizeof(std::uint32_t));
  return bytes;
}

/// Only a start's speed depends on these files, so one that cannot be written is no error.
Task<> Store(std::string folder, std::map<std::string, std::string> files,
             std::set<std::string> asked) {
  try {
    co_await Background::RunWithoutChance(
        [folder = std::move(folder), files = std::move(files), asked = std::move(asked)] {
          // `Keep` enters its names in `asked` too, so the sweep below spares what was just
          // written. A write that throws skips the sweep, and the old files stay.
          for (const auto& [name, bytes] : files) WriteFile(JoinPath(folder, name), bytes);
          for (const std::string& path : ListFiles(folder)) {
            if (!asked.contains(FileName(path))) DeleteFile(path);
          }
        });
  } catch (const IoError& error) {
    LogWarning("The pictures of the start cannot be kept: {0}", error.what());
  }
}

}  // namespace

void StartPictures::Open(std::string folder) {
  State() = {.open = true, .folder = std::move(folder)};
}

std::optional<Bitmap> StartPictures::Find(std::string_view document, int width, int height) {
  Kept& kept = State();
  if (!kept.open) return {};
  const std::string name = PictureFile(document, width, height);
  // Entered before the outcome is known: a file that is found must be on record too, or `Close`
  // would delete it.
  kept.asked.insert(name);
  try {
    return Read(JoinPath(kept.folder, name), width, height);
  } catch (const std::exception& error) {
    LogWarning("A kept picture cannot be read: {0}", error.what());
    return {};
  }
}

void StartPictures::Keep(std::string_view document, const Bitmap& picture) {
  Kept& kept = State();
  if (!kept.open) return;
  // The size is the picture's own, so a later `Find` meets this file only when it asks for exactly
  // that size.
  const std::string name = PictureFile(document, picture.width, picture.height);
  kept.asked.insert(name);
  kept.drawn.insert_or_assign(name, picture);
}

void StartPictures::Close() {
  Kept& kept = State();
  if (!kept.open) return;
  std::map<std::string, std::string> files;
  // Encoded before the task starts, so that it owns plain bytes and needs nothing from the shared
  // state, which is reset below.
  for (const auto& [name, picture] : kept.drawn) files.emplace(name, Encode(picture));
  Store(kept.folder, std::move(files), std::move(kept.asked)).Forget();
  kept = {};
}

}  // namespace tresk
