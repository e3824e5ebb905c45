#pragma once

#include <string>
#include <vector>

#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/scene/node.h"

namespace tresk {

/// Draws all scenes at the screen's size. Until the first frame or picture there is no OpenGL
/// context and nothing is rasterized.
class Renderer {
 public:
  /// Draws into the window whose OpenGL ES 3 context is current, with the screen's bottom left
  /// at that pixel. Only what changed since the last frame is drawn again, and false means that
  /// nothing did: the window may keep the picture that it shows.
  static bool DrawFrame(Vector2 viewportOrigin = {});
  /// The same, but straight into a window that keeps its buffer from frame to frame and shows a
  /// part of it at a time; `shown` is then the rectangles to show, in the window's pixels from the
  /// bottom left.
  static bool DrawFrameInPlace(Vector2 viewportOrigin, std::vector<Rect>& shown);
  /// The next frame is drawn whole, as after the window was covered.
  static void DrawAllNext();
  /// Whether the object has graphics and the window's last frame showed none of them, since each
  /// lay under one that covers the screen, or outside the screen or the area that clips it.
  static bool Hides(const Node& node);
  /// Prepares the pictures of that object and all below it over the next frames, though a canvas
  /// hides it now: the frame that first shows it finds them drawn and packed. For a screen that is
  /// about to come in, for which the atlas readies a page (`Atlas::ScreenComing`). Before the first
  /// frame it does nothing.
  static void Foresee(const Node& root);
  /// The same for the content of a scroll view that a screen, in or coming, is about to scroll
  /// through: all of it, also what the view hides now, so that the frames of the scroll find its
  /// pictures packed. It takes over from a screen still being foreseen.
  static void ForeseeScrolled(const Node& content);
  /// The same for a picture that such a screen shows once it has its data, at that size in units,
  /// upright and unzoomed.
  static void ForeseePicture(Ref<Sprite> sprite, Vector2 size);
  /// How many of the pictures so foreseen are not packed yet.
  static size_t PicturesWaitingAside();
  /// Gives back what drawing can do without until it next needs it, as the shader compiler, for
  /// a window that has gone still, and makes room ahead for the pictures and letters of screens to
  /// come.
  /// Says whether it gave anything back.
  static bool Rest();
  /// Frees all that it holds in that context; call it before the context goes.
  static void Release();

  /// These need no window, and first finish the layouts that are waiting.
  static Bitmap TakePicture();
  static void SavePicture(const std::string& pngPath);

  /// How many calls the scenes take to draw as they are now. It works that out without drawing.
  static int DrawCalls();

 private:
  static bool Draw(Vector2 viewportOrigin, std::vector<Rect>* inPlace);
};

}  // namespace tresk
