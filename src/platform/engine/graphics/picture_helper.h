#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/graphics/bitmap.h"

namespace tresk {

/// A program of its own that draws SVG documents for the window, so that the renderer and the
/// libraries that it brings (text layout, fonts, XML, the object system under them) never come
/// into the game: they hold some ten megabytes that a screen no longer needs once it is drawn.
/// It starts with the first document that the window draws, and ends whenever the window rests.
class PictureHelper {
 public:
  /// The helper that is installed beside the running program.
  static constexpr std::string_view kProgram = "tresk_pictures";

  /// From now on, documents are drawn by the helper program at that path. Where it cannot start,
  /// they are drawn here.
  static void Use(std::string program);
  /// The program installed beside the running one.
  static std::string Installed();
  /// Whether documents are drawn by the helper, and if so what it drew: nothing for a document
  /// that cannot be read, or that the helper failed on. It draws one document at a time: this
  /// waits for the one being drawn, if any, and goes ahead of those drawn aside.
  static std::optional<std::optional<Bitmap>> Draw(std::string_view document, int width,
                                                   int height);
  /// The same for a picture drawn aside, off the main thread, which waits behind every document
  /// that `Draw` asks. `start` is called as its turn comes: where it says no, nothing is drawn.
  static std::optional<std::optional<Bitmap>> DrawAside(std::string_view document, int width,
                                                        int height,
                                                        const std::function<bool()>& start);
  /// Starts the helper ahead of the documents that may follow, as a tap may open a screen: it
  /// takes a few tens of milliseconds to be ready, which it then spends beside the game's frames.
  static void Prepare();
  /// Ends the helper, until the next document. False if it was not running.
  static bool Rest();
  /// The helper's side: draws what arrives on that socket until it closes.
  static int Serve(int socket);
};

}  // namespace tresk
