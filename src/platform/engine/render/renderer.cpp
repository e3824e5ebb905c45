/*
 * Draws the scenes to a window, a bitmap or a bare count of batches, and skips window frames that
 * would look the same. Window frames and pictures share one lazily made `Drawing`, which pairs the
 * painter with its GPU and remembers what the window last showed. `Draw` paints first, compares
 * the result with that memory, and updates the memory only once it has drawn.
 */
#include "platform/engine/render/renderer.h"

#include "platform/base/files.h"
#include "platform/base/optional.h"
#include "platform/base/saturate.h"
#include "platform/base/static.h"
#include "platform/engine/canvas/camera.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/render/damage.h"
#include "platform/engine/render/painter.h"
#include "platform/engine/services/screen.h"

namespace tresk {
namespace {

// The painter takes the address of `gpu`, so `gpu` must stay declared first: it is then built
// before the painter and destroyed after it.
struct Drawing {
  Gpu gpu;
  Painter painter{&gpu};
  // What the window shows.
  Geometry shown;
  Optional<Viewport> shownViewport;
  std::uint64_t shownAtlasRevision = 0;
};

// A painter without a GPU, kept apart so that counting batches neither creates a `Drawing` nor
// disturbs what the window's painter remembers.
struct Planning {
  Painter painter{nullptr};
};

const Static<std::unique_ptr<Drawing>> currentDrawing;

// Only drawing and taking pictures come through here; the other calls test the pointer themselves,
// so that they never create a `Drawing`.
Drawing& GetDrawing() {
  if (!*currentDrawing) *currentDrawing = std::make_unique<Drawing>();
  return **currentDrawing;
}

Viewport ScreenAt(Vector2 origin) {
  const Handle<Camera> camera = Camera::Main();
  return {SaturateToInt(origin.x), SaturateToInt(origin.y), SaturateToInt(Screen::Size().x),
          SaturateToInt(Screen::Size().y), camera ? camera->backgroundColor : Color::Black()};
}

}  // namespace

bool Renderer::DrawFrame(Vector2 viewportOrigin) { return Draw(viewportOrigin, nullptr); }

bool Renderer::DrawFrameInPlace(Vector2 viewportOrigin, std::vector<Rect>& shown) {
  return Draw(viewportOrigin, &shown);
}

bool Renderer::Draw(Vector2 viewportOrigin, std::vector<Rect>* inPlace) {
  Drawing& drawing = GetDrawing();
  const Geometry& geometry = drawing.painter.PaintScenes();
  const Viewport viewport = ScreenAt(viewportOrigin);
  const Vector2 size{static_cast<float>(viewport.width), static_cast<float>(viewport.height)};
  Damage damage = CompareFrames(drawing.shown, geometry, size);
  // A texture given back since, whose name a new one may take, is one that the window's picture
  // must not be taken to read.
  const auto dropped = [&](const Geometry::Batch& batch) {
    // 0 stands for no texture in a batch, so it never counts as dropped.
    return std::ranges::any_of(batch.textures, [&](TextureId texture) {
      const auto& gone = drawing.painter.DroppedTextures();
      return texture != 0 && std::ranges::find(gone, texture) != gone.end();
    });
  };
  const bool sameScreen = drawing.shownViewport && *drawing.shownViewport == viewport &&
                          drawing.shownAtlasRevision == drawing.painter.AtlasRevision() &&
                          std::ranges::none_of(drawing.shown.batches, dropped);
  // Comparing triangles can't reveal a moved viewport, a new background or changed atlas pixels,
  // so the whole screen counts as damaged: at 800 by 600, the one area {0, 0, 800, 600}.
  if (!sameScreen) damage = {.any = true, .areas = {{0, 0, size.x, size.y}}};
  // Leaves the dropped textures noted, so that the next frame still checks against them, and
  // `inPlace` untouched.
  if (!damage.any) return false;
  if (inPlace) {
    *inPlace = drawing.gpu.DrawInPlace(geometry, viewport, damage.areas);
  } else {
    drawing.gpu.DrawToWindow(geometry, viewport, damage.areas);
  }
  // A copy, since `geometry` refers to what the painter holds and the next paint may change it.
  drawing.shown = geometry;
  drawing.shownViewport = viewport;
  drawing.shownAtlasRevision = drawing.painter.AtlasRevision();
  drawing.painter.ForgetDroppedTextures();
  return true;
}

// With no viewport to match, the next `Draw` can't find the same screen and damages all of it.
void Renderer::DrawAllNext() {
  if (*currentDrawing) (*currentDrawing)->shownViewport = {};
}

bool Renderer::Hides(const Node& node) {
  return *currentDrawing && (*currentDrawing)->painter.Hides(node);
}

void Renderer::Foresee(const Node& root) {
  if (*currentDrawing) (*currentDrawing)->painter.Foresee(root);
}

void Renderer::ForeseeScrolled(const Node& content) {
  if (*currentDrawing) (*currentDrawing)->painter.Foresee(content, true);
}

void Renderer::ForeseePicture(Ref<Sprite> sprite, Vector2 size) {
  if (*currentDrawing && sprite) (*currentDrawing)->painter.ForeseePicture(std::move(sprite), size);
}

size_t Renderer::PicturesWaitingAside() {
  return *currentDrawing ? (*currentDrawing)->painter.PicturesWaitingAside() : 0;
}

// The result speaks of the shader compiler alone; growing the atlas or rendering glyphs doesn't
// make it true.
bool Renderer::Rest() {
  if (!*currentDrawing) return false;
  Drawing& drawing = **currentDrawing;
  drawing.painter.GrowAhead();
  drawing.painter.RenderGlyphsAhead();
  if (const TextureId page = drawing.painter.GrownPage()) drawing.gpu.PrepareTwoPages(page);
  return drawing.gpu.ReleaseCompiler();
}

void Renderer::Release() { currentDrawing->reset(); }

// Leaves the record of the window's frame alone, so a texture dropped or an atlas revised by this
// paint still makes the next `Draw` whole.
Bitmap Renderer::TakePicture() {
  Layout::Flush();
  Drawing& drawing = GetDrawing();
  return drawing.gpu.DrawToBitmap(drawing.painter.PaintScenes(), ScreenAt({}));
}

void Renderer::SavePicture(const std::string& pngPath) {
  WriteFile(pngPath, TakePicture().EncodePng());
}

int Renderer::DrawCalls() {
  return static_cast<int>(Singleton<Planning>().painter.PaintScenes().batches.size());
}

}  // namespace tresk
