#pragma once

#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/sprite.h"

namespace tresk {

/// A sprite made of pixels, one to a unit: a downloaded picture, or a surface that code paints.
/// Its rows count from the bottom, like everything else on a canvas.
class Texture final : public Sprite {
 public:
  explicit Texture(Bitmap bitmap, std::string name = {});

  /// From the bytes of a PNG or JPEG file; empty when they are neither.
  static Ref<Texture> Decode(std::string_view bytes, std::string name = {});

  int Width() const { return bitmap_.width; }
  int Height() const { return bitmap_.height; }

  /// Outside the texture, reading gives a clear pixel and writing does nothing.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  void Fill(Color color);

  std::string EncodePng() const { return bitmap_.EncodePng(); }
  Bitmap Rasterize(int width, int height) const override { return bitmap_.Scaled(width, height); }

 private:
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

  Bitmap bitmap_;
};

}  // namespace tresk
