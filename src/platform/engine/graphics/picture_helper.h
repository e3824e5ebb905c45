#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/graphics/bitmap.h"

namespace tresk {

/// A program of its own that draws SVG documents for the window, so that the renderer and the
/// libraries that it brings (text layout, fonts, XML, the object system under them) never come
/// into the game: they hold some ten megabytes that a screen no longer needs once it is drawn.
/// It starts with the first document that the window draws, and ends whenever the window rests;
/// the pictures drawn aside have another, which `Prepare` starts too, or the first of them, and
/// which also takes a share of a frame's documents while it draws none aside.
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
  /// that cannot be read, or that the helper failed on. For the main thread.
  static std::optional<std::optional<Bitmap>> Draw(std::string_view document, int width,
                                                   int height);
  /// A document to draw at that size.
  struct Wanted {
    std::string_view document;
    int width = 0;
    int height = 0;
  };
  /// The same for several, as the pictures that a frame first shows: they go to the helper
  /// together, and to the other where it is running and idle, which draw each as it comes while
  /// the others arrive, so that the main thread waits on them once. Each is what `Draw` would
  /// give; those that a helper ended before are left empty, to be drawn as if there were none.
  static std::vector<std::optional<std::optional<Bitmap>>> DrawAll(std::span<const Wanted> wanted);
  /// How many times the main thread has waited on the helper's answers.
  static int RoundTrips();
  /// The same for a picture drawn aside, off the main thread, by a helper of its own, so that no
  /// frame waits for it: one document at a time, which `start` is called for as its turn comes.
  /// Where that says no, nothing is drawn.
  static std::optional<std::optional<Bitmap>> DrawAside(std::string_view document, int width,
                                                        int height,
                                                        const std::function<bool()>& start);
  /// Starts the helpers ahead of the documents that may follow, as a tap may open a screen: each
  /// takes a few tens of milliseconds to be ready, which it then spends beside the game's frames.
  static void Prepare();
  /// Ends the helpers, until the next document. False if none was running.
  static bool Rest();
  /// The helper's side: draws what arrives on that socket until it closes.
  static int Serve(int socket);
};

}  // namespace tresk
