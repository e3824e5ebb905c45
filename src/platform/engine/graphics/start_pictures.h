#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/graphics/bitmap.h"

namespace tresk {

/// The pictures that the window draws before it first shows, kept as pixels in a folder of the
/// profile, so that the next start shows its first frame without drawing them from their documents
/// again. A picture is kept by the digest of its document and by its size: art that changes, or a
/// window of another size, draws afresh. Closed, it finds and keeps nothing.
class StartPictures {
 public:
  /// From now until `Close`, pictures are looked for in that folder, and those drawn are kept.
  static void Open(std::string folder);
  /// The kept picture of that document at that size, if there is one whole.
  static std::optional<Bitmap> Find(std::string_view document, int width, int height);
  /// A picture just drawn from that document, written at `Close`.
  static void Keep(std::string_view document, const Bitmap& picture);
  /// In the background, writes what was drawn meanwhile and removes the pictures that were not
  /// asked for, so that the folder holds only what a start needs.
  static void Close();
};

}  // namespace tresk
