/*
 * Shows a bitmap as a sprite whose rows count from the bottom, turning y over at each access and
 * marking the sprite changed after each write.
 */
#include "platform/engine/graphics/texture.h"

namespace tresk {

Texture::Texture(Bitmap bitmap, std::string name)
    : Sprite(std::move(name),
             {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)}),
      bitmap_(std::move(bitmap)) {}

Ref<Texture> Texture::Decode(std::string_view bytes, std::string name) {
  auto bitmap = Bitmap::Decode(bytes);
  return bitmap ? MakeRef<Texture>(*std::move(bitmap), std::move(name)) : nullptr;
}

Color Texture::GetPixel(int x, int y) const {
  // The bitmap's rows run the other way: at a height of 4, y 0 is row 3.
  return Contains(x, y) ? bitmap_.At(x, Height() - 1 - y) : Color::Clear();
}

void Texture::SetPixel(int x, int y, Color color) {
  if (!Contains(x, y)) return;
  bitmap_.Set(x, Height() - 1 - y, color);
  MarkChanged();
}

void Texture::Fill(Color color) {
  bitmap_ = Bitmap(Width(), Height(), color);
  MarkChanged();
}

}  // namespace tresk
