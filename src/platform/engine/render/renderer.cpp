#include "platform/engine/render/renderer.h"

#include "platform/base/files.h"
#include "platform/base/saturate.h"
#include "platform/base/static.h"
#include "platform/engine/canvas/camera.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/render/painter.h"
#include "platform/engine/services/screen.h"

namespace tresk {
namespace {

struct Drawing {
  Gpu gpu;
  Painter painter{&gpu};
};

struct Planning {
  Painter painter{nullptr};
};

const Static<std::unique_ptr<Drawing>> currentDrawing;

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

void Renderer::DrawFrame(Vector2 viewportOrigin) {
  auto& [gpu, painter] = GetDrawing();
  gpu.DrawToWindow(painter.PaintScenes(), ScreenAt(viewportOrigin));
}

void Renderer::Release() { currentDrawing->reset(); }

Bitmap Renderer::TakePicture() {
  Layout::Flush();
  auto& [gpu, painter] = GetDrawing();
  return gpu.DrawToBitmap(painter.PaintScenes(), ScreenAt({}));
}

void Renderer::SavePicture(const std::string& pngPath) {
  WriteFile(pngPath, TakePicture().EncodePng());
}

int Renderer::DrawCalls() {
  return static_cast<int>(Singleton<Planning>().painter.PaintScenes().batches.size());
}

}  // namespace tresk
