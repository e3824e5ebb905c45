#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ref.h"
#include "platform/engine/math/rect.h"

namespace tresk {

struct Bitmap;
class PictureAside;

/// A shared picture, measured in canvas units. It has no pixels until it is drawn: the renderer
/// then asks for as many as the screen shows. Texture coordinates run from 0 to 1 over the sprite.
class Sprite : public RefCounted {
 public:
  /// The sprite "ui/icons/back" is assets/ui/icons/back.svg. A missing one is a logged error, and
  /// comes back as a transparent sprite.
  static Ref<Sprite> Load(std::string_view name);
  /// Empty, and no error, when there is no such sprite.
  static Ref<Sprite> Find(std::string_view name);
  /// The root element gives the size, the nine-slice border as
  /// `data-border="left top right bottom"`, and any `data-resolution`. Empty when the text is no
  /// such document.
  static Ref<Sprite> FromSvg(std::string name, std::string document);
  /// One colour emoji, such as "💎". One that the font lacks is treated like a missing sprite.
  static Ref<Sprite> Emoji(std::string_view emoji);

  const std::string& Name() const { return name_; }
  Vector2 Size() const { return size_; }
  const Insets& Border() const { return border_; }
  /// The share of the screen's pixels that it is drawn with: a soft picture that fills the screen,
  /// such as a felt, looks the same at half of them (`data-resolution="0.5"`) and takes a quarter
  /// of the memory.
  float Resolution() const { return resolution_; }

  virtual Bitmap Rasterize(int width, int height) const = 0;
  /// The same, off the main thread where it can be. Empty, or drawing nothing, when it cannot be
  /// drawn there, and `Rasterize` is then left to do it.
  virtual std::shared_ptr<PictureAside> RasterizeAside(int width, int height) const;
  /// A sprite to draw at that size.
  struct Wanted {
    const Sprite* sprite = nullptr;
    int width = 0;
    int height = 0;
  };
  /// Draws each as `Rasterize` does, those that the picture helper draws in one round trip to it,
  /// as the pictures that a frame first shows: the frame waits on it once, not once a picture.
  static std::vector<Bitmap> RasterizeTogether(std::span<const Wanted> wanted);
  /// Whether more pixels than units would show more detail.
  virtual bool IsScalable() const { return false; }
  /// Changes whenever the picture does.
  int Revision() const { return revision_; }

 protected:
  Sprite(std::string name, Vector2 size, Insets border = {}, float resolution = 1)
      : name_(std::move(name)), size_(size), border_(border), resolution_(resolution) {}

  void MarkChanged() { ++revision_; }

 private:
  std::string name_;
  Vector2 size_;
  Insets border_;
  float resolution_ = 1;
  int revision_ = 0;
};

}  // namespace tresk
